// kelvaro-sim: runs the program on the simulated phone under a scenario script.
#include <QGuiApplication>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "key_names.h"
#include "hosts/device/command_line.h"
#include "hosts/device/host_options.h"
#include "script.h"
#include "simulator.h"

namespace {

// Builds the --help details: the program's own words help, the script commands, the names from the
// key table, and the report line formats. Nothing here is checked against the parser in
// script.cpp, so each command added or changed there needs its line here too.
std::string script_help() {
    return std::string(kelvaro::platform::kProgramWordsHelp) +
           "\nScript commands, one a line; a '#' that begins a word outside double quotes\n"
           "starts a comment (a '#' inside a word, as in *31#, or in quotes is kept):\n"
           "  down|move|up X Y                 touch down, move, lift (drawing-area pixels)\n"
           "  tap X Y [MS]                     down, hold MS (default 50), up\n"
           "  drag X1 Y1 X2 Y2 MS [N]          down, N moves over MS ms (default 10), up\n"
           "  key|keydown|keyup KEY            a hardware key: a name, a digit or letter, or a\n"
           "                                   virtual-key code (13, 0x72)\n"
           "  type TEXT                        characters typed on the computer's keyboard\n"
           "                                   (UTF-8; \\b is backspace)\n"
           "  wait MS                          advance the clock; due timers fire in order\n"
           "  activate | deactivate            window activation\n"
           "  hangup                           end the phone's call as the user would\n"
           "  call incoming NUMBER|withheld|unknown [--no-info]\n"
           "                                   a call rings; its caller identity follows at\n"
           "                                   once unless --no-info\n"
           "  call info NUMBER|withheld|unknown|fail\n"
           "                                   later caller identity, or a request for it\n"
           "                                   that fails\n"
           "  call connect | call end          the other side answers or hangs up\n"
           "  call outgoing NUMBER             a call dialled on the phone itself\n"
           "  phone-app start|stop             the phone application (its windows) runs or\n"
           "                                   not\n"
           "  start WORDS...                   a second start of the program\n"
           "  answer yes|no|cancel             answer for the next question box\n"
           "  edit FIELD=VALUE... save|cancel  what the next run of the contact editor does\n"
           "  choose PATH|cancel               answer for the next file chooser (the rest of\n"
           "                                   the line is the path)\n"
           "  pick ID|cancel                   answer for the next contact chooser\n"
           "  phone-type mobile|work|home|other|cancel\n"
           "                                   answer for the next phone-type question\n"
           "  settings KEY=VALUE... ok|cancel|default\n"
           "                                   the settings sheet, its controls named by the\n"
           "                                   setting they edit (Cycle_scroll=1, skin=NAME,\n"
           "                                   autorun=1, default_manager=0,\n"
           "                                   key.SETTING=CODE|undefine,\n"
           "                                   ringtone.CATEGORY=PATH|remove|up|down)\n"
           "  screenshot FILE.png              the visible screen: the program's with the\n"
           "                                   bars, the home screen or the call screen\n"
           "  dump FILE.json | dump -          the state dump\n"
           "\nKey names: " +
           kelvaro::virtual_key_names() +
           "\n\nThe run prints what the program asks of the phone and how each question was\n"
           "answered, one line each:\n"
           "  dial NUMBER                      a call the program placed\n"
           "  dialer-key|system-key 0xKK       a key pressed on the phone's dialer window, or\n"
           "                                   for the whole system\n"
           "  vibrate on|off CHANNEL           the vibrator switched\n"
           "  message-box TITLE: TEXT -> ANSWER\n"
           "  file-chooser pictures|PATTERNS -> PATH|cancel\n"
           "  contact-chooser TITLE -> ID|cancel\n"
           "  contact-editor: FIELD=VALUE... -> save|cancel\n"
           "  contact-card ID\n"
           "  phone-type ENABLED -> RESULT\n"
           "  settings KEY=VALUE... -> ok|cancel|default\n"
           "  exec PATH ARG...                 a program the phone would start (not run); a\n"
           "                                   word that holds spaces, quotes or control\n"
           "                                   characters in double quotes with \\ escapes\n"
           "\nA bad script line prints SCRIPT:LINE: reason and ends with 2; otherwise the exit\n"
           "status is the program's.\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kelvaro;
    // The usage line puts options first, then the script path, then the words handed on to the
    // program itself.
    platform::CommandLine line("kelvaro-sim", "[OPTIONS] SCRIPT [/silent] [/history]",
                               "Runs Kelvaro headless on the simulated phone under a scenario "
                               "script: time moves only\nwhen the script waits.",
                               platform::CommandLine::Options::BeforeWords);
    // Registers the options shared by the hosts, in their simulator form, before parsing, so that
    // both help and parsing know them.
    platform::add_host_options(line, platform::Host::Simulator);
    line.set_details(script_help());
    // A value here means parsing already settled the exit status, as for help or a bad option, and
    // nothing is run.
    if (std::optional<int> code = line.parse(argc, argv)) return *code;
    platform::HostOptions options;
    std::string error;
    // Fills options from the parsed line; a failure is reported and ended through line.fail.
    if (!platform::read_host_options(line, options, error)) return line.fail(error);
    // options.rest holds the words after the options: the first is the script path and the rest go
    // to the program.
    if (options.rest.empty()) return line.fail("no script given");

    const std::string& script_path = options.rest.front();
    std::error_code fs_error;
    std::ifstream script;
    // The error_code overload keeps is_directory from throwing on a missing path. A directory is
    // never opened, so it falls into the same "cannot read" message as a missing or unreadable
    // file.
    if (!std::filesystem::is_directory(script_path, fs_error)) script.open(script_path);
    if (!script.is_open()) {
        std::cerr << "kelvaro-sim: cannot read the script " << script_path << "\n";
        // Exit status 2 is the same one a bad script line gives.
        return 2;
    }
    // Every word after the script path, such as /silent, becomes the program's own command line at
    // start.
    std::vector<std::string> words(options.rest.begin() + 1, options.rest.end());

    // The phone's own screens write names in an outline font, which needs a GUI application:
    // one on Qt's offscreen platform, never shown. What Qt says while it sets that up (a
    // missing XDG_RUNTIME_DIR) is not the run's output.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The previous handler is saved so that it can be put back at once after construction. Only
    // Qt's set-up messages are silenced, and later messages reach whatever handler was there
    // before.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Qt keeps a reference to argc and argv, which main holds for the whole run.
    QGuiApplication application(argc, argv);
    qInstallMessageHandler(previous);
    // The simulator writes its report lines to std::cout, the same stream that "dump -" writes to.
    // The lines therefore come out in script order.
    Simulator sim(options, std::cout);
    // A failed start ends the run before any script line is read.
    if (!sim.start(platform::program_command_line(words))) {
        if (!sim.error().empty()) std::cerr << "kelvaro-sim: " << sim.error() << "\n";
        // The program's own exit code is used when the failed start produced one, and 2 otherwise.
        return sim.exit_code().value_or(2);
    }
    // A nonzero result (2 for a bad line) ends the run without finish. Otherwise finish gives the
    // program's exit status.
    if (int result = run_script(sim, script, script_path, std::cout, std::cerr)) return result;
    return sim.finish();
}
