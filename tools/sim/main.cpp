// kelvaro-sim: runs the program on the simulated phone under a scenario script.
#include <fstream>
#include <iostream>
#include <string>

#include "platform/device/host_options.h"
#include "script.h"
#include "simulator.h"

int main(int argc, char** argv) {
    using namespace kelvaro;
    platform::HostOptions options;
    std::string error;
    bool parsed = platform::parse_host_options(argc, argv, options, error);
    if (parsed && options.help) {
        std::cout << "usage: kelvaro-sim [OPTIONS] SCRIPT [PROGRAM WORDS...]\n"
                  << platform::host_options_usage();
        return 0;
    }
    if (!parsed || options.rest.empty()) {
        std::cerr << "kelvaro-sim: " << (error.empty() ? "no script given" : error) << "\n"
                  << "usage: kelvaro-sim [OPTIONS] SCRIPT [PROGRAM WORDS...]\n"
                  << platform::host_options_usage();
        return 2;
    }
    if (!options.screenshot.empty()) {
        std::cerr << "kelvaro-sim: screenshots are taken by the script's screenshot command\n";
        return 2;
    }
    const std::string& script_path = options.rest.front();
    std::ifstream script(script_path);
    if (!script) {
        std::cerr << "kelvaro-sim: cannot read " << script_path << "\n";
        return 2;
    }
    std::vector<std::string> words(options.rest.begin() + 1, options.rest.end());

    Simulator sim(options, std::cout);
    if (!sim.start(platform::program_command_line(words))) {
        if (!sim.error().empty()) std::cerr << "kelvaro-sim: " << sim.error() << "\n";
        return sim.exit_code().value_or(2);
    }
    if (int result = run_script(sim, script, script_path, std::cout, std::cerr)) return result;
    return sim.finish();
}
