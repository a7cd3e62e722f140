/*
 * Expands a contact template. expand walks the template once, copying its own characters and
 * replacing each %-placeholder with a value from the ContactRecord, within a byte budget of
 * kTemplateMaxLength. %A, %H and %o hand a <…> sub-template to helpers that repeat it for every
 * phone, call record or address. Sections removes optional [ ] stretches whose placeholder gave
 * nothing, and PhoneWalk decides which phone each %p, %P or %t names. When marking is on,
 * ExpandedText keeps a flag for each output byte telling template characters from inserted values,
 * which split_arguments relies on.
 */
#include "contacts/text_template.h"

#include <cstdio>
#include <optional>
#include <string>

#include "config/language.h"
#include "config/time_convert.h"
#include "config/utf8.h"
#include "contacts/contact_record.h"
#include "contacts/history_node.h"
#include "contacts/phone_mask.h"

namespace kelvaro {

namespace {

// Each phone's text inside %A stops before it would pass this many bytes.
constexpr size_t kPieceMaxLength = 254;

std::string_view view_of(const TextString& t) {
    return std::string_view(t.c_str(), t.length());
}

// The part after the last path separator of either kind: a ringtone chosen on this host has
// slashes, one written on the phone backslashes.
std::string_view file_name_of(std::string_view path) {
    // A path with no separator gives an empty name, not the path: \Sounds\ring.wav gives ring.wav,
    // but a bare ring.wav gives nothing.
    size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
}

std::string joined(const TextList& texts) {
    // Line breaks go only between items, so an empty list gives an empty string and the text never
    // ends with a break.
    std::string out;
    bool first = true;
    for (std::string_view text : texts) {
        if (!first) out += '\n';
        out += text;
        first = false;
    }
    return out;
}

// The text between "<" and the next ">" (or the end), and where the template goes on after it.
std::string_view sub_template(std::string_view text, size_t& pos) {
    // pos points just past the '<'. The first '>' ends the sub-template, so sub-templates cannot
    // nest or contain '>'; pos is left just after that '>'.
    size_t close = text.find('>', pos);
    std::string_view sub =
        text.substr(pos, close == std::string_view::npos ? std::string_view::npos : close - pos);
    pos = close == std::string_view::npos ? text.size() : close + 1;
    return sub;
}

// Shared by %A pieces, call pieces and the main template; any letter other than p, P or t gives an
// empty value.
std::string phone_value(char which, const PhoneEntry& phone, const TemplateEnv& env) {
    switch (which) {
        case 'p':
            return std::string(phone.number);
        case 'P':
            // %P passes the number through the environment's phone mask, while %p keeps it as
            // stored.
            return apply_phone_mask(phone.number, env.phone_mask).str();
        case 't':
            return phone_caption(env.language, phone.kind).str();
        default:
            return {};
    }
}

// A phone's text in %A<…>: only %p, %P and %t have values. A piece that does not fit ends it.
ExpandedText phone_piece(std::string_view sub, const PhoneEntry& phone, const TemplateEnv& env) {
    // Template characters are appended as written and placeholder results as values, so the
    // phone's own text never counts as template text.
    ExpandedText out;
    for (size_t i = 0; i < sub.size(); ++i) {
        const bool placeholder = sub[i] == '%';
        // A lone '%' at the end of the sub-template is dropped.
        if (placeholder && ++i == sub.size()) break;
        const std::string piece =
            placeholder ? phone_value(sub[i], phone, env) : std::string(1, sub[i]);
        // Stops at the first character or value that would take the piece past 254 bytes, and
        // everything after it is left out too.
        if (out.text.size() + piece.size() > kPieceMaxLength) break;
        if (placeholder)
            out.append_value(piece);
        else
            out.append_written(piece[0]);
    }
    return out;
}

ExpandedText all_phones(const ContactRecord& r, std::string_view sub, const TemplateEnv& env) {
    ExpandedText out;
    const int32_t count = r.phone_count();
    // A preferred index outside the phone list, such as -1, gives no text at all, even when other
    // phones exist.
    if (r.preferred_phone < 0 || r.preferred_phone >= count) return out;
    out.append(phone_piece(sub, r.phones()[r.preferred_phone], env));
    // The preferred phone comes first, then the others in stored order with line breaks between
    // them: with three phones and preferred 1, the order is 1, 0, 2.
    for (int32_t i = 0; i < count; ++i) {
        if (i == r.preferred_phone) continue;
        out.append_value("\n");
        out.append(phone_piece(sub, r.phones()[i], env));
    }
    if (r.preferred_phone == count - 1) out.append_value("\n");
    return out;
}

// The optional sections of a template: "[" marks how long the output is, "]" ends the section,
// and a placeholder that gives nothing inside one cuts the output back to the mark and drops
// the rest of the section.
struct Sections {
    bool in_section = false;
    // Set after a placeholder came up empty inside a section. Every template character up to the
    // next ']' is then swallowed.
    bool dropping = false;
    // Length of the output when the latest '[' was seen; a second '[' before ']' moves it.
    size_t mark = 0;

