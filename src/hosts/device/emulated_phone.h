#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/device/phone_app.h"
#include "hosts/device/phone_line.h"
#include "platform/phone.h"

namespace kelvaro {
class Log;
}

namespace kelvaro::device {
class CallLogTable;
}

namespace kelvaro::platform {

class Clock;
class Registry;

// Where the call is. Calls placed on the phone start out dialling, calls from the network
// ringing; either connects when answered.
enum class CallPhase { Idle, Dialling, Ringing, Connected };

// What the network tells of the caller.
enum class CallerIdentity { Number, Withheld, Unknown };

struct Call {
    CallPhase state = CallPhase::Idle;
    std::string number;         // dialled, or the caller's (UTF-8); empty when not known
    std::string name;           // the phone's contact with that number (UTF-8); empty for none
    uint32_t started = 0;       // tick count when the call began
    uint32_t connected_at = 0;  // tick count when it connected
    bool incoming = false;
    bool by_program = false;  // placed through make_call
    CallerIdentity identity = CallerIdentity::Number;
    uint32_t handle = 0;      // the line's handle of the call
    bool info_fails = false;  // requests for its information fail
    bool silenced = false;    // a volume key stopped the ringing
    bool answered = false;    // the incoming call was connected
};

// What happened to the call, as the phone tells the hosts that show it.
enum class CallEvent { Dialled, Ringing, Connected, Ended };

// Keys the phone application was given: sent to its dialer window, or pressed for the system.
enum class KeyRoute { Dialer, System };

// True for a number a person could dial: digits with '+', '*', '#', spaces, dashes,
// parentheses and 'p' (a pause before an extension), at least one digit, at most
// kMaxNumberLength bytes.
bool dialable_number(std::string_view number);
inline constexpr size_t kMaxNumberLength = 64;

// The phone side of the emulated phone, shared by both hosts and free of any window system: the
// call in hand (placed, ringing, connected, ended), the cellular line that reports it, the
// phone application's windows that ring and take Talk and End, the call log and the missed-call
// count. Listeners draw the phone's screens and print the simulator's lines.
class EmulatedPhone : public Phone {
public:
    using Listener = std::function<void(CallEvent, const Call&)>;
    using KeyObserver = std::function<void(KeyRoute, uint32_t vk)>;

    // The phone application runs from the start.
    explicit EmulatedPhone(const Clock& clock);
    // The program's log, once it exists, receives refused requests.
    void set_log(Log& log) { log_ = &log; }
    // Where finished calls are logged; without one the log is empty.
    void set_call_log(device::CallLogTable* calls) { calls_ = calls; }
    // Where missed calls are counted; without one they are not.
    void set_registry(Registry* registry) { registry_ = registry; }
    // Whether the program's own window is in front of the phone's windows.
    void set_program_in_front(std::function<bool()> in_front) {
        program_in_front_ = std::move(in_front);
    }
    void set_key_observer(KeyObserver observer) { key_observer_ = std::move(observer); }
    // Who the phone's contacts name for a number (UTF-8, empty for nobody): the call screen
    // shows that name, as the phone's own dialer does.
    using NameLookup = std::function<std::string(std::string_view number)>;
    void set_name_lookup(NameLookup lookup) { name_lookup_ = std::move(lookup); }
    // The country the phone's SIM belongs to ("US", "RU"; empty for none): the call screen
    // groups numbers dialled without their country the way that country writes them.
    void set_home_region(std::string region) { home_region_ = std::move(region); }
    const std::string& home_region() const { return home_region_; }

    PhoneLine& line() { return line_; }
    PhoneApp& app() { return app_; }
    const PhoneApp& app() const { return app_; }

    // Starts an outgoing call for the program; refuses (0, with a log line) a number that cannot
    // be dialled or a second call while one is in progress.
    int make_call(std::string_view number) override;
    // The same, dialled on the phone itself.
    int dial(std::string_view number);
    // A call from the network; the caller-identity information follows at once unless
    // `with_info` is false. The number counts only with CallerIdentity::Number.
    int ring(std::string_view number, CallerIdentity identity, bool with_info);
    // Later caller-identity information for the call in progress, or one whose request fails.
    int report_caller(std::string_view number, CallerIdentity identity);
    int fail_call_info();
    // The call connects: the other side answered, or the ringing call was answered.
    int connect();
    // Answers the ringing call; 0 when none rings.
    int answer();
    // Ends the call in progress, from either side, and logs it; 0 when there is none.
    int hang_up();
    // A hardware key that no program took: Talk answers a ringing call, End ends the call, a
    // volume key silences the ringing.
    void press_key(uint32_t vk);

