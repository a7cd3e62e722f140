#pragma once

#include <string_view>

namespace kelvaro::platform {

// One running program per program folder and user. A later start finds the running one, asks
// it to come forward (and to show the call history) and ends.
class Instance {
public:
    virtual ~Instance() = default;

    // 1 when another instance runs for this folder: it has been asked to come forward, and to
    // receive message 1034 first when show_history is set. 0 when none answers.
    virtual int find_running(std::string_view program_folder, bool show_history) = 0;
    // Makes this process the one later starts find; requests arrive through the window system
    // (message 1034, then the window is brought forward). A socket left by a crashed instance is
    // replaced. 1 on success.
    virtual int become_running(std::string_view program_folder) = 0;
};

}  // namespace kelvaro::platform
