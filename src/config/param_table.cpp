#include "config/param_table.h"

#include <cstdio>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "config/file_text.h"
#include "config/utf8.h"

namespace kelvaro {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// One piece of a line: up to and including its line feed, at most ParamTable::kLinePiece
// characters. A 0 character does not end the line. False at the end of the text.
bool next_piece(std::string_view text, size_t& pos, std::string_view& piece, size_t& characters) {
    const size_t start = pos;
    characters = 0;
    while (pos < text.size() && characters < ParamTable::kLinePiece) {
        const bool line_feed = text[pos] == '\n';
        next_character(text, pos);
        ++characters;
        if (line_feed) break;
    }
    piece = text.substr(start, pos - start);
    return !piece.empty();
}

std::vector<std::string_view> split_parts(std::string_view text, size_t wanted) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (parts.size() < wanted) {
        size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    // Fewer parts than wanted: the last one stands for those that follow.
    while (parts.size() < wanted) parts.push_back(parts.back());
    return parts;
}

template <typename T>
bool holds(const ParamDestination& d) {
    return std::holds_alternative<T*>(d) && std::get<T*>(d);
}

bool fits(ValueKind kind, const ParamDestination& d) {
    if (is_text_kind(kind)) return holds<TextString>(d);
    switch (kind) {
        case ValueKind::GradientColour:
        case ValueKind::Colour:
        case ValueKind::Unsigned:
            return holds<uint32_t>(d);
        case ValueKind::Rectangle:
            return holds<Rect>(d);
        case ValueKind::Byte:
            return holds<uint8_t>(d);
        case ValueKind::Integer:
            return holds<int32_t>(d);
        default:
            return false;
    }
}

// Where the comment of a value text starts; npos without one. With doubled hash signs "##"
// stands for a "#" of the value and only a single "#" starts a comment.
size_t comment_start(std::string_view text, bool doubled_hash) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '#') continue;
        if (doubled_hash && i + 1 < text.size() && text[i + 1] == '#') {
            ++i;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

// The text of the value a line's text after "=" holds, as written: up to a comment, trimmed. A
// text is kept up to its first 0 byte, so a value ends there like at a comment: the blanks
// before it are trimmed, or a rewrite would drop them and read a different value.
std::string_view written_value(std::string_view text, bool doubled_hash) {
    text = text.substr(0, comment_start(text, doubled_hash));
    return trim_blanks(text.substr(0, text.find('\0')));
}

// The value itself: written_value with each "##" made one "#" when hash signs are doubled.
std::string value_of(std::string_view text, bool doubled_hash) {
    std::string value(written_value(text, doubled_hash));
    if (!doubled_hash) return value;
    std::string single;
    for (size_t i = 0; i < value.size(); ++i) {
        single += value[i];
        if (value[i] == '#' && i + 1 < value.size() && value[i + 1] == '#') ++i;
    }
    return single;
}

// A text as a value: "#" doubled when hash signs are.
std::string doubled(std::string text, bool doubled_hash) {
    if (!doubled_hash || text.find('#') == std::string::npos) return text;
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '#') out += '#';
    }
    return out;
}

uint32_t low_byte(int32_t v) {
    return static_cast<uint32_t>(v) & 0xFFu;
}

}  // namespace

std::string_view trim_blanks(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

bool is_text_kind(ValueKind kind) {
    switch (kind) {
        case ValueKind::Text:
        case ValueKind::FontFile:
        case ValueKind::PictureFile:
        case ValueKind::SkinFile:
        case ValueKind::BackgroundRef:
        case ValueKind::FullScreenPicture:
            return true;
        default:
            return false;
    }
}

void ParamTable::allocate(int32_t capacity) {
    capacity_ = capacity < 0 ? 0 : capacity;
    entries_.reserve(static_cast<size_t>(capacity_));
}

int ParamTable::add(const char* name, ValueKind kind, ParamDestination destination) {
    if (!fits(kind, destination) || count() >= capacity_) return 0;
    ParamEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.destination = destination;
    entries_.push_back(std::move(entry));
    return 1;
}

void ParamTable::release() {
    entries_.clear();
    entries_.shrink_to_fit();
    capacity_ = 0;
}

int32_t ParamTable::evaluate(std::string_view text) const {
    // Unsigned arithmetic gives the 32-bit wrap-around without undefined behaviour.
    uint32_t accumulator = 0;
    char pending = '+';
    bool have_operator = true, have_operand = false;
    uint32_t operand = 0;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (c == '+' || c == '-' || c == '*' || c == '/') {
            pending = c;
            have_operator = true;
            ++i;
        } else if (c >= '0' && c <= '9') {
            operand = 0;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9')
                operand = operand * 10u + static_cast<uint32_t>(text[i++] - '0');
            have_operand = true;
        } else if (c == 'w' || c == 'h' || c == 'W' || c == 'H') {
            int32_t size = c == 'w' ? w : c == 'h' ? h : c == 'W' ? W : H;
            operand = static_cast<uint32_t>(size);
            have_operand = true;
            ++i;
        } else {
            ++i;
        }
        if (have_operator && have_operand) {
            switch (pending) {
                case '+':
                    accumulator += operand;
                    break;
                case '-':
                    accumulator -= operand;
                    break;
                case '*':
                    accumulator *= operand;
                    break;
                case '/': {
                    auto a = static_cast<int32_t>(accumulator);
                    auto b = static_cast<int32_t>(operand);
                    // Division by zero keeps the accumulator; INT32_MIN / -1 wraps to itself.
                    if (b == -1)
                        accumulator = 0u - accumulator;
                    else if (b != 0)
                        accumulator = static_cast<uint32_t>(a / b);
                    break;
                }
            }
            have_operator = have_operand = false;
        }
    }
    return static_cast<int32_t>(accumulator);
}