    // True when the section rules take this character of the template.
    bool take(char c, const ExpandedText& out) {
        // While dropping, every character is consumed, including '%', so placeholders in the rest
        // of the section are never expanded.
        if (dropping) {
            if (c == ']') dropping = in_section = false;
            return true;
        }
        if (c == '[') {
            in_section = true;
            mark = out.text.size();
            return true;
        }
        if (c == ']') {
            in_section = false;
            return true;
        }
        return false;
    }
    // After a placeholder that added `added` bytes.
    void placed(size_t added, ExpandedText& out) {
        // Outside a section an empty placeholder simply adds nothing. For "[Tel: %p]" with no
        // number, the "Tel: " already written is cut back.
        if (added > 0 || !in_section) return;
        out.resize(mark);
        dropping = true;
    }
};

// The placeholders of every template and address sub-template: %/ a line break, %[ and %]
// brackets.
std::string_view shared_value(char p) {
    // Any other letter gives an empty value, which inside a section drops it like any other empty
    // placeholder.
    switch (p) {
        case '/':
            return "\n";
        case '[':
            // These come out as values, not template characters, so they print brackets without
            // opening or closing a section.
            return "[";
        case ']':
            return "]";
        default:
            return {};
    }
}

// One address's text in %o<…>: %t its kind's caption, %s street, %l locality, %r region, %p
// postal code, %n country, %/ a line break; optional sections as in the template itself. Lines
// lose their trailing blanks and empty lines are left out, so missing parts leave no gap.
ExpandedText address_piece(std::string_view sub, const PostalAddress& a, const TemplateEnv& env) {
    // The sub-template first builds raw output, with sections applied; the pass below then turns
    // it into trimmed lines.
    ExpandedText raw;
    Sections sections;
    for (size_t i = 0; i < sub.size(); ++i) {
        const char c = sub[i];
        if (sections.take(c, raw)) continue;
        if (c != '%') {
            raw.append_written(c);
            continue;
        }
        if (++i == sub.size()) break;
        std::string_view value;
        switch (sub[i]) {
            case 't':
                value = address_caption(env.language, a.kind).view();
                break;
            case 's':
                value = a.part(platform::kAddressStreet);
                break;
            case 'l':
                value = a.part(platform::kAddressLocality);
                break;
            case 'r':
                value = a.part(platform::kAddressRegion);
                break;
            case 'p':
                value = a.part(platform::kAddressPostalCode);
                break;
            case 'n':
                value = a.part(platform::kAddressCountry);
                break;
            default:
                value = shared_value(sub[i]);
                break;
        }
        // An address part may itself hold line breaks, and the pass below splits those like any
        // other line.
        raw.append_value(value);
        sections.placed(value.size(), raw);
    }
    // Lines without trailing blanks, empty ones left out.
    ExpandedText out;
    // The rebuilt text keeps the same marking mode, so each copied byte can keep its flag.
    out.marking = raw.marking;
    // Rebuilds the text line by line, copying each byte's flag; the breaks that join lines are
    // values. For "%s%/%l %p" with only a locality, the empty street line and the trailing space
    // vanish, leaving the locality alone.
    for (size_t start = 0; start < raw.text.size();) {
        size_t end = raw.text.find('\n', start);
        if (end == std::string::npos) end = raw.text.size();
        size_t last = end;
        // Only spaces, tabs and carriage returns at a line's end are trimmed; leading blanks stay.
        while (last > start && (raw.text[last - 1] == ' ' || raw.text[last - 1] == '\t' ||
                                raw.text[last - 1] == '\r'))
            --last;
        if (last > start) {
            if (!out.text.empty()) out.append_value("\n");
            for (size_t k = start; k < last; ++k) {
                if (raw.written[k])
                    out.append_written(raw.text[k]);
                else
                    out.append_value(std::string_view(&raw.text[k], 1));
            }
        }
        start = end + 1;
    }
    return out;
}

// %o<…>: every address as its block of lines, joined by line breaks. The first block begins on
// a line of its own when text stands before it.
ExpandedText all_addresses(const ContactRecord& r, std::string_view sub, const TemplateEnv& env,
                           const std::string& before) {
    ExpandedText out;
    for (const PostalAddress& a : r.addresses()) {
        const ExpandedText block = address_piece(sub, a, env);
        // An address whose block is empty after trimming leaves no line break.
        if (block.text.empty()) continue;
        // before is the main output so far. "Addr: %o<%s>" puts a break after "Addr: " so the
        // first street starts its own line, while at the start of the output or after a break
        // nothing is added.
        if (!out.text.empty() || (!before.empty() && before.back() != '\n')) out.append_value("\n");
        out.append(block);
    }
    return out;
}

// The 32-byte buffer holds two ints in the short formats used below.
std::string two_digits(const char* format, int a, int b) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, a, b);
    return buffer;
}

