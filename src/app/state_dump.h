#pragma once

#include <string>

namespace kelvaro {

struct App;

// The program's state as one JSON object (texts in UTF-8), for the simulator's dump command.
// Names only grow as the program grows; each group of fields has its own writer.
std::string state_dump(const App& app);

}  // namespace kelvaro
