/*
 * Places and ends the one outgoing call the emulated phone can have, tells listeners after each
 * change, and writes each finished call to the call log table with its start and end file times.
 * Reading the log takes a snapshot at open that next_call_log_entry walks until close.
 */
#include "platform/device/emulated_phone.h"

#include <algorithm>

#include "config/log.h"
#include "platform/clock.h"
#include "platform/device/call_log.h"

namespace kelvaro::platform {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

bool dial_sign(char c) {
    return digit(c) || c == '+' || c == '*' || c == '#' || c == ' ' || c == '-' || c == '(' ||
           c == ')';
}

// The number as a log line may show it: printable ASCII only, cut to the longest number.
std::string printable(std::string_view number) {
    // Any byte outside printable ASCII, UTF-8 bytes included, becomes '?'; a 70-byte number shows
    // as its first 64 bytes plus "...".
    std::string text(number.substr(0, kMaxNumberLength));
    for (char& c : text) {
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    if (number.size() > kMaxNumberLength) text += "...";
    return text;
}

// The call log holds at most this many calls for one reading.
constexpr size_t kCallLogLimit = 10000;

// 100-ns units since 1601-01-01 of a UTC time (days from the civil date, proleptic Gregorian).
uint64_t file_time(const SystemTime& t) {
    // Years start in March, so the leap day falls at a year's end. For example, 1970-01-01 counts
    // as 1969 with era 4 and doe 135080, so 4 × 146097 + 135080 − 719468 = 0 days since 1970, and
    // 134774 days since 1601.
    const int y = t.year - (t.month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (t.month + (t.month > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days_since_1970 = static_cast<int64_t>(era) * 146097 + doe - 719468;
    const int64_t days_since_1601 = days_since_1970 + 134774;
    const int64_t seconds = days_since_1601 * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return static_cast<uint64_t>(seconds) * 10000000u +
           static_cast<uint64_t>(t.millisecond) * 10000u;
}

constexpr int32_t kOutgoing = 2;

}  // namespace

bool dialable_number(std::string_view number) {
    // An empty string and signs alone, such as "+-()", are refused.
    return !number.empty() && number.size() <= kMaxNumberLength &&
           std::all_of(number.begin(), number.end(), dial_sign) &&
           std::any_of(number.begin(), number.end(), digit);
}

int EmulatedPhone::make_call(std::string_view number) {
    if (!dialable_number(number)) {
        refuse("not a number", number);
        return 0;
    }
    // Validity is checked first, so a bad number is reported as such even during a call.
    if (in_call()) {
        refuse("a call is in progress", number);
        return 0;
    }
    // The tick count times the call; the wall-clock file time is kept apart for the log entry.
    call_ = {CallState::Dialling, std::string(number), clock_.tick_count()};
    call_start_ = file_time(clock_.utc_now());
    notify(CallEvent::Dialled);
    return 1;
}

int EmulatedPhone::hang_up() {
    if (!in_call()) return 0;
    // Idle is set before listeners hear Ended, so they already see no call in progress.
    call_.state = CallState::Idle;
    if (calls_) calls_->add({call_start_, file_time(clock_.utc_now()), kOutgoing, call_.number});
    notify(CallEvent::Ended);
    return 1;
}

int EmulatedPhone::open_call_log() {
    read_position_ = 0;
    reading_.clear();
    // The reading is cleared first, so a failed open or a missing table leaves nothing to hand
    // out.
    return calls_ && calls_->read_newest_first(reading_, kCallLogLimit) ? 1 : 0;
}

int EmulatedPhone::next_call_log_entry(CallLogEntry& entry) {
    if (read_position_ >= reading_.size()) return kCallLogEnd;
    entry = reading_[read_position_++];
    return kCallLogEntry;
}

void EmulatedPhone::close_call_log() {
    reading_.clear();
    read_position_ = 0;
}

uint32_t EmulatedPhone::call_duration() const {
    return in_call() ? clock_.tick_count() - call_.started : 0;
}

int EmulatedPhone::add_listener(Listener listener) {
    listeners_.emplace_back(next_listener_id_, std::move(listener));
    // Ids start at 1 and are never reused; removing an unknown id does nothing.
    return next_listener_id_++;
}

void EmulatedPhone::remove_listener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void EmulatedPhone::notify(CallEvent event) {
    // A listener may add or remove listeners while it runs: call a copy.
    std::vector<std::pair<int, Listener>> listeners = listeners_;
    // A listener removed during this round still gets this event.
    for (const auto& [id, listener] : listeners) listener(event, call_);
}

void EmulatedPhone::refuse(const char* reason, std::string_view number) {
    if (log_) log_->write(0, "Phone: cannot call \"%s\": %s", printable(number).c_str(), reason);
}

}  // namespace kelvaro::platform
