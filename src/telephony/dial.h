#pragma once

#include "config/text_string.h"

namespace kelvaro {

namespace platform {
class Phone;
}  // namespace platform

// Asks the phone to call a number. 1 when the phone took the request; 0 without a phone, for an
// empty number, or when the phone refused it.
int dial_request(platform::Phone* phone, const TextString& number);

}  // namespace kelvaro
