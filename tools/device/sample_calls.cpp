#include "sample_calls.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "hosts/device/contact_fields.h"
#include "sample_dice.h"

namespace kelvaro::device {

namespace {

constexpr uint64_t kSecond = 10000000;  // file-time units
constexpr int32_t kMissed = 0, kIncoming = 1, kOutgoing = 2;

std::string digits_of(std::string_view number) {
    std::string d;
    for (char c : number)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// "ABCDEFGHIJ" as "ABC DEF-GH-IJ" (or with other separators).
std::string grouped(std::string_view n, char space, char dash) {
    if (n.size() != 10) return std::string(n);
    return std::string(n.substr(0, 3)) + space + std::string(n.substr(3, 3)) + dash +
           std::string(n.substr(6, 2)) + dash + std::string(n.substr(8));
}

// The ways the network or the user may spell a stored number: its country prefix or trunk
// digit given or left out, separators or none.
std::vector<std::string> spellings(std::string_view stored) {
    const std::string d = digits_of(stored);
    std::string country, national = d;
    if (!stored.empty() && stored.front() == '+' && d.size() == 11) {
        country = d.substr(0, 1);
        national = d.substr(1);
    } else if (d.size() == 11 && d.front() == '8') {
        country = "7";  // the trunk digit of a number written the local way
        national = d.substr(1);
    }
    std::vector<std::string> out{d};
    if (!country.empty()) {
        out.push_back("+" + country + national);
        out.push_back((country == "7" ? "8" : country) + national);
        out.push_back("+" + country + " (" + national.substr(0, 3) + ") " + national.substr(3));
        out.push_back(national);
        out.push_back(grouped(national, ' ', '-'));
    } else if (d.size() == 7) {
        out.push_back(d.substr(0, 3) + " " + d.substr(3, 2) + " " + d.substr(5));
    }
    return out;
}

// A number of nobody's, as the network gives it.
std::string stranger(Dice& dice) {
    std::string n = dice.chance(60) ? "+79" : "8812";
    while (n.size() < 12) n += static_cast<char>('0' + dice.below(10));
    return n;
}

uint64_t talk_seconds(Dice& dice) {
    if (dice.chance(60)) return 10 + dice.below(110);
    if (dice.chance(75)) return 120 + dice.below(480);
    return 600 + dice.below(1800);
}

}  // namespace

std::vector<platform::CallLogEntry> sample_calls(const std::vector<ContactItem>& contacts,
                                                 int count, uint32_t seed, uint64_t now) {
    std::vector<std::string> known;
    for (const ContactItem& item : contacts)
        for (const auto& [id, text] : item.texts)
            if (is_phone_property(id) && !digits_of(text).empty()) known.push_back(text);
    // Its own stream: the contacts drawn with the same seed stay as they are.
    Dice dice(seed ^ 0x5EEDCA11u);
    const uint64_t span = static_cast<uint64_t>(kSampleCallDays) * 86400;
    std::vector<platform::CallLogEntry> calls;
    while (static_cast<int>(calls.size()) < count) {
        // Who: mostly contacts (a tenth of the numbers take about half of those calls), then
        // numbers of nobody's, then withheld callers.
        const uint32_t who = dice.below(100);
        std::string number;
        bool withheld = false;
        if (who < 78 && !known.empty()) {
            const uint32_t n = static_cast<uint32_t>(known.size());
            const std::string& stored =
                known[dice.chance(50) ? dice.below(std::max(1u, n / 10)) : dice.below(n)];
            const std::vector<std::string> ways = spellings(stored);
            number =
                dice.chance(15) ? stored : ways[dice.below(static_cast<uint32_t>(ways.size()))];
        } else if (who < 92) {
            number = stranger(dice);
        } else {
            withheld = true;
        }
        const uint32_t k = dice.below(100);
        int32_t kind = kOutgoing;
        if (withheld)
            kind = k < 50 ? kMissed : kIncoming;
        else if (k < 18)
            kind = kMissed;
        else if (k < 58)
            kind = kIncoming;
        // A run: the same caller again within minutes; missed calls are often called back.
        const int run = dice.chance(12) ? 2 + static_cast<int>(dice.below(3)) : 1;
        uint64_t start = now - span * kSecond + dice.below(static_cast<uint32_t>(span)) * kSecond;
        for (int i = 0; i < run && static_cast<int>(calls.size()) < count; ++i) {
            int32_t this_kind = kind;
            if (i == run - 1 && run > 1 && kind == kMissed && !withheld && dice.chance(50))
                this_kind = kOutgoing;
            const uint64_t length = this_kind == kMissed ? 5 + dice.below(25) : talk_seconds(dice);
            const uint64_t end = std::min(now, start + length * kSecond);
            calls.push_back({std::min(start, end), end, this_kind, withheld ? "" : number});
            start = end + (60 + dice.below(540)) * kSecond;
        }
    }
    std::stable_sort(calls.begin(), calls.end(),
                     [](const auto& a, const auto& b) { return a.start < b.start; });
    return calls;
}

}  // namespace kelvaro::device
