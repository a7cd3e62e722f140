#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <optional>
#include <string>
#include <vector>

namespace kelvaro::platform {

// The command-line convention every one of our programs follows: -h/--help prints the usage
// with every option (and the tool's commands and fields) and ends with 0; --version prints the
// project version; an unknown option or a missing value prints "PROGRAM: reason" and a hint on
// standard error and ends with 2. Words that do not start with '-' (a tool's command, the
// program's own "/silent" and "/history") are positional.
class CommandLine {
public:
    enum class Options {
        Anywhere,     // options may follow the positional words (a tool's command)
        BeforeWords,  // everything from the first positional word on is left as written
    };

    CommandLine(std::string program, std::string synopsis, std::string summary,
                Options where = Options::Anywhere);

    // A command's option of the same name as -h/--help or --version replaces that one.
    void add(const QCommandLineOption& option);
    // Text printed after the options: commands, fields, script commands.
    void set_details(std::string details) { details_ = std::move(details); }

    // Parses argv. Empty to go on; else the exit code once help, version or an error is out.
    std::optional<int> parse(int argc, const char* const* argv);

    bool knows(const char* name) const;
    bool is_set(const char* name) const;
    std::string value(const char* name) const;
    // Every value of an option given more than once, in order.
    std::vector<std::string> values(const char* name) const;
    const std::vector<std::string>& positional() const { return positional_; }
    const std::string& program() const { return program_; }

    // "PROGRAM: message" and the hint to --help on standard error; returns 2.
    int fail(const std::string& message) const;
    std::string help() const;

private:
    std::string program_, synopsis_, summary_, details_;
    std::vector<QCommandLineOption> options_;
    QCommandLineParser parser_;
    std::vector<std::string> positional_;
};

// The project version the build was made from, and "NAME VERSION".
const char* project_version();
std::string version_line(const std::string& program);

}  // namespace kelvaro::platform
