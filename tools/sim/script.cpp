/*
 * Runs a scenario script one line at a time: it cuts off the comment, splits the line into words
 * and sends the first word to the matching Simulator call. Helpers check argument counts, number
 * ranges, UTF-8 and FIELD=VALUE lists, and throw ScriptError on a bad one. run_script catches that
 * error, prints NAME:LINE: reason and stops with 2, and the earlier lines' effects stay. Each
 * command finishes before the next line is read. "choose" rereads the raw line so that a path
 * keeps its inner spaces.
 */
#include "script.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "key_names.h"
#include "hosts/device/emulated_phone.h"
#include "platform/shell.h"
#include "hosts/sim/sim_shell.h"
#include "script_number.h"
#include "simulator.h"

namespace kelvaro {

namespace {

// Carries only the message. It is caught only in run_script, so any failed check ends the whole
// script.
struct ScriptError {
    std::string reason;
};

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// The line up to its comment: a '#' that begins a word outside double quotes. Elsewhere '#' is
// part of the word, as in the number *31# or a template's mask.
std::string without_comment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        // "wait 10 # pause" is cut at the '#', while in "*31#" the '#' follows a '1' and is kept.
        // An unmatched quote leaves the rest of the line quoted, so no later '#' starts a comment.
        if (line[i] == '#' && !quoted && (i == 0 || blank(line[i - 1]))) return line.substr(0, i);
    }
    return line;
}