void ParamTable::convert(ParamEntry& entry, std::string_view value) const {
    switch (entry.kind) {
        case ValueKind::Text:
        case ValueKind::FontFile:
        case ValueKind::PictureFile:
        case ValueKind::SkinFile:
        case ValueKind::BackgroundRef:
        case ValueKind::FullScreenPicture:
            *std::get<TextString*>(entry.destination) = value;
            break;
        case ValueKind::GradientColour:
        case ValueKind::Colour: {
            auto parts = split_parts(value, 3);
            *std::get<uint32_t*>(entry.destination) = low_byte(evaluate(parts[0])) |
                                                      low_byte(evaluate(parts[1])) << 8 |
                                                      low_byte(evaluate(parts[2])) << 16;
            break;
        }
        case ValueKind::Rectangle: {
            auto parts = split_parts(value, 4);
            int32_t a = evaluate(parts[0]), b = evaluate(parts[1]);
            int32_t c = evaluate(parts[2]), d = evaluate(parts[3]);
            Rect& r = *std::get<Rect*>(entry.destination);
            r.left = a;
            r.top = b;
            if (!value.empty() && value.back() == '!') {
                r.right =
                    static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(c) - 1u);
                r.bottom =
                    static_cast<int32_t>(static_cast<uint32_t>(b) + static_cast<uint32_t>(d) - 1u);
            } else {
                r.right = c;
                r.bottom = d;
            }
            break;
        }
        case ValueKind::Byte:
            *std::get<uint8_t*>(entry.destination) =
                static_cast<uint8_t>(low_byte(evaluate(value)));
            break;
        case ValueKind::Integer:
            *std::get<int32_t*>(entry.destination) = evaluate(value);
            break;
        case ValueKind::Unsigned:
            *std::get<uint32_t*>(entry.destination) = static_cast<uint32_t>(evaluate(value));
            break;
    }
}

int ParamTable::read(const std::string& path, int which) {
    std::string text;
    if (!read_file_text(path, code_page, text)) return kReadNoFile;
    for (auto& e : entries_) e.found = false;

    // A skin table has about a thousand keys and its file as many lines: the entries are found by
    // their folded names, each name's entries in table order (the first one not yet read takes a
    // line).
    std::unordered_map<std::string, std::vector<ParamEntry*>> by_name;
    if (which == kAllEntries) {
        by_name.reserve(entries_.size());
        for (auto& e : entries_) by_name[text_equal_key(e.name.view())].push_back(&e);
    }

    std::string_view line;
    size_t pos = 0, characters = 0;
    while (next_piece(text, pos, line, characters)) {
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = trim_blanks(line.substr(0, eq));

        ParamEntry* entry = nullptr;
        if (which == kAllEntries) {
            const auto named = by_name.find(text_equal_key(key));
            if (named != by_name.end())
                for (ParamEntry* e : named->second)
                    if (!e->found) {
                        entry = e;
                        break;
                    }
        } else if (which >= 0 && which < count()) {
            ParamEntry& e = entries_[static_cast<size_t>(which)];
            if (!e.found && text_equal(e.name.view(), key)) entry = &e;
        }
        if (!entry) continue;

        convert(*entry, value_of(line.substr(eq + 1), doubled_hash));
        entry->found = true;
        if (which != kAllEntries) break;
    }

    for (const auto& e : entries_)
        if (!e.found) return kReadMissingKeys;
    return kReadOk;
}

bool ParamTable::reads_as_current(const ParamEntry& entry, std::string_view text) const {
    return std::visit(
        [&](auto destination) {
            using Pointer = decltype(destination);
            if constexpr (std::is_same_v<Pointer, std::monostate> ||
                          std::is_same_v<Pointer, TextString*>) {
                return false;
            } else {
                auto value = *destination;
                ParamEntry probe;
                probe.kind = entry.kind;
                probe.destination = &value;
                convert(probe, text);
                return value == *destination;
            }
        },
        entry.destination);
}

