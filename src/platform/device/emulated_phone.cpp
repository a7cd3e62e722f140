#include "platform/device/emulated_phone.h"

#include <algorithm>

#include "config/log.h"
#include "platform/clock.h"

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
    std::string text(number.substr(0, kMaxNumberLength));
    for (char& c : text) {
        if (c < 0x20 || c > 0x7E) c = '?';
    }
    if (number.size() > kMaxNumberLength) text += "...";
    return text;
}

}  // namespace

bool dialable_number(std::string_view number) {
    return !number.empty() && number.size() <= kMaxNumberLength &&
           std::all_of(number.begin(), number.end(), dial_sign) &&
           std::any_of(number.begin(), number.end(), digit);
}

int EmulatedPhone::make_call(std::string_view number) {
    if (!dialable_number(number)) {
        refuse("not a number", number);
        return 0;
    }
    if (in_call()) {
        refuse("a call is in progress", number);
        return 0;
    }
    call_ = {CallState::Dialling, std::string(number), clock_.tick_count()};
    notify(CallEvent::Dialled);
    return 1;
}

int EmulatedPhone::hang_up() {
    if (!in_call()) return 0;
    call_.state = CallState::Idle;
    notify(CallEvent::Ended);
    return 1;
}

uint32_t EmulatedPhone::call_duration() const {
    return in_call() ? clock_.tick_count() - call_.started : 0;
}

int EmulatedPhone::add_listener(Listener listener) {
    listeners_.emplace_back(next_listener_id_, std::move(listener));
    return next_listener_id_++;
}

void EmulatedPhone::remove_listener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void EmulatedPhone::notify(CallEvent event) {
    // A listener may add or remove listeners while it runs: call a copy.
    std::vector<std::pair<int, Listener>> listeners = listeners_;
    for (const auto& [id, listener] : listeners) listener(event, call_);
}

void EmulatedPhone::refuse(const char* reason, std::string_view number) {
    if (log_) log_->write(0, "Phone: cannot call \"%s\": %s", printable(number).c_str(), reason);
}

}  // namespace kelvaro::platform