ExpandedText call_piece(std::string_view sub, const HistoryNode& node, const CallRecord& call,
                        const ContactRecord& r, const TemplateEnv& env) {
    // The call start is converted with the environment's UTC offset in minutes before its day and
    // time are printed.
    const CivilTime start = civil_from_file_time(call.start, env.utc_offset_minutes);
    // The phone the call used, if its index lies within the contact's phones; otherwise %p, %P and
    // %t give nothing.
    const std::optional<PhoneEntry> phone =
        node.phone_index >= 0 && node.phone_index < r.phone_count()
            ? std::optional<PhoneEntry>(r.phones()[node.phone_index])
            : std::nullopt;
    ExpandedText out;
    for (size_t i = 0; i < sub.size(); ++i) {
        if (sub[i] != '%') {
            out.append_written(sub[i]);
            continue;
        }
        // Call sub-templates have no optional sections, and letters other than D, T, l and w fall
        // through to the phone values, so %/ gives nothing here.
        if (++i == sub.size()) break;
        switch (sub[i]) {
            case 'D':
                // Day before month, both padded, so the 5th of March gives 05.03.
                out.append_value(two_digits("%02d.%02d", start.day, start.month));
                break;
            case 'T':
                out.append_value(two_digits("%02d:%02d", start.hour, start.minute));
                break;
            case 'l': {
                // The tick difference divided by 10,000,000 gives whole seconds, and 0 when the
                // end is not after the start. Minutes are not capped at 59: 95 s shows 01:35 and
                // 3725 s shows 62:05.
                const uint64_t seconds =
                    call.end > call.start ? (call.end - call.start) / 10000000 : 0;
                out.append_value(two_digits("%02d:%02d", static_cast<int>(seconds / 60),
                                            static_cast<int>(seconds % 60)));
                break;
            }
            case 'w':
                // Any other call kind prints no mark.
                if (node.call_kind == kCallMissed) out.append_value("*");
                if (node.call_kind == kCallIncoming) out.append_value(">");
                if (node.call_kind == kCallOutgoing) out.append_value("<");
                break;
            default:
                if (phone) out.append_value(phone_value(sub[i], *phone, env));
                break;
        }
    }
    return out;
}

// Without a history in the environment the text is empty.
ExpandedText history_calls(const ContactRecord& r, std::string_view sub, const TemplateEnv& env) {
    ExpandedText out;
    if (!env.history) return out;
    // Keeps only nodes whose contact pointer is this very record. Each call is followed by a line
    // break, so the text ends with one whenever any call is shown.
    for (const HistoryNode* node = env.history->head(); node; node = node->next) {
        if (node->contact != &r) continue;
        for (const CallRecord& call : node->calls) {
            out.append(call_piece(sub, *node, call, r, env));
            out.append_value("\n");
        }
    }
    return out;
}

// The phone placeholders' walk over the contact's phones.
struct PhoneWalk {
    // Index of the phone the next placeholder names. It may lie outside the phone list, and then
    // the placeholder gives an empty value.
    int32_t phone;
    // The phone the walk began with; later steps skip over it.
    int32_t starting;
    bool number_used = false;
    bool caption_used = false;
    bool first_advance = true;