std::vector<std::string> split_words(const std::string& line) {
    std::istringstream in(without_comment(line));
    std::vector<std::string> words;
    // operator>> splits at any whitespace and ignores quotes, so name="Ann Lee" arrives as two
    // words that assignments joins again.
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

int64_t number(const std::string& word, int64_t lowest, int64_t highest) {
    const std::optional<int64_t> value = script_number(word);
    if (!value) throw ScriptError{"not a number: " + word};
    // Example: with the range 1 to 10000, "0" is out of range, "12x" is not a number, and "0x10"
    // gives 16.
    if (*value < lowest || *value > highest) throw ScriptError{"out of range: " + word};
    return *value;
}

int coordinate(const std::string& word) {
    // Coordinates must fit in 16 signed bits, from -32768 to 32767.
    return static_cast<int>(number(word, -32768, 32767));
}

// The characters of a UTF-8 word, "\\b" standing for backspace; malformed bytes are refused.
std::vector<uint32_t> code_points(const std::string& word) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < word.size();) {
        const auto lead = static_cast<unsigned char>(word[i]);
        // This matches the two characters backslash and 'b' in the script text and gives code 8. A
        // backslash followed by anything else is typed as itself.
        if (lead == '\\' && i + 1 < word.size() && word[i + 1] == 'b') {
            out.push_back(8);
            i += 2;
            continue;
        }
        // Bytes below 0x80 are one unit, 110xxxxx leads two and 1110xxxx leads three. Four-byte
        // leads and stray continuation bytes give 0 and are refused, so nothing above U+FFFF can
        // be typed.
        const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 0;
        if (length == 0 || i + length > word.size()) throw ScriptError{"not UTF-8: " + word};
        uint32_t cp = length == 1 ? lead : lead & (length == 2 ? 0x1F : 0x0F);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(word[i + k]);
            if ((next & 0xC0) != 0x80) throw ScriptError{"not UTF-8: " + word};
            // Example: "é" is 0xC3 0xA9. The lead gives 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 =
            // 233, which is U+00E9.
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

uint32_t milliseconds(const std::string& word) {
    // The upper bound keeps the value inside a signed 32-bit range, so the cast never wraps, and
    // negative waits are refused.
    return static_cast<uint32_t>(number(word, 0, 0x7FFFFFFF));
}

// "edit FIELD=VALUE... save|cancel", "settings KEY=VALUE... ok|cancel|default": a value in double
// quotes may hold spaces. `closings` are the last words allowed.
std::vector<std::string> assignments(const std::vector<std::string>& words,
                                     std::initializer_list<std::string_view> closings) {
    const std::string& command = words[0];
    std::string usage = command + ": expected FIELD=VALUE...";
    // Gives usage such as "edit: expected FIELD=VALUE... save|cancel": a space before the first
    // closing word and '|' before each later one.
    for (std::string_view c : closings)
        usage += (c == *closings.begin() ? " " : "|") + std::string(c);
    // The last word must be one of the closings. "edit save" alone passes and yields an empty
    // list.
    if (words.size() < 2 ||
        std::find(closings.begin(), closings.end(), words.back()) == closings.end())
        throw ScriptError{usage};
    std::vector<std::string> out;
    std::string pending;
    // Stops before the last word, which is the closing word and not an assignment.
    for (size_t i = 1; i + 1 < words.size(); ++i) {
        // Words are joined again with one space, so a run of spaces inside quotes becomes one
        // space. Example: name="Ann and Lee" make `name="Ann Lee"`.
        pending += (pending.empty() ? "" : " ") + words[i];
        const size_t eq = pending.find('=');
        // The first word of each assignment must hold '='. Words that continue a quoted value pass
        // because the '=' is already in pending.
        if (eq == std::string::npos)
            throw ScriptError{command + ": expected FIELD=VALUE: " + pending};
        const size_t quotes = static_cast<size_t>(std::count(pending.begin(), pending.end(), '"'));
        // An odd number of quotes means the value is still open, so the next word is added to it.
        if (quotes % 2) continue;
        if (quotes == 2 && pending[eq + 1] == '"' && pending.back() == '"')
            pending = pending.substr(0, eq + 1) + pending.substr(eq + 2, pending.size() - eq - 3);
        out.push_back(pending);
        pending.clear();
    }
    // Quotes still open when the closing word is reached.
    if (!pending.empty()) throw ScriptError{command + ": unclosed quote: " + pending};
    return out;
}

void expect_words(const std::vector<std::string>& words, size_t lowest, size_t highest) {
    // run_script never passes an empty list, so size() - 1 cannot wrap.
    size_t args = words.size() - 1;
    if (args < lowest || args > highest) {
        throw ScriptError{words[0] + ": expected " + std::to_string(lowest) +
                          (highest != lowest ? " to " + std::to_string(highest) : "") +
                          " arguments, got " + std::to_string(args)};
    }
}

void write_file(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text << '\n';
    // A failure to open or to write shows in the stream state, which is checked once after
    // writing.
    if (!file) throw ScriptError{"cannot write " + path};
}

// The caller as a script names it: a number, "withheld" or "unknown".
std::pair<std::string, platform::CallerIdentity> caller(const std::string& word) {
    if (word == "withheld") return {"", platform::CallerIdentity::Withheld};
    if (word == "unknown") return {"", platform::CallerIdentity::Unknown};
    if (!platform::dialable_number(word)) throw ScriptError{"not a phone number: " + word};
    return {word, platform::CallerIdentity::Number};
}

// "call incoming NUMBER|withheld|unknown [--no-info]", "call info NUMBER|withheld|unknown|fail",
// "call connect", "call end", "call outgoing NUMBER". What the phone refuses (a second call) it
// logs; the script goes on.
void run_call(Simulator& sim, const std::vector<std::string>& w) {
    // A bare "call" gets an empty subcommand and reaches the final error.
    const std::string what = w.size() > 1 ? w[1] : "";
    if (what == "incoming") {
        expect_words(w, 2, 3);
        if (w.size() > 3 && w[3] != "--no-info") throw ScriptError{"call incoming: " + w[3]};
        auto [number, identity] = caller(w[2]);
        // The last argument is true when --no-info is absent, so the caller identity follows at
        // once.
        sim.call_incoming(number, identity, w.size() == 3);
    } else if (what == "info") {
        expect_words(w, 2, 2);
        if (w[2] == "fail") {
            sim.call_info_fails();
        } else {
            auto [number, identity] = caller(w[2]);
            sim.call_info(number, identity);
        }
    } else if (what == "connect" || what == "end") {
        expect_words(w, 1, 1);
        if (what == "connect") sim.call_connect();
        if (what == "end") sim.call_end();
    } else if (what == "outgoing") {
        expect_words(w, 2, 2);
        auto [number, identity] = caller(w[2]);
        // "withheld" and "unknown" parse as callers but cannot be dialled out.
        if (identity != platform::CallerIdentity::Number)
            throw ScriptError{"call outgoing needs a number: " + w[2]};
        sim.call_outgoing(number);
    } else {
        throw ScriptError{"call must be incoming, info, connect, end or outgoing"};
    }
}

// What follows the command word on the line, without the comment and the outer blanks: a path
// keeps its inner blanks as written.
std::string rest_of_line(const std::string& line) {
    const std::string text = without_comment(line);
    const size_t command = text.find_first_not_of(" \t");
    const size_t gap = text.find_first_of(" \t", command);
    const size_t start = text.find_first_not_of(" \t", gap);
    if (start == std::string::npos) return {};
    // Example: "choose  /tmp/my file.txt  # x" gives "/tmp/my file.txt". Inner blanks stay;
    // leading and trailing blanks and the comment go.
    return text.substr(start, text.find_last_not_of(" \t\r") + 1 - start);
}

void run_command(Simulator& sim, const std::vector<std::string>& w, const std::string& line,
                 std::ostream& out) {
    const std::string& command = w[0];
    if (command == "down" || command == "move" || command == "up") {
        expect_words(w, 2, 2);
        int x = coordinate(w[1]), y = coordinate(w[2]);
        if (command == "down") sim.touch_down(x, y);
        if (command == "move") sim.touch_move(x, y);
        if (command == "up") sim.touch_up(x, y);
    } else if (command == "tap") {
        expect_words(w, 2, 3);
        // A tap holds 50 ms unless MS is given.
        sim.tap(coordinate(w[1]), coordinate(w[2]), w.size() > 3 ? milliseconds(w[3]) : 50);
    } else if (command == "drag") {
        expect_words(w, 5, 6);
        // Optional N, from 1 to 10000 moves, 10 when left out.
        int moves = w.size() > 6 ? static_cast<int>(number(w[6], 1, 10000)) : 10;
        sim.drag(coordinate(w[1]), coordinate(w[2]), coordinate(w[3]), coordinate(w[4]),
                 milliseconds(w[5]), moves);
    } else if (command == "key" || command == "keydown" || command == "keyup") {
        expect_words(w, 1, 1);
        const std::optional<uint32_t> key = virtual_key_from_word(w[1]);
        if (!key)
            throw ScriptError{"not a key: " + w[1] + " (a name such as ENTER, a digit, a code)"};
        const uint32_t vk = *key;
        if (command == "key") sim.key(vk);
        if (command == "keydown") sim.key_down(vk);
        if (command == "keyup") sim.key_up(vk);
    } else if (command == "type") {
        expect_words(w, 1, 1);
        // code_points checks the whole word before anything is typed, so bad UTF-8 types no
        // characters at all.
        for (uint32_t code_point : code_points(w[1])) sim.type_character(code_point);
    } else if (command == "wait") {
        expect_words(w, 1, 1);
        sim.wait(milliseconds(w[1]));
    } else if (command == "hangup") {
        expect_words(w, 0, 0);
        sim.hang_up();
    } else if (command == "call") {
        run_call(sim, w);
    } else if (command == "phone-app") {
        expect_words(w, 1, 1);
        if (w[1] != "start" && w[1] != "stop")
            throw ScriptError{"phone-app must be start or stop: " + w[1]};
        sim.phone_app(w[1] == "start");
    } else if (command == "activate" || command == "deactivate") {
        expect_words(w, 0, 0);
        if (command == "activate") sim.activate();
        if (command == "deactivate") sim.deactivate();
    } else if (command == "start") {
        // The words are joined with single spaces. This local line hides the parameter of the same
        // name, and comments were already removed by split_words.
        std::string line;
        for (size_t i = 1; i < w.size(); ++i) line += (i > 1 ? " " : "") + w[i];
        sim.second_start(line);
    } else if (command == "answer") {
        expect_words(w, 1, 1);
        if (w[1] == "yes") {
            sim.answer(platform::kResultYes);
        } else if (w[1] == "no") {
            sim.answer(platform::kResultNo);
        } else if (w[1] == "cancel") {
            sim.answer(platform::kResultCancel);
        } else {
            throw ScriptError{"answer must be yes, no or cancel: " + w[1]};
        }
    } else if (command == "edit") {
        // The closing word decides whether the editor saves (true) or cancels.
        sim.edit(assignments(w, {"save", "cancel"}), w.back() == "save");
    } else if (command == "choose") {
        if (w.size() < 2) throw ScriptError{"choose: expected PATH|cancel"};
        const std::string path = rest_of_line(line);
        // A rest of exactly "cancel" cancels the chooser; any other text is taken as a path.
        sim.choose(path == "cancel" ? std::nullopt : std::optional<std::string>(path));
    } else if (command == "pick") {
        expect_words(w, 1, 1);
        // cancel is passed as 0. Real IDs must be 1 or more, so the two never collide.
        sim.pick(w[1] == "cancel" ? 0 : static_cast<uint32_t>(number(w[1], 1, 0xFFFFFFFF)));
    } else if (command == "phone-type") {
        expect_words(w, 1, 1);
        // A negative button means the word is not one of the accepted types.
        const int button = platform::phone_type_button(w[1]);
        if (button < 0)
            throw ScriptError{"phone-type must be mobile, work, home, other or cancel: " + w[1]};
        sim.phone_type(button);
    } else if (command == "settings") {
        // The closing word goes on as text, and a non-empty returned error becomes a script error.
        const std::string error =
            sim.settings(assignments(w, {"ok", "cancel", "default"}), w.back());
        if (!error.empty()) throw ScriptError{error};
    } else if (command == "screenshot") {
        expect_words(w, 1, 1);
        if (!sim.screenshot(w[1])) throw ScriptError{"cannot write " + w[1]};
    } else if (command == "dump") {
        expect_words(w, 1, 1);
        if (w[1] == "-") {
            // endl flushes, so the dump lands between the report lines in the order the script
            // asked for it.
            out << sim.dump() << std::endl;
        } else {
            write_file(w[1], sim.dump());
        }
    } else {
        throw ScriptError{"unknown command: " + command};
    }
}

}  // namespace

int run_script(Simulator& sim, std::istream& script, const std::string& name, std::ostream& out,
               std::ostream& err) {
    int line_number = 0;
    // Every line is counted, blank and comment lines too, so the reported numbers match the file.
    for (std::string line; std::getline(script, line);) {
        ++line_number;
        std::vector<std::string> words = split_words(line);
        // Blank and comment-only lines do nothing.
        if (words.empty()) continue;
        try {
            run_command(sim, words, line, out);
        } catch (const ScriptError& error) {
            err << name << ':' << line_number << ": " << error.reason << std::endl;
            return 2;
        }
    }
    return 0;
}

}  // namespace kelvaro
