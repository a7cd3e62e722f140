#pragma once

#include <string>
#include <string_view>

#include "platform/contact_store.h"
#include "telephony/send_message.h"

namespace kelvaro {

struct ContactRecord;
struct Settings;

// UTF-8 text as a URI component: every byte but ASCII letters, digits and "-._~" as %HH.
std::string percent_encoded(std::string_view text);

// Shows the contact's address of this kind on a map: starts the program of `Map_application.path`
// with `Map_parameters.format`, where %q is the address percent-encoded (other placeholders give
// nothing). The line is split into arguments as a message program's is, so the address stays
// inside its argument, and a line whose address would begin an argument with "-" is not started.
// NoAddress when the contact has no address of this kind.
SendResult open_address(const ContactRecord* contact, platform::AddressKind kind,
                        const Settings& settings, const MessageServices& services);

}  // namespace kelvaro
