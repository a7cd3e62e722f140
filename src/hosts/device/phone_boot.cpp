/*
 * Boots the phone from its startup folder: boot_phone lists the folder, sorts the entries and
 * starts each in turn, collecting one report line apiece. start_shortcut reads a small file, takes
 * its command through shortcut_command's LENGTH#COMMAND framing, splits it into words and starts
 * the first word as a program with the rest as arguments, returning the first reason it stopped.
 */
#include "hosts/device/phone_boot.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "config/command_line_split.h"
#include "hosts/device/program_start.h"

namespace kelvaro::device {

namespace fs = std::filesystem;

namespace {

// A shortcut is a few hundred bytes; anything much larger is no shortcut.
constexpr uintmax_t kLargestShortcut = 64 * 1024;

// Why a shortcut's program cannot start; empty when it started.
std::string start_shortcut(const fs::path& shortcut) {
    std::error_code error;
    if (!fs::is_regular_file(shortcut, error)) return "not a file";
    const uintmax_t size = fs::file_size(shortcut, error);
    if (error) return "cannot be read";
    // The size is checked before reading, so a large file is never read whole.
    if (size > kLargestShortcut) return "too large for a shortcut";
    std::ifstream in(shortcut, std::ios::binary);
    if (!in) return "cannot be read";
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // Reaching the end is expected; only a failed read counts.
    if (in.bad()) return "cannot be read";
    std::string command;
    if (!shortcut_command(text, command)) return "not a shortcut (no \"LENGTH#\" at its start)";
    // The whole command is the shortcut's own text: its spaces and quotes all act, as those a
    // template writes itself.
    std::vector<std::string> words = split_command_line(command, nullptr);
    if (words.empty() || words.front().empty()) return "no program in its command";
    const std::string program = words.front();
    words.erase(words.begin());
    if (!program_path_allowed(program))
        return "\"" + program + "\" is neither an absolute path nor a bare name";
    if (!start_program(program, words)) return "\"" + program + "\" cannot be run";
    return {};
}

}  // namespace

bool shortcut_command(const std::string& text, std::string& command) {
    size_t length = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [stop, error] = std::from_chars(begin, end, length);
    // Needs digits and then '#': "7#app -x" gives a length of 7, and the substring takes the six
    // bytes left, "app -x". A leading sign, a missing '#' or an overflowing length returns false.
    if (error != std::errc() || stop == begin || stop == end || *stop != '#') return false;
    command = text.substr(static_cast<size_t>(stop - begin) + 1, length);
    return true;
}

std::vector<std::string> boot_phone(const std::string& startup_folder) {
    std::vector<fs::path> shortcuts;
    std::error_code error;
    // A missing folder sets the error and the loop never runs, giving an empty report; an error
    // mid-listing keeps the entries already found.
    for (fs::directory_iterator it(startup_folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        shortcuts.push_back(it->path());
    }
    std::sort(shortcuts.begin(), shortcuts.end());
    std::vector<std::string> report;
    for (const fs::path& shortcut : shortcuts) {
        const std::string name = shortcut.filename().string();
        const std::string reason = start_shortcut(shortcut);
        report.push_back(reason.empty() ? "started " + name
                                        : "cannot start " + name + ": " + reason);
    }
    return report;
}

}  // namespace kelvaro::device
