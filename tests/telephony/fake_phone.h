#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/phone.h"

namespace kelvaro::testing {

// A phone whose line and windows a test sets up field by field. Window handles are the keys of
// `windows`; top-level windows are listed in `top_level`, front to back.
struct FakePhone : platform::Phone {
    // A device whose speaks_version is false fails version negotiation.
    struct Device {
        std::string name;
        bool speaks_version = true;
    };
    struct Window {
        std::string class_name, title;
        uint32_t process = 0;
        int32_t control_id = 0;
        std::vector<platform::WindowHandle> children;
    };

    // Line set-up.
    std::vector<Device> devices;
    // Any nonzero value here is returned by the matching call in place of success; fail_extension
    // is returned after the extension version has been written.
    uint32_t fail_initialize = platform::kLineOk, fail_open = platform::kLineOk,
             fail_extension = platform::kLineOk;
    // Call information: each request answers the next of `needed` sizes (the last repeats),
    // too small while the record is smaller.
    std::vector<uint32_t> needed{100};
    // info_result is returned only once the record is big enough, so a failure still leaves the
    // caller number filled in.
    uint32_t info_result = platform::kLineOk;
    uint32_t caller_flags = platform::kCallerIdAddress;
    std::string caller_number;

    // What the program did.
    platform::LineEventHandler handler;
    // opened_device stays -1 until line_open succeeds; the counters only grow, so a test reusing a
    // phone resets them itself, as with info_requests.
    int opened_device = -1, shutdowns = 0, closes = 0, info_requests = 0;
    std::vector<std::pair<platform::WindowHandle, uint32_t>> messages;  // window, message
    std::vector<std::pair<uint32_t, bool>> system_keys;                 // key, up
    // Windows whose procedure was replaced, each with the value 4242 handed back; restoring
    // removes the entry.
    std::map<platform::WindowHandle, int32_t> replaced;                 // window, saved value

    std::map<platform::WindowHandle, Window> windows;
    std::vector<platform::WindowHandle> top_level;

    void event(uint32_t device, uint32_t event, uint32_t param1) {
        handler(device, event, 0, param1, 0, 0);
    }

    int open_call_log() override { return 0; }
    int next_call_log_entry(platform::CallLogEntry&) override { return platform::kCallLogEnd; }
    void close_call_log() override {}
    int make_call(std::string_view) override { return 1; }

    uint32_t line_initialize(platform::LineEventHandler h, std::string_view, uint32_t,
                             uint32_t& app, uint32_t& count, uint32_t& version) override {
        // A failed initialize leaves handler empty, so event() must not be called after it.
        if (fail_initialize) return fail_initialize;
        handler = std::move(h);
        app = 77;
        count = static_cast<uint32_t>(devices.size());
        version = platform::kLineApiVersion;
        return platform::kLineOk;
    }
    uint32_t line_negotiate_api_version(uint32_t, uint32_t device, uint32_t low, uint32_t,
                                        uint32_t& version) override {
        if (device >= devices.size() || !devices[device].speaks_version)
            return platform::kLineBadVersion;
        // The agreed version is always the lowest one asked for.
        version = low;
        return platform::kLineOk;
    }
    uint32_t line_get_device_caps(uint32_t, uint32_t device, uint32_t, uint32_t,
                                  platform::LineDeviceCaps& caps) override {
        // Needed size is 292 bytes plus two per character of the name and its terminator:
        // "Cellular Line" needs 292 + 2 × 14 = 320. The name is copied only when the caller's
        // record holds that much; otherwise the caller must grow the record and ask again.
        caps.needed_size = 292 + 2 * static_cast<uint32_t>(devices[device].name.size() + 1);
        if (caps.total_size >= caps.needed_size) caps.line_name = devices[device].name;
        return platform::kLineOk;
    }
    uint32_t line_open(uint32_t, uint32_t device, uint32_t& line, uint32_t, uint32_t, uint32_t,
                       uint32_t, uint32_t) override {
        if (fail_open) return fail_open;
        opened_device = static_cast<int>(device);
        line = 5;
        return platform::kLineOk;
    }
    uint32_t line_negotiate_extension_version(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                                              uint32_t& extension) override {
        extension = platform::kLineExtensionVersion;
        return fail_extension;
    }
    uint32_t line_get_call_info(uint32_t, platform::LineCallInfo& info) override {
        // Request n answers needed[n], clamped to the last entry: with {500, 700, 700} and a
        // 328-byte record, the first request is too small at 500, the second too small at 700 if
        // the record grew to 500, and the third fits at 700.
        const size_t i = std::min<size_t>(static_cast<size_t>(info_requests), needed.size() - 1);
        ++info_requests;
        info.needed_size = needed[i];
        // Flags are reported even when the record is too small; caller_id and its size, two bytes
        // per character plus terminator, only when it fits.
        info.caller_id_flags = caller_flags;
        if (info.total_size < info.needed_size) return platform::kLineRecordTooSmall;
        info.caller_id = caller_number;
        info.caller_id_size = 2 * static_cast<uint32_t>(caller_number.size() + 1);
        return info_result;
    }
    uint32_t line_close(uint32_t) override {
        ++closes;
        return platform::kLineOk;
    }
    uint32_t line_shutdown(uint32_t) override {
        ++shutdowns;
        return platform::kLineOk;
    }