std::string ParamTable::value_text(const ParamEntry& entry) const {
    char buffer[64];
    switch (entry.kind) {
        case ValueKind::Text:
        case ValueKind::FontFile:
        case ValueKind::PictureFile:
        case ValueKind::SkinFile:
        case ValueKind::BackgroundRef:
        case ValueKind::FullScreenPicture: {
            // A line break cannot be stored in a value: it would end the line and turn the rest
            // of the text into lines of its own (even keys). Multi-line edits write a space for
            // each character of a break; a lone carriage return ends no line and is kept.
            std::string text = std::get<TextString*>(entry.destination)->str();
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n') text[i] = ' ';
                if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    text[i] = text[i + 1] = ' ';
            }
            return text;
        }
        case ValueKind::GradientColour:
        case ValueKind::Colour: {
            uint32_t c = *std::get<uint32_t*>(entry.destination);
            std::snprintf(buffer, sizeof buffer, "%u,%u,%u", c & 0xFF, (c >> 8) & 0xFF,
                          (c >> 16) & 0xFF);
            return buffer;
        }
        case ValueKind::Rectangle: {
            const Rect& r = *std::get<Rect*>(entry.destination);
            // Written the way the phone's 32-bit unsigned longs print.
            std::snprintf(buffer, sizeof buffer, "%u,%u,%u,%u", static_cast<uint32_t>(r.left),
                          static_cast<uint32_t>(r.top), static_cast<uint32_t>(r.right),
                          static_cast<uint32_t>(r.bottom));
            return buffer;
        }
        case ValueKind::Byte:
            std::snprintf(
                buffer, sizeof buffer, "%i",
                static_cast<int>(static_cast<int8_t>(*std::get<uint8_t*>(entry.destination))));
            return buffer;
        case ValueKind::Integer:
            std::snprintf(buffer, sizeof buffer, "%i", *std::get<int32_t*>(entry.destination));
            return buffer;
        case ValueKind::Unsigned:
            std::snprintf(buffer, sizeof buffer, "%u", *std::get<uint32_t*>(entry.destination));
            return buffer;
    }
    return {};
}

int ParamTable::write(const std::string& path) {
    std::string text;
    if (!read_file_text(path, code_page, text)) return kWriteFailed;
    for (auto& e : entries_) e.found = false;

    std::string out;
    bool at_line_start = true;
    auto emit = [&](std::string_view piece) {
        if (piece.empty()) return;
        out.append(piece);
        at_line_start = piece.back() == '\n';
    };

    // The reader cuts a long line into pieces of kLinePiece characters and takes each piece as a
    // line of its own. A piece that goes out unchanged keeps its place; one that changes length
    // ends its line, so the pieces after it are cut where they were before and read alike.
    std::string line_out;
    std::string_view piece;
    size_t pos = 0, characters = 0;
    while (next_piece(text, pos, piece, characters)) {
        const bool line_goes_on = characters == kLinePiece && piece.back() != '\n';
        std::string_view line(piece);
        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            emit(piece);
            continue;
        }
        std::string_view key = trim_blanks(line.substr(0, eq));
        std::string_view old_value = line.substr(eq + 1);
        std::string_view comment;
        bool matched = false;
        for (auto& e : entries_) {
            if (!text_equal(e.name.view(), key)) continue;
            e.found = true;
            matched = true;
            line_out.assign(key);
            line_out += '=';
            // A value the file's own text still gives keeps that text, so an expression such as
            // h/8 goes on following the drawing area instead of becoming today's number.
            if (!is_text_kind(e.kind) && reads_as_current(e, value_of(old_value, doubled_hash)))
                line_out += written_value(old_value, doubled_hash);
            else
                line_out += doubled(value_text(e), doubled_hash);
            size_t hash = comment_start(old_value, doubled_hash);
            comment = hash != std::string_view::npos ? old_value.substr(hash) : "\n";
        }
        if (!matched) {
            line_out.assign(key);
            line_out += '=';
            line_out.append(old_value);
        } else if (comment.front() == '#' && character_count(line_out) + character_count(comment) +
                                                     (comment.back() == '\n' ? 0 : 1) >
                                                 kLinePiece) {
            // A longer value would push the end of the comment into a piece of its own, where
            // it would read as a line: the comment gets a line of its own instead.
            line_out += '\n';
            line_out.append(comment);
        } else {
            if (comment.front() == '#') line_out += ' ';
            line_out.append(comment);
        }
        if (line_goes_on && line_out != piece && line_out.back() != '\n') line_out += '\n';
        emit(line_out);
    }
    // A last line without its line feed would swallow the first appended key.
    if (!at_line_start) emit("\n");
    for (const auto& e : entries_) {
        if (e.found) continue;
        emit(e.name.str() + "=" + doubled(value_text(e), doubled_hash) + "\n");
    }
    // Only a complete file replaces the original; a full disk leaves the original as it was.
    if (!replace_file_text(path, out, code_page)) return kWriteFailed;
    return kWriteOk;
}

}  // namespace kelvaro