    // The starting phone comes first, then the rest in stored order: starting at 2 walks 2, 0, 1,
    // 3, and starting at 0 walks 0, 1, 2.
    void advance() {
        if (first_advance) {
            phone = starting == 0 ? 1 : 0;
            first_advance = false;
        } else if (++phone == starting) {
            ++phone;
        }
        number_used = caption_used = false;
    }
    // A second %p or %P on the same phone moves on, so "%p %p" shows two different phones.
    void use_number() {
        if (number_used) advance();
        number_used = true;
    }
    // A %t moves on only once both a number and a caption were taken. "%t %p, %t %p" from phone 2
    // gives the caption and number of phone 2, then of phone 0, while "%p %t" stays on one phone.
    void use_caption() {
        if (number_used && caption_used) advance();
        caption_used = true;
    }
};

}  // namespace

const TextString& phone_caption(const Language* language, uint8_t kind) {
    // A null language or an unknown kind gives this shared empty text. Otherwise the result refers
    // into the Language, which must outlive its use.
    static const TextString kNone;
    if (!language) return kNone;
    switch (kind) {
        case kPhoneMobile:
            return language->Phone_mobile;
        case kPhoneBusiness:
            return language->Phone_business;
        case kPhoneHome:
            return language->Phone_home;
        case kPhoneCar:
            return language->Phone_car;
        case kPhoneRadio:
            return language->Phone_radio;
        case kPhoneFax:
            return language->Phone_fax;
        case kPhoneSim:
            return language->Phone_sim;
        case kPhoneCompany:
            return language->Phone_company;
        case kPhoneAssistant:
            return language->Phone_assistant;
        case kPhonePager:
            return language->Phone_pager;
        default:
            return kNone;
    }
}

// Same rules as phone_caption, for the three address kinds.
const TextString& address_caption(const Language* language, uint8_t kind) {
    static const TextString kNone;
    if (!language) return kNone;
    switch (kind) {
        case platform::kAddressHome:
            return language->Address_home;
        case platform::kAddressWork:
            return language->Address_work;
        case platform::kAddressOther:
            return language->Address_other;
        default:
            return kNone;
    }
}

// A template character is flagged true; flags are kept only while marking.
void ExpandedText::append_written(char c) {
    text += c;
    if (marking) written.push_back(true);
}

// Inserted bytes are flagged false, so splitting keeps them literal inside their argument.
void ExpandedText::append_value(std::string_view value) {
    text += value;
    if (marking) written.insert(written.end(), value.size(), false);
}

// Copies the other text's flags as they are, so when this text marks, the other must have been
// built with marking too, or the flags no longer line up with the bytes.
void ExpandedText::append(const ExpandedText& other) {
    text += other.text;
    if (marking) written.insert(written.end(), other.written.begin(), other.written.end());
}

// Cuts text and flags back together so they keep the same length.
void ExpandedText::resize(size_t length) {
    text.resize(length);
    if (marking) written.resize(length);
}

