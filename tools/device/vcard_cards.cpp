#include "vcard_cards.h"

#include <string_view>

namespace kelvaro::device {

namespace {

// The line without its line end and trailing blanks, compared without regard to case.
bool line_is(std::string_view line, std::string_view word) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    if (line.size() != word.size()) return false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c != word[i]) return false;
    }
    return true;
}

bool starts_with_agent(std::string_view line) {
    return line.size() >= 5 && line_is(line.substr(0, 5), "AGENT");
}

}  // namespace

bool CardSplitter::read_line() {
    // A line longer than a card may be is cut there; the card it belongs to is refused.
    line_.clear();
    overlong_ = false;
    std::streambuf* in = in_.rdbuf();
    int c = in->sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = in->sbumpc()) {
        if (line_.size() < kMaxCardBytes)
            line_.push_back(static_cast<char>(c));
        else
            overlong_ = true;
    }
    ++line_number_;
    if (line_number_ == 1 && line_.starts_with("\xEF\xBB\xBF")) line_.erase(0, 3);
    // Any run of CRs before the LF is one line end: a file passed through a line-end
    // conversion twice ends its lines in CR CR LF.
    while (!line_.empty() && line_.back() == '\r') line_.pop_back();
    return true;
}

bool CardSplitter::next(CardText& card) {
    card = CardText{};
    // Lines outside any card are skipped.
    while (!pending_) {
        if (!read_line()) return false;
        pending_ = line_is(line_, "BEGIN:VCARD");
    }
    pending_ = false;
    found_card_ = true;
    card.line = line_number_;
    size_t size = 0;
    int depth = 0;
    bool after_agent = false;
    auto append = [&](const std::string& line) {
        size += line.size() + 2;
        if (size > kMaxCardBytes || overlong_) {
            card.too_large = true;
            card.text.clear();
            card.text.shrink_to_fit();
        }
        if (!card.too_large) card.text.append(line).append("\r\n");
    };
    append(line_);
    while (read_line()) {
        if (line_is(line_, "BEGIN:VCARD")) {
            // An agent's card is part of this one; any other BEGIN means this card was cut
            // short and the next one starts.
            if (!after_agent) {
                pending_ = true;
                return true;
            }
            ++depth;
        } else if (line_is(line_, "END:VCARD") && depth-- == 0) {
            append(line_);
            card.complete = true;
            return true;
        }
        append(line_);
        after_agent = starts_with_agent(line_);
    }
    return true;
}

}  // namespace kelvaro::device