    // The call log: read whole at open, handed out newest first.
    int open_call_log() override;
    int next_call_log_entry(CallLogEntry& entry) override;
    void close_call_log() override;

    const Call& call() const { return call_; }
    bool in_call() const { return call_.state != CallPhase::Idle; }
    // The phone application's incoming-call window shows (and paints) the ringing call.
    bool ringer_shown() const;
    // Milliseconds since the call connected: what the phone shows as the call's time. 0 while
    // it rings or is dialled, and without a call.
    uint32_t call_duration() const;

    // Listeners are told after each change, in the order they were added. The id removes one.
    int add_listener(Listener listener);
    void remove_listener(int id);

    uint32_t line_initialize(LineEventHandler handler, std::string_view app_name, uint32_t options,
                             uint32_t& app, uint32_t& device_count, uint32_t& api_version) override;
    uint32_t line_negotiate_api_version(uint32_t app, uint32_t device, uint32_t low, uint32_t high,
                                        uint32_t& version) override;
    uint32_t line_get_device_caps(uint32_t app, uint32_t device, uint32_t api_version,
                                  uint32_t extension_version, LineDeviceCaps& caps) override;
    uint32_t line_open(uint32_t app, uint32_t device, uint32_t& line, uint32_t api_version,
                       uint32_t extension_version, uint32_t instance, uint32_t privileges,
                       uint32_t media_modes) override;
    uint32_t line_negotiate_extension_version(uint32_t app, uint32_t device, uint32_t api_version,
                                              uint32_t low, uint32_t high,
                                              uint32_t& extension_version) override;
    uint32_t line_get_call_info(uint32_t call, LineCallInfo& info) override;
    uint32_t line_close(uint32_t line) override;
    uint32_t line_shutdown(uint32_t app) override;

    void enumerate_windows(const std::function<bool(WindowHandle)>& visit) override;
    int32_t window_control_id(WindowHandle window) override;
    std::string window_class(WindowHandle window) override;
    std::string window_title(WindowHandle window) override;
    uint32_t window_process(WindowHandle window) override;
    WindowHandle first_child(WindowHandle window) override;
    WindowHandle next_sibling(WindowHandle window) override;
    WindowHandle active_window() override;
    WindowHandle foreground_window() override;
    int32_t replace_window_procedure(WindowHandle window, WindowProcedure procedure) override;
    int restore_window_procedure(WindowHandle window, int32_t saved) override;
    int32_t send_window_message(WindowHandle window, uint32_t message, WParam w, LParam l) override;
    void system_key(uint32_t vk, bool key_up) override;

private:
    int place(std::string_view number, bool by_program);
    // What every call's start shares: refused (0, with a log line) when `needs_number` and the
    // number cannot be dialled, or while a call is in progress; otherwise `call` is the call in
    // hand, its listeners are told `event` and the line reports a new call.
    int start_call(Call call, bool needs_number, CallEvent event);
    void count_missed_call();
    void notify(CallEvent event);
    void refuse(const char* reason, std::string_view number);
    std::string name_for(std::string_view number) const;

    const Clock& clock_;
    Log* log_ = nullptr;
    Call call_;
    uint64_t call_start_ = 0;  // file time of the call's start
    uint32_t next_call_handle_ = 0x501;
    device::CallLogTable* calls_ = nullptr;
    Registry* registry_ = nullptr;
    std::function<bool()> program_in_front_;
    KeyObserver key_observer_;
    NameLookup name_lookup_;
    std::string home_region_;
    PhoneLine line_;
    PhoneApp app_;
    std::vector<CallLogEntry> reading_;
    size_t read_position_ = 0;
    std::vector<std::pair<int, Listener>> listeners_;
    int next_listener_id_ = 1;
};

}  // namespace kelvaro::platform