namespace {

ExpandedText expand(const ContactRecord& r, std::string_view text, int start,
                    const TemplateEnv& env, bool marking) {
    ExpandedText out;
    out.marking = marking;
    // Budget in bytes. Each template character costs one and each value its length after cutting;
    // the loop stops once it reaches zero.
    int32_t room = kTemplateMaxLength;
    // kStartPreferred starts the phone walk at the preferred phone; any other start uses the
    // current phone.
    PhoneWalk walk{start == kStartPreferred ? r.preferred_phone : r.current_phone, 0};
    walk.starting = walk.phone;
    size_t next_email = 0, next_category = 0, next_messenger = 0;
    Sections sections;

    auto phone = [&]() -> std::optional<PhoneEntry> {
        if (walk.phone < 0 || walk.phone >= r.phone_count()) return std::nullopt;
        return r.phones()[walk.phone];
    };
    // Each %e, %g or %i takes the next item. Past the end it gives nothing, which drops an
    // enclosing section.
    auto next_of = [](const TextList& list, size_t& counter) {
        size_t i = counter++;
        return i < list.size() ? std::string(list[i]) : std::string();
    };

    size_t pos = 0;
    while (room > 0 && pos < text.size()) {
        const char c = text[pos++];
        // Template characters pass through the section rules first, so a bare '[' or ']' is never
        // printed; %[ and %] print them.
        if (sections.take(c, out)) continue;
        if (c != '%') {
            out.append_written(c);
            --room;
            continue;
        }
        // A lone '%' at the end of the template is dropped.
        if (pos == text.size()) break;
        const char p = text[pos++];
        std::string value;
        ExpandedText sub_value;  // %A and %H: the sub-template's own characters stay marked
        switch (p) {
            case 'f':
                value = r.details.get(kDetailFirstName);
                break;
            case 'm':
                value = r.details.get(kDetailMiddleName);
                break;
            case 'l':
                value = r.details.get(kDetailLastName);
                break;
            case 'F':
                value = r.details.get(kDetailFileAs);
                break;
            case 'x':
                value = r.details.get(kDetailSuffix);
                break;
            case 'n':
                value = r.details.get(kDetailNickname);
                break;
            case 'c':
                value = std::string(r.company());
                break;
            case 'd':
                value = r.details.get(kDetailDepartment);
                break;
            case 'j':
                value = r.details.get(kDetailJobTitle);
                break;
            case 'w':
                value = r.details.get(kDetailWebPage);
                break;
            case 's':
                value = r.details.get(kDetailSpouse);
                break;
            case 'k':
                value = r.details.get(kDetailChildren);
                break;
            case 'a':
                value = r.details.get(kDetailAnniversary);
                break;
            case 'b':
                value = r.details.get(kDetailBirthday);
                break;
            case 'R':
                value = r.ringtone.str();
                break;
            case 'r':
                // %R gives the ringtone as stored; %r gives only its file name.
                value = std::string(file_name_of(view_of(r.ringtone)));
                break;
            case 'z':
                value = r.notes_line.str();
                break;
            case 'p':
            case 'P':
                walk.use_number();
                if (const std::optional<PhoneEntry> e = phone()) value = phone_value(p, *e, env);
                break;
            case 't':
                walk.use_caption();
                if (const std::optional<PhoneEntry> e = phone()) value = phone_value(p, *e, env);
                break;
            case 'e':
                value = next_of(r.emails(), next_email);
                break;
            case 'g':
                value = next_of(r.categories(), next_category);
                break;
            case 'i':
                value = next_of(r.messengers(), next_messenger);
                break;
            case 'E':
                // %E and %G list every item, one per line, without touching the %e and %g
                // counters.
                value = joined(r.emails());
                break;
            case 'G':
                value = joined(r.categories());
                break;
            case 'A':
            case 'H':
            case 'o':
                // Without a '<' right after the letter these give nothing. Otherwise pos moves
                // past the closing '>', and %o also gets the output so far, so its first address
                // can start on a new line.
                if (pos < text.size() && text[pos] == '<') {
                    std::string_view sub = sub_template(text, ++pos);
                    sub_value = p == 'A'   ? all_phones(r, sub, env)
                                : p == 'H' ? history_calls(r, sub, env)
                                           : all_addresses(r, sub, env, out.text);
                }
                break;
            default:
                value = shared_value(p);
                break;
        }
        // A placeholder has either a plain value or a sub-template's text.
        size_t added = 0;
        // A plain value is cut by cut_to_bytes to the remaining room. A sub-template result is cut
        // the same way but through resize, so its flags stay aligned with its bytes.
        if (!value.empty()) {
            const std::string_view cut = cut_to_bytes(value, static_cast<size_t>(room));
            out.append_value(cut);
            added = cut.size();
        } else {
            if (sub_value.text.size() > static_cast<size_t>(room))
                sub_value.resize(cut_to_bytes(sub_value.text, static_cast<size_t>(room)).size());
            out.append(sub_value);
            added = sub_value.text.size();
        }
        // room is charged with the bytes just added; placed may then cut the output back to the
        // section mark.
        room -= static_cast<int32_t>(added);
        sections.placed(added, out);
    }
    return out;
}

}  // namespace

// Keeps the per-byte flags, for output that split_arguments turns into program arguments.
ExpandedText expand_template_marked(const ContactRecord& r, std::string_view text, int start,
                                    const TemplateEnv& env) {
    return expand(r, text, start, env, true);
}

// Same expansion without flags, returned as plain text.
TextString expand_template(const ContactRecord& r, std::string_view text, int start,
                           const TemplateEnv& env) {
    return TextString(std::string_view(expand(r, text, start, env, false).text));
}

}  // namespace kelvaro
