#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/phone.h"

namespace kelvaro::platform {

// The steps of using the line at which a test can make it fail.
enum class LineStep { Initialize, NegotiateApi, DeviceCaps, Open, NegotiateExtension };

// The emulated phone's line interface: named devices, the applications that use it and the
// lines they opened, and the events of calls, delivered to every open line's handler through
// the poster (the program's message loop) in the order they were reported. Main thread only.
class PhoneLine {
public:
    using Poster = std::function<void(std::function<void()>)>;

    // Devices "Serial Cable", "Cellular Line", "Data Line".
    PhoneLine();

    void set_devices(std::vector<std::string> names) { devices_ = std::move(names); }
    void add_device(std::string name) { devices_.push_back(std::move(name)); }
    const std::vector<std::string>& devices() const { return devices_; }
    // Makes the step fail for one device index, or for every device with -1, until cleared.
    void set_failure(LineStep step, bool fail, int device = -1);
    // Without a poster the handler runs at once.
    void set_poster(Poster poster) { poster_ = std::move(poster); }

    uint32_t initialize(LineEventHandler handler, uint32_t options, uint32_t& app,
                        uint32_t& device_count, uint32_t& api_version);
    uint32_t negotiate_api_version(uint32_t app, uint32_t device, uint32_t low, uint32_t high,
                                   uint32_t& version);
    uint32_t device_caps(uint32_t app, uint32_t device, uint32_t api_version, LineDeviceCaps& caps);
    uint32_t open(uint32_t app, uint32_t device, uint32_t& line, uint32_t api_version,
                  uint32_t instance, uint32_t privileges);
    uint32_t negotiate_extension_version(uint32_t app, uint32_t device, uint32_t low, uint32_t high,
                                         uint32_t& version);
    uint32_t close(uint32_t line);
    uint32_t shutdown(uint32_t app);

    // An event of a call, for every line open now.
    void report(uint32_t call, uint32_t event, uint32_t param1);
    bool any_open() const { return !lines_.empty(); }

    // Fills a call-information record the way the line sizes it: a fixed part, then the caller's
    // number and the line's name as wide texts.
    static uint32_t fill_call_info(uint32_t flags, std::string_view number, LineCallInfo& info);

private:
    struct OpenLine {
        uint32_t app = 0;
        uint32_t device = 0;
        uint32_t instance = 0;
    };
    bool fails(LineStep step, uint32_t device) const;
    bool known(uint32_t app, uint32_t device) const;

    std::vector<std::string> devices_;
    std::set<std::pair<LineStep, int>> failures_;
    Poster poster_;
    std::map<uint32_t, LineEventHandler> apps_;
    std::map<uint32_t, OpenLine> lines_;
    uint32_t next_handle_ = 0x100;
};

// Bytes a UTF-8 text takes as wide text with its terminating zero.
uint32_t wide_size(std::string_view utf8);

}  // namespace kelvaro::platform
