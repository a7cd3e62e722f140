/*
 * Answers the simulator's message boxes from the script's queued answers and prints each box with
 * its answer, with the window marked modal while it prints.
 */
#include "platform/sim/sim_shell.h"

namespace kelvaro::platform {

namespace {

const char* answer_name(int result) {
    switch (result) {
        case kResultYes:
            return "yes";
        case kResultNo:
            return "no";
        case kResultCancel:
            return "cancel";
        default:
            return "ok";
    }
}

}  // namespace

int SimShell::message_box(std::string_view title, std::string_view text,
                          MessageBoxButtons buttons) {
    int result = kResultOk;
    if (buttons != MessageBoxButtons::Ok) {
        // A question with nothing queued gets No; an OK-only box never takes an answer from the
        // queue.
        result = kResultNo;
        if (!answers_.empty()) {
            result = answers_.front();
            answers_.pop_front();
        }
        // A Yes/No box has no Cancel, so a queued Cancel becomes No there, while YesNoCancel keeps
        // it.
        if (result == kResultCancel && buttons == MessageBoxButtons::YesNo) result = kResultNo;
    }
    window().begin_modal();
    out_ << "message-box " << title << ": " << text << " -> " << answer_name(result) << std::endl;
    window().end_modal();
    return result;
}

}  // namespace kelvaro::platform
