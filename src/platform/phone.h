#pragma once

#include <string_view>

namespace kelvaro::platform {

// The phone side of the device: calls placed for the program. The cellular line, call events
// and call log arrive here as the telephony grows.
class Phone {
public:
    virtual ~Phone() = default;

    // Asks the phone to call this number (UTF-8, as the user would dial it). The phone's own
    // call screen takes over from there; 1 when the phone accepted the request.
    virtual int make_call(std::string_view number) = 0;
};

}  // namespace kelvaro::platform
