#pragma once

#include <iosfwd>
#include <string>

namespace kelvaro {

class Simulator;

// Runs a scenario script against a started simulator, one command a line ('#' starts a
// comment). Returns 0 when every line ran; on a bad line writes "NAME:LINE: reason" to err and
// returns 2 without running the rest. Commands after the program has ended are still checked
// but do nothing.
int run_script(Simulator& sim, std::istream& script, const std::string& name, std::ostream& out,
               std::ostream& err);

}  // namespace kelvaro
