/*
 * Starts the external program that sends an SMS, MMS or e-mail to a contact. The program's path
 * and parameter template come from the settings for the message kind. The template is expanded for
 * the contact and split into arguments. A checked e-mail address, a current phone for SMS and MMS,
 * and arguments that no contact text starts with "-" must all hold first. Each refusal or failure
 * comes back as its own SendResult.
 */
#include "telephony/send_message.h"

#include <string>
#include <vector>

#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_record.h"
#include "contacts/template_arguments.h"
#include "platform/shell.h"

namespace kelvaro {

namespace {

// The path and parameters are references into the Settings passed to program_for, so a
// MessageProgram is only usable while those settings live.
struct MessageProgram {
    const char* name;
    const TextString& path;
    const TextString& parameters;
};

// Any kind other than Sms or Mms, including an out-of-range value, falls to the e-mail program
// through the default label.
MessageProgram program_for(MessageKind kind, const Settings& s) {
    switch (kind) {
        case MessageKind::Sms:
            return {"SMS", s.Send_SMS_application_path, s.Sens_SMS_parameters_format};
        case MessageKind::Mms:
            return {"MMS", s.Send_MMS_application_path, s.Sens_MMS_parameters_format};
        case MessageKind::Email:
        default:
            return {"e-mail", s.Send_EMAIL_application_path, s.Sens_EMAIL_parameters_format};
    }
}

}  // namespace

bool plain_email_address(std::string_view address) {
    // The first '@' must have text on both sides and no second '@' after it. For example, "a@b"
    // passes, while "@b", "a@" and "a@@b" fail.
    const size_t at = address.find('@');
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size() ||
        address.find('@', at + 1) != std::string_view::npos || address.front() == '-')
        return false;
    // Only ASCII bytes are screened, so UTF-8 letters (bytes 0x80 and up) pass. "a b@c" fails on
    // the space, and "a?x@c" fails on the '?'.
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
        if (std::string_view("?&%\"'`").find(c) != std::string_view::npos) return false;
    }
    return true;
}

SendResult send_message(MessageKind kind, const ContactRecord* contact, const Settings& settings,
                        const TemplateEnv& templates, const MessageServices& services) {
    // A missing shell is treated like a missing contact, so nothing is started and nothing is
    // logged.
    if (!contact || !services.shell) return SendResult::Nothing;
    if (kind != MessageKind::Email && !contact->has_current_phone()) return SendResult::Nothing;
    if (kind == MessageKind::Email) {
        // Only the first address is checked and used. Later addresses are ignored even when the
        // first one is rejected.
        const TextList addresses = contact->emails();
        if (addresses.empty()) return SendResult::NoAddress;
        if (!plain_email_address(addresses[0])) return SendResult::BadAddress;
    }
    const MessageProgram program = program_for(kind, settings);
    const ExpandedText line =
        expand_template_marked(*contact, program.parameters.view(), kStartCurrent, templates);
    const ProgramArguments split = split_arguments(line);
    // Refusing here keeps contact-supplied text from being read as a command-line option by the
    // started program.
    if (split.option_from_text) {
        if (services.log)
            services.log->write(0, "Not starting the %s program: a contact's text begins an "
                                   "argument with \"-\"",
                                program.name);
        return SendResult::OptionText;
    }
    if (services.shell->start_program(program.path.str(), split.words))
        return SendResult::Started;
    if (services.log)
        services.log->write(0, "Can't start the %s program \"%s\"", program.name,
                            program.path.c_str());
    return SendResult::CannotStart;
}

}  // namespace kelvaro
