#include "telephony/dial.h"

#include "platform/codepage.h"
#include "platform/phone.h"

namespace kelvaro {

int dial_request(platform::Phone* phone, const platform::CodePage& code_page,
                 const TextString& number) {
    if (!phone || number.empty()) return 0;
    return phone->make_call(code_page.to_utf8(number.view()));
}

}  // namespace kelvaro
