/*
 * Opens a contact's postal address in a map program. percent_encoded makes the address safe to
 * place in a command line. open_address takes the address of the requested kind and expands %q in
 * Map_parameters_format with it. It splits the result into arguments and refuses a line where the
 * address would start an option. It then starts the program and reports the result as a
 * SendResult.
 */
#include "telephony/open_address.h"

#include <vector>

#include "config/log.h"
#include "config/settings.h"
#include "contacts/contact_record.h"
#include "contacts/postal_address.h"
#include "contacts/template_arguments.h"
#include "platform/shell.h"

namespace kelvaro {

std::string percent_encoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // These are the URI unreserved characters; every other byte is escaped.
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                           c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            // The high nibble comes first. A space gives "%20"; the UTF-8 bytes C3 A9 give
            // "%C3%A9".
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

SendResult open_address(const ContactRecord* contact, platform::AddressKind kind,
                        const Settings& settings, const MessageServices& services) {
    if (!contact || !services.shell) return SendResult::Nothing;
    std::string query;
    for (const PostalAddress& a : contact->addresses())
        if (a.kind == kind) query = percent_encoded(address_line(a));
    if (query.empty()) return SendResult::NoAddress;

    const std::string_view format = settings.Map_parameters_format.view();
    ExpandedText line;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            line.append_written(format[i]);
        } else if (++i < format.size() && format[i] == 'q') {
            // The address is added as a value, not as written text. This lets the split keep it
            // inside one argument and tell whether it starts an option.
            line.append_value(query);
        }
    }
    const ProgramArguments split = split_arguments(line);
    if (split.option_from_text) {
        if (services.log)
            services.log->write(0,
                                "Not starting the map program: an address begins an "
                                "argument with \"-\"");
        return SendResult::OptionText;
    }
    const TextString& path = settings.Map_application_path;
    if (services.shell->start_program(path.str(), split.words)) return SendResult::Started;
    if (services.log) services.log->write(0, "Can't start the map program \"%s\"", path.c_str());
    return SendResult::CannotStart;
}

}  // namespace kelvaro
