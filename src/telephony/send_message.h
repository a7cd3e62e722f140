#pragma once

namespace kelvaro {

struct ContactRecord;
struct Settings;
struct TemplateEnv;
class Log;

namespace platform {
class CodePage;
class Shell;
}  // namespace platform

enum class MessageKind { Sms, Mms, Email };

// What sending a message needs from around it.
struct MessageServices {
    platform::Shell* shell = nullptr;
    const platform::CodePage* code_page = nullptr;
    Log* log = nullptr;
};

// Starts the program the settings name for this kind of message, with its parameter template
// expanded for the contact (phones beginning with the current one) and split into arguments.
// Nothing without a contact, nor for an SMS or MMS to a contact without a current phone; an
// e-mail needs no phone. A program that cannot be started gets a level-0 log line and nothing
// else. 1 when the program started.
int send_message(MessageKind kind, const ContactRecord* contact, const Settings& settings,
                 const TemplateEnv& templates, const MessageServices& services);

}  // namespace kelvaro
