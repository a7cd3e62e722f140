#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/window.h"

namespace kelvaro::platform {

// One call of the phone's call log: start and end as file times (100-ns units since
// 1601-01-01, UTC), the kind, and the other side's number (UTF-8; empty when unknown).
struct CallLogEntry {
    uint64_t start = 0;
    uint64_t end = 0;
    int32_t kind = 0;  // 0 missed, 1 incoming, 2 outgoing
    std::string number;
};

// Results of reading the next call-log entry.
inline constexpr int kCallLogEntry = 0;
inline constexpr int kCallLogEnd = 1;
inline constexpr int kCallLogFailed = -1;

// ---- The cellular line ----------------------------------------------------------------------

// Results of the line operations: 0 is success, everything else a failure.
inline constexpr uint32_t kLineOk = 0;
inline constexpr uint32_t kLineFailed = 0x80000001;      // the operation failed
inline constexpr uint32_t kLineBadHandle = 0x80000002;   // no such application, line or call
inline constexpr uint32_t kLineBadDevice = 0x80000003;   // no such device index
inline constexpr uint32_t kLineBadVersion = 0x80000004;  // no version in the asked range
inline constexpr uint32_t kLineRecordTooSmall = 0x8000004D;

// Versions: the line interface 2.0 and its cellular extension 1.0.
inline constexpr uint32_t kLineApiVersion = 0x00020000;
inline constexpr uint32_t kLineExtensionVersion = 0x00010000;

// Initialisation option: events come through the calling thread's message loop.
inline constexpr uint32_t kLineEventsThroughMessageLoop = 1;
// Line privilege: watch calls without owning them.
inline constexpr uint32_t kLinePrivilegeMonitor = 2;

// Line events, as the handler receives them (event code, then parameter 1):
// new call (kLineEventNewCall; the device is the new call's handle), call state change
// (kLineEventCallState, parameter 1 the new state), call information change
// (kLineEventCallInfo, parameter 1 the mask of what changed).
inline constexpr uint32_t kLineEventCallInfo = 1;
inline constexpr uint32_t kLineEventCallState = 2;
inline constexpr uint32_t kLineEventNewCall = 23;
inline constexpr uint32_t kCallStateConnected = 0x100;
inline constexpr uint32_t kCallStateDisconnected = 0x4000;
inline constexpr uint32_t kCallInfoCallerId = 0x8000;

// Caller-identity flags of a call's information.
inline constexpr uint32_t kCallerIdAddress = 0x08;      // the number is present
inline constexpr uint32_t kCallerIdUnknown = 0x20;      // the network does not know it
inline constexpr uint32_t kCallerIdUnavailable = 0x40;  // withheld by the caller

// Called on the main thread, from its message loop, for every event of an opened line:
// device handle (the call for call events), event code, the instance value given at open,
// parameters 1 to 3.
using LineEventHandler = std::function<void(uint32_t device, uint32_t event, uint32_t instance,
                                            uint32_t param1, uint32_t param2, uint32_t param3)>;

// A device's capabilities. The caller says how many bytes it has room for (total_size); the
// line reports how many the whole record needs and fills the name only when it fits.
struct LineDeviceCaps {
    uint32_t total_size = 0;   // in
    uint32_t needed_size = 0;  // out
    std::string line_name;     // out (UTF-8): the device's name, empty when it did not fit
};

// A call's information, in the same way: the caller-identity flags are always filled when the
// record holds its fixed part; the number only when the whole record fits.
struct LineCallInfo {
    uint32_t total_size = 0;       // in
    uint32_t needed_size = 0;      // out
    uint32_t caller_id_flags = 0;  // out
    // out: the caller's number (UTF-8) and the bytes it takes in the record as wide text with
    // its terminating zero (0 without a number).
    std::string caller_id;
    uint32_t caller_id_size = 0;
};

// ---- The phone application's windows ------------------------------------------------------

// Top-level windows of other programs on the phone; 0 is none.
using WindowHandle = uint32_t;

// How the phone application's windows are told apart: the phone process owns a top-level
// window with control id kPhoneMarkerControlId; its dialogs have the class kPhoneDialogClass.
// The incoming-call window is the dialog whose first child has class kPhoneRingerClass; the
// dialer is the dialog (first child of another class) that has a child of class
// kPhoneCallerLineClass.
inline constexpr int32_t kPhoneMarkerControlId = 7307;
inline constexpr char kPhoneDialogClass[] = "KvPhoneDialog";
inline constexpr char kPhoneRingerClass[] = "KvPhoneRinger";
inline constexpr char kPhoneCallerLineClass[] = "KvPhoneCallerLine";

// The window procedure value for "not replaced" (the program keeps this in its 32-bit word).
inline constexpr int32_t kNoProcedure = -1;

// The registry value in which the phone counts calls missed since the user last looked
// (in the user's part of the registry).
inline constexpr char kPhoneStateKey[] = "System\\State\\Phone";
inline constexpr char kMissedCallCountValue[] = "Missed Call Count";

// The phone side of the device: its cellular line, the phone application's windows and keys,
// calls placed for the program, and the call log.
//
// A phone without a cellular line or phone application keeps the defaults: every line operation
// fails, no window exists and keys go nowhere.
//
// Threads: enumerate_windows, the window reads from window_control_id to next_sibling and the
// procedure replacement may be called from any thread; everything else belongs to the main
// thread.
class Phone {
public:
    virtual ~Phone() = default;

