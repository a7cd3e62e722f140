#include "telephony/send_message.h"

#include <string>
#include <vector>

#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_record.h"
#include "contacts/template_arguments.h"
#include "platform/codepage.h"
#include "platform/shell.h"

namespace kelvaro {

namespace {

struct MessageProgram {
    const char* name;
    const TextString& path;
    const TextString& parameters;
};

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

int send_message(MessageKind kind, const ContactRecord* contact, const Settings& settings,
                 const TemplateEnv& templates, const MessageServices& services) {
    if (!contact || !services.shell || !services.code_page) return 0;
    if (kind != MessageKind::Email && !contact->has_current_phone()) return 0;
    const MessageProgram program = program_for(kind, settings);
    const ExpandedText line =
        expand_template_marked(*contact, program.parameters.view(), kStartCurrent, templates);
    std::vector<std::string> arguments;
    for (const std::string& argument : split_arguments(line))
        arguments.push_back(services.code_page->to_utf8(argument));
    const int started =
        services.shell->start_program(services.code_page->to_utf8(program.path.view()), arguments);
    if (!started && services.log)
        services.log->write(0, "Can't start the %s program \"%s\"", program.name,
                            program.path.c_str());
    return started;
}

}  // namespace kelvaro
