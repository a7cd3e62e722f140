#pragma once

#include <string_view>

namespace kelvaro {

struct ContactRecord;
struct Settings;
struct TemplateEnv;
class Log;

namespace platform {
class Shell;
}  // namespace platform

enum class MessageKind { Sms, Mms, Email };

// What sending a message needs from around it.
struct MessageServices {
    platform::Shell* shell = nullptr;
    Log* log = nullptr;
};

// What became of a message, and what the user is told when it was not started.
enum class SendResult {
    Started,
    Nothing,        // no contact, or an SMS or MMS to a contact without a current phone
    NoAddress,      // an e-mail to a contact without an e-mail address
    BadAddress,     // an e-mail address that is not a plain local@domain
    OptionText,     // a contact's text would begin an argument with "-"
    CannotStart,    // the program could not be started (also logged at level 0)
};

// Starts the program the settings name for this kind of message, with its parameter template
// expanded for the contact (phones beginning with the current one) and split into arguments.
// An e-mail needs no phone but an address, the contact's first, that is a plain local@domain:
// no blanks, control characters, quotes, "?", "&" or "%", one "@" between a local part and a
// domain, no "-" at its start.
SendResult send_message(MessageKind kind, const ContactRecord* contact, const Settings& settings,
                        const TemplateEnv& templates, const MessageServices& services);

// The address can be handed to a mail program (see send_message).
bool plain_email_address(std::string_view address);

}  // namespace kelvaro