    void enumerate_windows(const std::function<bool(platform::WindowHandle)>& visit) override {
        // Iterates over a copy of top_level, so a visitor may change the list; a false return from
        // the visitor stops the walk.
        for (platform::WindowHandle w : std::vector(top_level))
            if (!visit(w)) return;
    }
    const Window* find(platform::WindowHandle w) const {
        auto it = windows.find(w);
        return it == windows.end() ? nullptr : &it->second;
    }
    int32_t window_control_id(platform::WindowHandle w) override {
        return find(w) ? find(w)->control_id : 0;
    }
    std::string window_class(platform::WindowHandle w) override {
        return find(w) ? find(w)->class_name : "";
    }
    std::string window_title(platform::WindowHandle w) override {
        return find(w) ? find(w)->title : "";
    }
    uint32_t window_process(platform::WindowHandle w) override {
        return find(w) ? find(w)->process : 0;
    }
    platform::WindowHandle first_child(platform::WindowHandle w) override {
        return find(w) && !find(w)->children.empty() ? find(w)->children.front() : 0;
    }
    platform::WindowHandle next_sibling(platform::WindowHandle w) override {
        // The sibling is the next entry in whichever window's children list holds w; the last
        // child and top-level windows have none and get 0.
        for (const auto& [handle, window] : windows) {
            const auto& c = window.children;
            for (size_t i = 0; i + 1 < c.size(); ++i)
                if (c[i] == w) return c[i + 1];
        }
        return 0;
    }
    platform::WindowHandle active_window() override { return 0; }
    platform::WindowHandle foreground_window() override { return 0; }
    // Only handles in the table can be replaced; each replacement reports 4242 as the saved
    // procedure value.
    int32_t replace_window_procedure(platform::WindowHandle w, platform::WindowProcedure) override {
        if (!find(w)) return 0;
        replaced[w] = 4242;
        return 4242;
    }
    int restore_window_procedure(platform::WindowHandle w, int32_t) override {
        return replaced.erase(w) ? 1 : 0;
    }
    int32_t send_window_message(platform::WindowHandle w, uint32_t message, platform::WParam,
                                platform::LParam) override {
        // Messages to unknown handles are dropped and return 0; others are recorded in send order.
        if (!find(w)) return 0;
        messages.emplace_back(w, message);
        return 1;
    }
    void system_key(uint32_t vk, bool up) override { system_keys.emplace_back(vk, up); }

    // The phone application as it shows a ringing call: the marker window, the incoming-call
    // dialog (first child the ringer) and the dialer (a dialog with the caller line inside).
    void run_phone_application(uint32_t process) {
        using platform::kPhoneDialogClass;
        // Handles 1 to 3 and their children belong to `process`; window 9 belongs to the next
        // process, and top_level puts it in front, so a search by process must skip it.
        windows[1] = {"KvPhoneMain", "Phone", process, platform::kPhoneMarkerControlId, {}};
        windows[2] = {kPhoneDialogClass, "Incoming call", process, 0, {21}};
        windows[21] = {platform::kPhoneRingerClass, "", process, 0, {}};
        windows[3] = {kPhoneDialogClass, "Phone", process, 0, {31, 32}};
        windows[31] = {"KvPhoneKeys", "", process, 0, {}};
        windows[32] = {platform::kPhoneCallerLineClass, "", process, 0, {}};
        windows[9] = {kPhoneDialogClass, "Other program", process + 1, 0, {91}};
        windows[91] = {"Static", "", process + 1, 0, {}};
        top_level = {9, 1, 2, 3};
    }
};

}  // namespace kelvaro::testing
