#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "simulator.h"

namespace kelvaro::bench {

// The program on a simulated phone of this size, showing its contact list.
class ListScreenScene {
public:
    ListScreenScene(int32_t width, int32_t height);
    bool ready() const { return sim_ && sim_->running(); }
    // One redraw of the list: drawn into the back surface and presented.
    void frame();
    // The peer: one frame's bytes copied.
    void copy_frame(size_t bytes);

private:
    std::ostringstream out_;
    std::unique_ptr<Simulator> sim_;
    std::vector<uint8_t> from_, to_;
};

}  // namespace kelvaro::bench
