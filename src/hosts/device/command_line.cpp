/*
 * Wraps QCommandLineParser so that every program has the same help, version and error behaviour.
 * The constructor registers -h/--help and --version. add replaces an option that shares a name and
 * otherwise appends. parse hands the collected options to the parser only when it runs, so every
 * add must come first. It returns an exit code after printing help, the version or an error, or
 * nullopt after storing the positional words, which the accessors then read.
 */
#include "hosts/device/command_line.h"

#include <QStringList>
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "config/version.h"

namespace kelvaro::platform {

namespace {

// The argument that brought an unknown option name, as the user wrote it (without "=value").
std::string spelled_option(const QString& name, int argc, const char* const* argv) {
    // The scan stops at "--". It compares each dashed argument with its dashes and any "=value"
    // removed, so "--colour=red" matches "colour" and returns "--colour".
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--") break;
        if (arg.size() < 2 || arg[0] != '-') continue;
        std::string bare = arg.substr(arg.find_first_not_of('-'));
        bare = bare.substr(0, bare.find('='));
        if (bare == name.toStdString()) return arg.substr(0, arg.find('='));
    }
    // If the user's spelling is not found, the name's length picks the dash: "-x" for one
    // character, "--name" otherwise.
    return (name.size() == 1 ? "-" : "--") + name.toStdString();
}

// Words of `text` filled to 90 columns, continuation lines indented by `indent`.
std::string wrapped(const std::string& text, size_t indent) {
    constexpr size_t kWidth = 90;
    std::string out;
    size_t column = indent;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // A word that would pass column 90 starts a new line. The first word of a line is always
        // placed, so a word longer than the width stays whole.
        if (column > indent && column + 1 + word.size() > kWidth) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        start = end + 1;
    }
    return out;
}

// Qt's reason as our programs write theirs: first letter lower case, no full stop.
std::string reason_of(const QString& text) {
    std::string reason = text.toStdString();
    if (!reason.empty() && reason.back() == '.') reason.pop_back();
    if (!reason.empty()) reason[0] = static_cast<char>(std::tolower(reason[0]));
    return reason;
}

}  // namespace

CommandLine::CommandLine(std::string program, std::string synopsis, std::string summary,
                         Options where)
    : program_(std::move(program)), synopsis_(std::move(synopsis)), summary_(std::move(summary)) {
    // With this mode, "-version" is read as the long option, not as the letters -v -e -r and so
    // on.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // With BeforeWords, every argument after the first positional word is positional, including
    // ones that start with '-'.
    parser_.setOptionsAfterPositionalArgumentsMode(
        where == Options::BeforeWords ? QCommandLineParser::ParseAsPositionalArguments
                                      : QCommandLineParser::ParseAsOptions);
    add(QCommandLineOption({"h", "help"}, "show this help and exit"));
    add(QCommandLineOption("version", "show the version and exit"));
}

void CommandLine::add(const QCommandLineOption& option) {
    // A command's own option takes the place of a common one of its name (export --version).
    for (QCommandLineOption& known : options_) {
        for (const QString& name : option.names()) {
            // The whole option is replaced, with all its names, at the first entry sharing any
            // name.
            if (known.names().contains(name)) {
                known = option;
                return;
            }
        }
    }
    options_.push_back(option);
}

std::optional<int> CommandLine::parse(int argc, const char* const* argv) {
    QStringList args;
    args << QString::fromStdString(program_);
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    for (const QCommandLineOption& option : options_) parser_.addOption(option);
    if (!parser_.parse(args)) {
        const QStringList unknown = parser_.unknownOptionNames();
        // Unknown options are reported as the user typed them; other errors, such as a missing
        // value, use Qt's own text.
        if (!unknown.isEmpty())
            return fail("unknown option " + spelled_option(unknown[0], argc, argv));
        return fail(reason_of(parser_.errorText()));
    }
    if (parser_.isSet("help")) {
        std::fputs(help().c_str(), stdout);
        return 0;
    }
    // A --version that takes a value was replaced by a command's option, so it does not print the
    // project version.
    const bool own_version = std::any_of(options_.begin(), options_.end(), [](const auto& o) {
        return o.names().contains("version") && !o.valueName().isEmpty();
    });
    if (!own_version && parser_.isSet("version")) {
        std::printf("%s\n", version_line(program_).c_str());
        return 0;
    }
    for (const QString& word : parser_.positionalArguments())
        positional_.push_back(word.toLocal8Bit().toStdString());
    return std::nullopt;
}

bool CommandLine::knows(const char* name) const {
    for (const QCommandLineOption& option : options_)
        if (option.names().contains(QString::fromLatin1(name))) return true;
    return false;
}

bool CommandLine::is_set(const char* name) const {
    return parser_.isSet(QString::fromLatin1(name));
}

std::string CommandLine::value(const char* name) const {
    return parser_.value(QString::fromLatin1(name)).toLocal8Bit().toStdString();
}

std::vector<std::string> CommandLine::values(const char* name) const {
    std::vector<std::string> out;
    for (const QString& v : parser_.values(QString::fromLatin1(name)))
        out.push_back(v.toLocal8Bit().toStdString());
    return out;
}

int CommandLine::fail(const std::string& message) const {
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", program_.c_str(),
                 message.c_str(), program_.c_str());
    // 2 is the exit code for a bad command line.
    return 2;
}

std::string CommandLine::help() const {
    std::string text = "Usage: " + program_ + " " + synopsis_ + "\n" + summary_ + "\n\nOptions:\n";
    for (const QCommandLineOption& option : options_) {
        std::string names;
        for (const QString& name : option.names()) {
            if (!names.empty()) names += ", ";
            names += (name.size() == 1 ? "-" : "--") + name.toStdString();
        }
        // Long-only options are indented by four, the width of "-h, ", so their "--" lines up
        // under the others.
        if (names.rfind("--", 0) == 0) names = "    " + names;
        if (!option.valueName().isEmpty()) names += " " + option.valueName().toStdString();
        std::string line = "  " + names;
        // The description starts at column 26. "  -h, --help" is 12 characters and gets 14 spaces
        // of padding; names reaching 26 characters push the description onto the next line,
        // indented 26.
        line += line.size() < 26 ? std::string(26 - line.size(), ' ') : "\n" + std::string(26, ' ');
        text += line + wrapped(option.description().toStdString(), 26) + "\n";
    }
    if (!details_.empty()) text += "\n" + details_;
    return text;
}

const char* project_version() {
    return program_version();
}

std::string version_line(const std::string& program) {
    return program + " " + project_version();
}

}  // namespace kelvaro::platform
