#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace kelvaro::device {

// One card's text as the file has it, from its BEGIN:VCARD line to its END:VCARD line, each line
// ending in CR LF.
struct CardText {
    std::string text;
    int line = 0;            // where it begins, from 1
    bool complete = false;   // its END:VCARD line was found
    bool too_large = false;  // longer than any card may be; the text was not kept
};

// Finds the cards of a vCard file one after another, reading no more than one card's text at a
// time. Cards are framed by their BEGIN and END lines only; what is between them is the vCard
// library's to read. A card within an AGENT property stays inside its card.
class CardSplitter {
public:
    // A card may hold 1 MB of text and a 10 MB photo in base64, folded.
    static constexpr size_t kMaxCardBytes = 16 << 20;

    explicit CardSplitter(std::istream& in) : in_(in) {}
    // The next card; false at the end of the file.
    bool next(CardText& card);
    // True once a BEGIN:VCARD line was seen: a file without one is not a vCard file.
    bool found_card() const { return found_card_; }

private:
    bool read_line();

    std::istream& in_;
    std::string line_;
    int line_number_ = 0;
    bool overlong_ = false;  // line_ was cut
    bool pending_ = false;   // line_ holds a BEGIN line not yet used
    bool found_card_ = false;
};

}  // namespace kelvaro::device
