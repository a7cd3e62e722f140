/*
 * Emulates a telephony line service: an application initializes with an event handler and gets a
 * handle, negotiates versions, reads device capabilities and opens lines. report later fans call
 * events out to every open line's handler, queued through the poster when one is set. Application
 * and line handles come from one counter starting at 0x100, and tests make chosen steps fail per
 * device or for all devices.
 */
#include "hosts/device/phone_line.h"

namespace kelvaro::platform {

namespace {

// Fixed parts of the records, and what the line puts behind them.
constexpr uint32_t kCapsFixedSize = 248;
constexpr uint32_t kCallInfoFixedSize = 296;
constexpr std::string_view kProviderName = "Emulated radio interface";
constexpr std::string_view kLineNameInCallInfo = "Cellular Line";

}  // namespace

// Counts UTF-16 units: each byte that is not a continuation starts a character, and a lead byte of
// 0xF0 or more adds a second unit for the surrogate pair. "Cellular Line" gives (13 + 1) × 2 = 28
// bytes.
uint32_t wide_size(std::string_view utf8) {
    uint32_t units = 1;  // the terminating zero
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) ++units;  // a character starts
        if (c >= 0xF0) ++units;           // ... beyond the basic plane: two wide units
    }
    return units * 2;
}

PhoneLine::PhoneLine() : devices_{"Serial Cable", "Cellular Line", "Data Line"} {}

void PhoneLine::set_failure(LineStep step, bool fail, int device) {
    if (fail) {
        // Entries are keyed by step and device, so clearing the all-devices entry leaves
        // per-device ones in force.
        failures_.insert({step, device});
    } else {
        failures_.erase({step, device});
    }
}

bool PhoneLine::fails(LineStep step, uint32_t device) const {
    return failures_.count({step, -1}) || failures_.count({step, static_cast<int>(device)});
}

bool PhoneLine::known(uint32_t app, uint32_t device) const {
    return apps_.count(app) && device < devices_.size();
}

uint32_t PhoneLine::initialize(LineEventHandler handler, uint32_t options, uint32_t& app,
                               uint32_t& device_count, uint32_t& api_version) {
    // Checked as device 0, so a failure set for device 0 also fails initialize.
    if (fails(LineStep::Initialize, 0)) return kLineFailed;
    if (options != kLineEventsThroughMessageLoop || !handler) return kLineFailed;
    // The caller's version must reach the line's; on success it is overwritten with the line's.
    if (api_version < kLineApiVersion) return kLineBadVersion;
    app = next_handle_++;
    apps_[app] = std::move(handler);
    device_count = static_cast<uint32_t>(devices_.size());
    api_version = kLineApiVersion;
    return kLineOk;
}

uint32_t PhoneLine::negotiate_api_version(uint32_t app, uint32_t device, uint32_t low,
                                          uint32_t high, uint32_t& version) {
    if (!apps_.count(app)) return kLineBadHandle;
    if (device >= devices_.size()) return kLineBadDevice;
    if (fails(LineStep::NegotiateApi, device)) return kLineFailed;
    if (low > kLineApiVersion || high < kLineApiVersion) return kLineBadVersion;
    version = kLineApiVersion;
    return kLineOk;
}

uint32_t PhoneLine::device_caps(uint32_t app, uint32_t device, uint32_t api_version,
                                LineDeviceCaps& caps) {
    if (!apps_.count(app)) return kLineBadHandle;
    if (device >= devices_.size()) return kLineBadDevice;
    if (api_version != kLineApiVersion) return kLineBadVersion;
    if (fails(LineStep::DeviceCaps, device)) return kLineFailed;
    const std::string& name = devices_[device];
    // needed_size is set before any size check, so a caller whose record is too small can retry.
    // For device 1 this is 248 + 50 for the provider name + 28 for "Cellular Line" = 326.
    caps.needed_size = kCapsFixedSize + wide_size(kProviderName) + wide_size(name);
    caps.line_name.clear();
    // A record holding the fixed part but not the texts still succeeds, without the name.
    if (caps.total_size < kCapsFixedSize) return kLineRecordTooSmall;
    if (caps.total_size >= caps.needed_size) caps.line_name = name;
    return kLineOk;
}

uint32_t PhoneLine::open(uint32_t app, uint32_t device, uint32_t& line, uint32_t api_version,
                         uint32_t instance, uint32_t privileges) {
    // An unknown application reports a bad handle before any device check.
    if (!known(app, device)) return apps_.count(app) ? kLineBadDevice : kLineBadHandle;
    if (api_version != kLineApiVersion) return kLineBadVersion;
    if (privileges != kLinePrivilegeMonitor || fails(LineStep::Open, device)) return kLineFailed;
    line = next_handle_++;
    lines_[line] = {app, device, instance};
    return kLineOk;
}

uint32_t PhoneLine::negotiate_extension_version(uint32_t app, uint32_t device, uint32_t low,
                                                uint32_t high, uint32_t& version) {
    if (!known(app, device)) return apps_.count(app) ? kLineBadDevice : kLineBadHandle;
    if (fails(LineStep::NegotiateExtension, device)) return kLineFailed;
    if (low > kLineExtensionVersion || high < kLineExtensionVersion) return kLineBadVersion;
    version = kLineExtensionVersion;
    return kLineOk;
}

uint32_t PhoneLine::close(uint32_t line) {
    return lines_.erase(line) ? kLineOk : kLineBadHandle;
}

uint32_t PhoneLine::shutdown(uint32_t app) {
    if (!apps_.erase(app)) return kLineBadHandle;
    std::erase_if(lines_, [app](const auto& entry) { return entry.second.app == app; });
    return kLineOk;
}

void PhoneLine::report(uint32_t call, uint32_t event, uint32_t param1) {
    for (const auto& [line, open] : lines_) {
        // Delivered only if the line is still open when the loop reaches the event.
        auto deliver = [this, line = line, call, event, param1] {
            auto found = lines_.find(line);
            if (found == lines_.end()) return;
            auto app = apps_.find(found->second.app);
            if (app == apps_.end()) return;
            // Copied so the handler may shut down its application, destroying the stored copy,
            // while it runs.
            LineEventHandler handler = app->second;
            // The instance given to open comes back as the third argument.
            handler(call, event, found->second.instance, param1, 0, 0);
        };
        if (poster_) {
            poster_(deliver);
        } else {
            deliver();
        }
    }
}

uint32_t PhoneLine::fill_call_info(uint32_t flags, std::string_view number, LineCallInfo& info) {
    const bool has_number = (flags & kCallerIdAddress) != 0;
    const uint32_t number_size = has_number ? wide_size(number) : 0;
    info.needed_size = kCallInfoFixedSize + number_size + wide_size(kLineNameInCallInfo);
    info.caller_id.clear();
    info.caller_id_size = 0;
    info.caller_id_flags = 0;
    if (info.total_size < kCallInfoFixedSize) return kLineRecordTooSmall;
    info.caller_id_flags = flags;
    // The number is copied only when the whole record fits; otherwise the flags are kept but
    // caller_id stays empty with size 0. With kCallerIdAddress set and "5551234": 296 + 16 + 28 =
    // 340 bytes needed.
    if (has_number && info.total_size >= info.needed_size) {
        info.caller_id = number;
        info.caller_id_size = number_size;
    }
    return kLineOk;
}

}  // namespace kelvaro::platform