    // The call log, newest call first: 1 when opened. Entries come one at a time until
    // kCallLogEnd (or kCallLogFailed); close ends the reading.
    virtual int open_call_log() = 0;
    virtual int next_call_log_entry(CallLogEntry& entry) = 0;
    virtual void close_call_log() = 0;

    // Asks the phone to call this number (UTF-8, as the user would dial it). The phone's own
    // call screen takes over from there; 1 when the phone accepted the request. An open line
    // reports the call like any other.
    virtual int make_call(std::string_view number) = 0;

    // -- The line. Every operation returns kLineOk or a failure code.

    // Starts using the line interface: the handler receives the events of lines opened later.
    // api_version: in the highest version the caller knows, out the one to open lines with.
    virtual uint32_t line_initialize(LineEventHandler /*handler*/, std::string_view /*app_name*/,
                                     uint32_t /*options*/, uint32_t& /*app*/,
                                     uint32_t& /*device_count*/, uint32_t& /*api_version*/) {
        return kLineFailed;
    }
    virtual uint32_t line_negotiate_api_version(uint32_t /*app*/, uint32_t /*device*/,
                                                uint32_t /*low*/, uint32_t /*high*/,
                                                uint32_t& /*version*/) {
        return kLineFailed;
    }
    virtual uint32_t line_get_device_caps(uint32_t /*app*/, uint32_t /*device*/,
                                          uint32_t /*api_version*/, uint32_t /*extension_version*/,
                                          LineDeviceCaps& /*caps*/) {
        return kLineFailed;
    }
    virtual uint32_t line_open(uint32_t /*app*/, uint32_t /*device*/, uint32_t& /*line*/,
                               uint32_t /*api_version*/, uint32_t /*extension_version*/,
                               uint32_t /*instance*/, uint32_t /*privileges*/,
                               uint32_t /*media_modes*/) {
        return kLineFailed;
    }
    virtual uint32_t line_negotiate_extension_version(uint32_t /*app*/, uint32_t /*device*/,
                                                      uint32_t /*api_version*/, uint32_t /*low*/,
                                                      uint32_t /*high*/,
                                                      uint32_t& /*extension_version*/) {
        return kLineFailed;
    }
    // The information of a call the line reported (the device handle of its events).
    virtual uint32_t line_get_call_info(uint32_t /*call*/, LineCallInfo& /*info*/) {
        return kLineFailed;
    }
    virtual uint32_t line_close(uint32_t /*line*/) { return kLineFailed; }
    virtual uint32_t line_shutdown(uint32_t /*app*/) { return kLineFailed; }

    // -- Other programs' top-level windows.

    // Visits every top-level window, front to back, until visit returns false. The windows
    // are taken when the call starts; visit may query them.
    virtual void enumerate_windows(const std::function<bool(WindowHandle)>& /*visit*/) {}
    // 0 / empty for a window that does not exist (any more).
    virtual int32_t window_control_id(WindowHandle /*window*/) { return 0; }
    virtual std::string window_class(WindowHandle /*window*/) { return {}; }
    virtual std::string window_title(WindowHandle /*window*/) { return {}; }  // UTF-8
    virtual uint32_t window_process(WindowHandle /*window*/) { return 0; }
    virtual WindowHandle first_child(WindowHandle /*window*/) { return 0; }
    virtual WindowHandle next_sibling(WindowHandle /*window*/) { return 0; }
    // The window that has the focus and the one in front (0 when the program's own window).
    virtual WindowHandle active_window() { return 0; }
    virtual WindowHandle foreground_window() { return 0; }
    // Gives the window another procedure; returns a value standing for its own one (never 0
    // or kNoProcedure), 0 when the window does not exist. The window's messages then go to
    // the replacement only: one that answers 0 to everything keeps it from painting.
    virtual int32_t replace_window_procedure(WindowHandle /*window*/,
                                             WindowProcedure /*procedure*/) {
        return 0;
    }
    // Puts back the procedure a replace returned; 1 when done.
    virtual int restore_window_procedure(WindowHandle /*window*/, int32_t /*saved*/) { return 0; }

    // -- Keys (main thread).

    // Sends a message to another program's window and waits until it is handled (0 when the
    // window does not exist). The phone's dialer answers a ringing call on Talk key down
    // (0x72) and ends the call on End (0x73).
    virtual int32_t send_window_message(WindowHandle /*window*/, uint32_t /*message*/, WParam /*w*/,
                                        LParam /*l*/) {
        return 0;
    }
    // A key press for the whole system, as if a hardware key went down (or up): the phone
    // application takes Talk and End for its call, the volume keys silence its ringing.
    virtual void system_key(uint32_t /*vk*/, bool /*key_up*/) {}
};

}  // namespace kelvaro::platform
