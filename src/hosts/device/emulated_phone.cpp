/*
 * Drives the emulated phone's single call through its phases. make_call, dial and ring all go
 * through start_call, which checks the number and that no call is in progress. It then stamps the
 * call with a tick count, a line handle and a file time, tells the listeners and reports a new
 * call on the line. connect moves a dialling or ringing call to Connected, and hang_up returns it
 * to Idle, writes the call-log entry, counts a missed call in the registry and reports the
 * disconnect before telling the listeners. Line requests go to PhoneLine and window requests go to
 * PhoneApp, whose keys come back through press_key.
 */
#include "hosts/device/emulated_phone.h"

#include <algorithm>

#include "config/log.h"
#include "hosts/device/call_log.h"
#include "platform/clock.h"
#include "platform/registry.h"

namespace kelvaro::platform {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// 'p' is a pause: the digits after it (an extension) are sent once the call is connected.
bool dial_sign(char c) {
    return digit(c) || c == '+' || c == '*' || c == '#' || c == ' ' || c == '-' || c == '(' ||
           c == ')' || c == 'p';
}

// The number as a log line may show it: printable ASCII only, cut to the longest number.
std::string printable(std::string_view number) {
    std::string text(number.substr(0, kMaxNumberLength));
    for (char& c : text) {
        // Bytes at or above 0x80 are caught by the first test where char is signed; either way,
        // every byte outside printable ASCII becomes '?'.
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    if (number.size() > kMaxNumberLength) text += "...";
    return text;
}

// The call log holds at most this many calls for one reading.
constexpr size_t kCallLogLimit = 10000;

// 100-ns units since 1601-01-01 of a UTC time (days from the civil date, proleptic Gregorian).
uint64_t file_time(const SystemTime& t) {
    // Days from the civil date with the year starting in March, so a leap day falls at a year's
    // end. Check: 1970-01-01 gives y=1969, era=4, yoe=369, doy=306, doe=135080, and
    // 4*146097+135080-719468 = 0.
    const int y = t.year - (t.month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days_since_1970 = static_cast<int64_t>(era) * 146097 + doe - 719468;
    // 134774 is the number of days from 1601-01-01 to 1970-01-01.
    const int64_t days_since_1601 = days_since_1970 + 134774;
    const int64_t seconds = days_since_1601 * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return static_cast<uint64_t>(seconds) * 10000000u +
           static_cast<uint64_t>(t.millisecond) * 10000u;
}

constexpr int32_t kMissed = 0;
constexpr int32_t kIncoming = 1;
constexpr int32_t kOutgoing = 2;

// Withheld maps to the unavailable flag; Unknown, and any value outside the enum, maps to the
// unknown flag.
uint32_t caller_id_flags(CallerIdentity identity) {
    switch (identity) {
        case CallerIdentity::Number:
            return kCallerIdAddress;
        case CallerIdentity::Withheld:
            return kCallerIdUnavailable;
        case CallerIdentity::Unknown:
            break;
    }
    return kCallerIdUnknown;
}

}  // namespace

// Example: "+1 (555) 0100p12" passes, while "--" fails for want of a digit and an empty string
// fails at once.
bool dialable_number(std::string_view number) {
    return !number.empty() && number.size() <= kMaxNumberLength &&
           std::all_of(number.begin(), number.end(), dial_sign) &&
           std::any_of(number.begin(), number.end(), digit);
}

// The phone application reports its keys back through press_key, so Talk and End pressed in its
// windows answer and end calls.
EmulatedPhone::EmulatedPhone(const Clock& clock)
    : clock_(clock), app_([this](uint32_t vk) { press_key(vk); }) {
    app_.start();
}

int EmulatedPhone::make_call(std::string_view number) {
    return place(number, true);
}

int EmulatedPhone::dial(std::string_view number) {
    return place(number, false);
}

// An outgoing call always needs a dialable number and starts with its identity unknown.
int EmulatedPhone::place(std::string_view number, bool by_program) {
    Call call;
    call.state = CallPhase::Dialling;
    call.number = number;
    call.by_program = by_program;
    call.identity = CallerIdentity::Unknown;
    return start_call(std::move(call), true, CallEvent::Dialled);
}

int EmulatedPhone::ring(std::string_view number, CallerIdentity identity, bool with_info) {
    Call call;
    call.state = CallPhase::Ringing;
    call.incoming = true;
    call.identity = identity;
    // A withheld or unknown caller keeps no number and skips the number check in start_call.
    if (identity == CallerIdentity::Number) call.number = number;
    if (!start_call(std::move(call), identity == CallerIdentity::Number, CallEvent::Ringing)) {
        return 0;
    }
    // The caller-information event follows the new-call event that start_call has just reported.
    if (with_info) line_.report(call_.handle, kLineEventCallInfo, kCallInfoCallerId);
    return 1;
}

int EmulatedPhone::start_call(Call call, bool needs_number, CallEvent event) {
    // The number is checked before the call in progress, so a bad number is logged as "not a
    // number" even while busy.
    if (needs_number && !dialable_number(call.number)) {
        refuse("not a number", call.number);
        return 0;
    }
    if (in_call()) {
        refuse("a call is in progress", call.number);
        return 0;
    }
    call_ = std::move(call);
    call_.name = name_for(call_.number);
    call_.started = clock_.tick_count();
    // Handles count up from 0x501, so line_get_call_info can tell this call from earlier ones.
    call_.handle = next_call_handle_++;
    // This UTC file time becomes the start of the call-log entry that hang_up writes.
    call_start_ = file_time(clock_.utc_now());
    notify(event);
    line_.report(call_.handle, kLineEventNewCall, 0);
    return 1;
}

std::string EmulatedPhone::name_for(std::string_view number) const {
    return name_lookup_ && !number.empty() ? name_lookup_(number) : std::string();
}

int EmulatedPhone::report_caller(std::string_view number, CallerIdentity identity) {
    if (!in_call()) return 0;
    if (identity == CallerIdentity::Number && !dialable_number(number)) {
        refuse("not a number", number);
        return 0;
    }
    call_.identity = identity;
    // For a withheld or unknown caller the number is cleared, and so is the contact name looked up
    // from it.
    call_.number = identity == CallerIdentity::Number ? std::string(number) : std::string();
    call_.name = name_for(call_.number);
    // Clearing the failure lets later line_get_call_info requests succeed again.
    call_.info_fails = false;
    line_.report(call_.handle, kLineEventCallInfo, kCallInfoCallerId);
    return 1;
}

int EmulatedPhone::fail_call_info() {
    if (!in_call()) return 0;
    call_.info_fails = true;
    line_.report(call_.handle, kLineEventCallInfo, kCallInfoCallerId);
    return 1;
}

int EmulatedPhone::connect() {
    // A call that is already connected, or no call at all, gives 0, so connect runs once per call.
    if (call_.state != CallPhase::Ringing && call_.state != CallPhase::Dialling) return 0;
    // Only an incoming call counts as answered; hang_up uses this to tell a missed call from a
    // received one.
    call_.answered = call_.incoming;
    call_.state = CallPhase::Connected;
    call_.connected_at = clock_.tick_count();
    notify(CallEvent::Connected);
    line_.report(call_.handle, kLineEventCallState, kCallStateConnected);
    return 1;
}

int EmulatedPhone::answer() {
    // Talk cannot connect a call that is still dialling; only the other side's connect does that.
    return call_.state == CallPhase::Ringing ? connect() : 0;
}

int EmulatedPhone::hang_up() {
    if (!in_call()) return 0;
    int32_t kind = kOutgoing;
    // Outgoing calls are always kOutgoing; an incoming call is kIncoming if it connected and
    // kMissed otherwise.
    if (call_.incoming) kind = call_.answered ? kIncoming : kMissed;
    call_.state = CallPhase::Idle;
    if (calls_) calls_->add({call_start_, file_time(clock_.utc_now()), kind, call_.number});
    if (kind == kMissed) count_missed_call();
    // The line tells the program first: a program that placed the call hides for its end, and
    // only then does the phone bring it back (the listeners' come-back is queued after this).
    line_.report(call_.handle, kLineEventCallState, kCallStateDisconnected);
    // The listeners receive the call with its state already Idle, while its number, name and
    // handle are kept.
    notify(CallEvent::Ended);
    return 1;
}

void EmulatedPhone::count_missed_call() {
    if (!registry_) return;
    uint32_t count = 0;
    registry_->read_dword(RegistryRoot::CurrentUser, kPhoneStateKey, kMissedCallCountValue, count);
    // The count stops at UINT32_MAX instead of wrapping to 0.
    if (count < UINT32_MAX) ++count;
    registry_->write_dword(RegistryRoot::CurrentUser, kPhoneStateKey, kMissedCallCountValue, count);
}

bool EmulatedPhone::ringer_shown() const {
    return call_.state == CallPhase::Ringing && app_.ringer_paints();
}

int EmulatedPhone::open_call_log() {
    // Any earlier reading is dropped; without a call-log table, or when the read fails, the result
    // is 0.
    read_position_ = 0;
    reading_.clear();
    return calls_ && calls_->read_newest_first(reading_, kCallLogLimit) ? 1 : 0;
}

int EmulatedPhone::next_call_log_entry(CallLogEntry& entry) {
    // After the last entry, every further call keeps returning kCallLogEnd.
    if (read_position_ >= reading_.size()) return kCallLogEnd;
    entry = reading_[read_position_++];
    return kCallLogEntry;
}

void EmulatedPhone::close_call_log() {
    reading_.clear();
    read_position_ = 0;
}

uint32_t EmulatedPhone::call_duration() const {
    // Unsigned subtraction survives a tick-count wrap: connected at 0xFFFFFF00 and read at 0x100,
    // the result is 0x200 = 512.
    return call_.state == CallPhase::Connected ? clock_.tick_count() - call_.connected_at : 0;
}

int EmulatedPhone::add_listener(Listener listener) {
    // Ids start at 1 and are never reused, so removing an old id cannot hit a newer listener.
    listeners_.emplace_back(next_listener_id_, std::move(listener));
    return next_listener_id_++;
}

void EmulatedPhone::remove_listener(int id) {
    // An unknown id removes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void EmulatedPhone::notify(CallEvent event) {
    // A listener may add or remove listeners while it runs: call a copy.
    std::vector<std::pair<int, Listener>> listeners = listeners_;
    // Each listener gets call_ by reference and so sees the state as it stands at that moment.
    for (const auto& [id, listener] : listeners) listener(event, call_);
}

void EmulatedPhone::press_key(uint32_t vk) {
    if (vk == kKeyTalk) {
        answer();
    } else if (vk == kKeyEnd) {
        hang_up();
    } else if ((vk == kKeyVolumeUp || vk == kKeyVolumeDown) && call_.state == CallPhase::Ringing) {
        call_.silenced = true;
    }
}

// The application name is not used.
uint32_t EmulatedPhone::line_initialize(LineEventHandler handler, std::string_view,
                                        uint32_t options, uint32_t& app, uint32_t& device_count,
                                        uint32_t& api_version) {
    return line_.initialize(std::move(handler), options, app, device_count, api_version);
}

uint32_t EmulatedPhone::line_negotiate_api_version(uint32_t app, uint32_t device, uint32_t low,
                                                   uint32_t high, uint32_t& version) {
    return line_.negotiate_api_version(app, device, low, high, version);
}

uint32_t EmulatedPhone::line_get_device_caps(uint32_t app, uint32_t device, uint32_t api_version,
                                             uint32_t, LineDeviceCaps& caps) {
    return line_.device_caps(app, device, api_version, caps);
}

// The extension version and media modes are not used.
uint32_t EmulatedPhone::line_open(uint32_t app, uint32_t device, uint32_t& line,
                                  uint32_t api_version, uint32_t, uint32_t instance,
                                  uint32_t privileges, uint32_t) {
    return line_.open(app, device, line, api_version, instance, privileges);
}

uint32_t EmulatedPhone::line_negotiate_extension_version(uint32_t app, uint32_t device, uint32_t,
                                                         uint32_t low, uint32_t high,
                                                         uint32_t& extension_version) {
    return line_.negotiate_extension_version(app, device, low, high, extension_version);
}

uint32_t EmulatedPhone::line_get_call_info(uint32_t call, LineCallInfo& info) {
    // Only the current call's handle is valid; once hang_up sets the state to Idle, its handle
    // gives kLineBadHandle.
    if (!in_call() || call != call_.handle) return kLineBadHandle;
    if (call_.info_fails) return kLineFailed;
    return PhoneLine::fill_call_info(caller_id_flags(call_.identity), call_.number, info);
}

uint32_t EmulatedPhone::line_close(uint32_t line) {
    return line_.close(line);
}

uint32_t EmulatedPhone::line_shutdown(uint32_t app) {
    return line_.shutdown(app);
}

void EmulatedPhone::enumerate_windows(const std::function<bool(WindowHandle)>& visit) {
    app_.enumerate(visit);
}

int32_t EmulatedPhone::window_control_id(WindowHandle window) {
    return app_.control_id(window);
}

std::string EmulatedPhone::window_class(WindowHandle window) {
    return app_.class_name(window);
}

std::string EmulatedPhone::window_title(WindowHandle window) {
    return app_.title(window);
}

uint32_t EmulatedPhone::window_process(WindowHandle window) {
    return app_.process(window);
}

WindowHandle EmulatedPhone::first_child(WindowHandle window) {
    return app_.first_child(window);
}

WindowHandle EmulatedPhone::next_sibling(WindowHandle window) {
    return app_.next_sibling(window);
}

// The active window is always the foreground window.
WindowHandle EmulatedPhone::active_window() {
    return foreground_window();
}

WindowHandle EmulatedPhone::foreground_window() {
    // The program's own window hides the phone's; otherwise the ringer wins while ringing, the
    // dialer shows in any other call phase, and no window shows when idle.
    if (program_in_front_ && program_in_front_()) return 0;
    if (call_.state == CallPhase::Ringing) return app_.ringer();
    return in_call() ? app_.dialer() : 0;
}

int32_t EmulatedPhone::replace_window_procedure(WindowHandle window, WindowProcedure procedure) {
    return app_.replace_procedure(window, std::move(procedure));
}

int EmulatedPhone::restore_window_procedure(WindowHandle window, int32_t saved) {
    return app_.restore_procedure(window, saved);
}

int32_t EmulatedPhone::send_window_message(WindowHandle window, uint32_t message, WParam w,
                                           LParam l) {
    // The key observer sees key-downs sent to the dialer before the phone application handles
    // them.
    if (message == kMsgKeyDown && window && window == app_.dialer() && key_observer_) {
        key_observer_(KeyRoute::Dialer, w);
    }
    return app_.send(window, message, w, l);
}

void EmulatedPhone::system_key(uint32_t vk, bool key_up) {
    // Key-ups are ignored; the observer sees every key-down, even when the phone application is
    // not running.
    if (key_up) return;
    if (key_observer_) key_observer_(KeyRoute::System, vk);
    // The phone application takes the phone's keys wherever the focus is.
    if (app_.running()) press_key(vk);
}

void EmulatedPhone::refuse(const char* reason, std::string_view number) {
    // Without a log, the refusal goes unreported.
    if (log_) log_->write(0, "Phone: cannot call \"%s\": %s", printable(number).c_str(), reason);
}

}  // namespace kelvaro::platform
