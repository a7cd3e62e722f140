/*
 * Rewrites one vCard's text so that every property value reaches the vCard library as UTF-8.
 * prepare_card_text returns early for text that is already valid UTF-8 and never mentions
 * quoted-printable. Otherwise properties_of splits the text into Property records, joining
 * quoted-printable soft breaks and keeping folded continuation lines as separate entries. A
 * quoted-printable value either gains a CHARSET parameter naming the fallback or is left as it is.
 * Raw 8-bit lines are converted with GLib's g_convert and lose their CHARSET parameter. The card
 * is then rebuilt with CRLF line ends.
 */
#include "vcard_charset.h"

#include <glib.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "config/utf8.h"

namespace kelvaro::device {

namespace {

// Upper-cases ASCII letters only; bytes at or above 0x80 pass through unchanged, so multibyte
// UTF-8 stays intact.
std::string upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

// Whether the text holds the word (upper case ASCII) in any letter case, without a copy of a
// card that may carry a photo.
bool contains_word(std::string_view text, std::string_view word) {
    // Only the text side is case-folded, so `word` must already be upper case: searching for
    // "QUOTED-PRINTABLE" matches "quoted-printable", but a lower-case word would never match
    // anything.
    const auto same = [](char c, char w) { return (c >= 'a' && c <= 'z' ? c - 32 : c) == w; };
    return std::search(text.begin(), text.end(), word.begin(), word.end(), same) != text.end();
}

bool has_8bit(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// `text` converted from `charset` to UTF-8; false when it is not text in that charset.
bool convert(std::string_view text, const std::string& charset, std::string& out) {
    // `written` receives the output length, so the copy does not stop at a NUL byte; an unknown
    // charset or bytes that are invalid in it make g_convert return null, and the result is false.
    gsize written = 0;
    gchar* converted = g_convert(text.data(), static_cast<gssize>(text.size()), "UTF-8",
                                 charset.c_str(), nullptr, &written, nullptr);
    if (!converted) return false;
    out.assign(converted, written);
    g_free(converted);
    return true;
}

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Decodes "=XY" escapes only when they have two hex digits; any other '=' is kept as a literal,
// e.g. "=G1" stays as it is. The result is used only to test whether the decoded bytes are UTF-8;
// the value itself is not rewritten with it.
std::string unquoted_printable(std::string_view value) {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '=' && i + 2 < value.size() && hex(value[i + 1]) >= 0 &&
            hex(value[i + 2]) >= 0) {
            out += static_cast<char>(hex(value[i + 1]) * 16 + hex(value[i + 2]));
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// One property: its first line split at the first ':' outside double quotes, and the lines
// that continue it.
struct Property {
    std::string header;               // group, name and parameters
    bool has_value = false;           // the first line has a ':'
    std::vector<std::string> params;  // upper case, "NAME=VALUE" or a bare 2.1 word
    std::vector<std::string> value;   // the value's lines (folded lines keep their blank)
    bool quoted_printable = false;
    std::string charset;  // as named, upper case; empty when none

    // Each '"' toggles the quoted state, so a ':' inside a quoted parameter does not end the
    // header. A line without any ':' becomes the whole header, and its value's first line is
    // empty.
    void read_header(std::string_view line) {
        bool quoted = false;
        size_t colon = std::string_view::npos;
        for (size_t i = 0; i < line.size() && colon == std::string_view::npos; ++i) {
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == ':' && !quoted) colon = i;
        }
        has_value = colon != std::string_view::npos;
        header = line.substr(0, colon);
        // The value always gets a first entry, even an empty one, because properties_of appends to
        // value.back().
        value.emplace_back(has_value ? line.substr(colon + 1) : std::string_view());
        std::string_view rest = header;
        bool first = true;
        while (!rest.empty()) {
            const size_t semi = rest.find(';');
            const std::string part = upper(rest.substr(0, semi));
            // The first part is the group and name (e.g. "item1.TEL"), not a parameter, so it is
            // skipped.
            if (!first) params.push_back(part);
            first = false;
            rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        }
        // Both the bare 2.1 word and the ENCODING= form mark quoted-printable; when several
        // CHARSET= parameters appear, the last one wins.
        for (const std::string& p : params) {
            if (p == "QUOTED-PRINTABLE" || p == "ENCODING=QUOTED-PRINTABLE")
                quoted_printable = true;
            if (p.starts_with("CHARSET=")) charset = p.substr(8);
        }
    }

    // The header without its CHARSET parameter.
    std::string header_without_charset() const {
        std::string out;
        std::string_view rest = header;
        bool first = true;
        while (true) {
            const size_t semi = rest.find(';');
            const std::string_view part = rest.substr(0, semi);
            // The first part is always kept; each later part whose upper-cased text starts with
            // CHARSET= is dropped, and kept parts keep their letter case, e.g.
            // "NOTE;charset=koi8-r;X-A" becomes "NOTE;X-A".
            if (first || !upper(part).starts_with("CHARSET=")) {
                if (!first) out += ';';
                out += part;
            }
            first = false;
            if (semi == std::string_view::npos) break;
            rest = rest.substr(semi + 1);
        }
        return out;
    }
};

// A quoted-printable line ending in '=' is a soft break: the '=' is removed and the next line is
// joined to it, whatever that next line starts with. Otherwise, a line starting with a space or
// tab adds a value entry to the previous property, and any other line, even an empty one, starts a
// new property.
std::vector<Property> properties_of(std::string_view text) {
    std::vector<Property> out;
    bool soft_break = false;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (soft_break) {
            out.back().value.back().pop_back();  // the '='
            out.back().value.back() += line;
        } else if (!out.empty() && !line.empty() && (line[0] == ' ' || line[0] == '\t')) {
            out.back().value.emplace_back(line);
        } else {
            out.emplace_back().read_header(line);
        }
        const std::string& last = out.back().value.back();
        // The flag is read from the value line just extended, so a joined line that itself ends in
        // '=' carries the join on to the following line.
        soft_break = out.back().quoted_printable && !last.empty() && last.back() == '=';
    }
    return out;
}

}  // namespace

// Probes the charset by converting a single "a"; an empty name is refused without calling GLib.
bool known_charset(const std::string& name) {
    std::string out;
    return !name.empty() && convert("a", name, out);
}

bool prepare_card_text(std::string& text, const std::string& fallback) {
    // Because the word test is loose, a card that merely mentions the word in some value is still
    // rebuilt property by property. Such a card's values are then left as they are.
    if (valid_utf8(text) && !contains_word(text, "QUOTED-PRINTABLE")) return false;
    bool decoded = false;
    std::string out;
    for (const Property& p : properties_of(text)) {
        std::string header = p.header;
        std::vector<std::string> value = p.value;
        std::string all;
        for (const std::string& v : value) all += v;
        // A quoted-printable value that names no charset and decodes to bytes that are not UTF-8
        // only gets ";CHARSET=" plus the fallback added to its header. Its escaped text is left
        // for the library to decode.
        if (p.quoted_printable) {
            // The library converts quoted-printable text from the charset it names.
            if (p.charset.empty() && !valid_utf8(unquoted_printable(all))) {
                header += ";CHARSET=" + fallback;
                decoded = true;
            }
        } else if (has_8bit(all) && (p.charset.empty() ? !valid_utf8(all) : p.charset != "UTF-8")) {
            const std::string& from = p.charset.empty() ? fallback : p.charset;
            std::vector<std::string> converted(value.size());
            bool ok = true;
            // Each value line is converted separately. If any line fails, the whole property is
            // written back as it was, CHARSET parameter included.
            for (size_t i = 0; i < value.size() && ok; ++i)
                ok = convert(value[i], from, converted[i]);
            if (ok) {
                value = std::move(converted);
                header = p.header_without_charset();
                // Only a value taken as the fallback counts as decoded; a conversion from a
                // charset the card names itself does not make the function return true.
                decoded = decoded || p.charset.empty();
            }
        }
        out += header;
        if (p.has_value) out += ':';
        // Every line, including continuation lines with their leading blank, ends in CRLF; a
        // header that had no ':' is written back without one.
        for (const std::string& v : value) out += v + "\r\n";
    }
    text = std::move(out);
    return decoded;
}

}  // namespace kelvaro::device
