/*
 * Hands a non-empty number to the phone and returns its answer, else 0.
 */
#include "telephony/dial.h"

#include "platform/phone.h"

namespace kelvaro {

int dial_request(platform::Phone* phone, const TextString& number) {
    if (!phone || number.empty()) return 0;
    return phone->make_call(number.str());
}

}  // namespace kelvaro
