#pragma once

#include <cstdint>
#include <string_view>

namespace kelvaro::platform {

// Full-screen requests: which shell parts to hide or show while the program owns the screen.
inline constexpr uint32_t kShowTaskBar = 0x01;
inline constexpr uint32_t kHideTaskBar = 0x02;
inline constexpr uint32_t kShowInputButton = 0x04;
inline constexpr uint32_t kHideInputButton = 0x08;
inline constexpr uint32_t kShowStartIcon = 0x10;
inline constexpr uint32_t kHideStartIcon = 0x20;

enum class MessageBoxButtons { Ok, YesNo, YesNoCancel };

// Message box results, as the phone numbers them.
inline constexpr int kResultOk = 1;
inline constexpr int kResultCancel = 2;
inline constexpr int kResultYes = 6;
inline constexpr int kResultNo = 7;

// The phone's shell: its two bars, full-screen requests and message boxes.
class Shell {
public:
    virtual ~Shell() = default;

    // Heights of the task bar at the top and the menu bar (with the input-panel button) at the
    // bottom, in display pixels.
    virtual int task_bar_height() const = 0;
    virtual int menu_bar_height() const = 0;
    // An empty menu bar under the main window, kept while the program runs. 1 when created.
    virtual int create_menu_bar() = 0;
    // Applies a combination of the kShow/kHide flags above.
    virtual void full_screen(uint32_t flags) = 0;

    // A modal box owned by the main window. Title and text are UTF-8. Returns kResultOk,
    // kResultYes, kResultNo or kResultCancel.
    virtual int message_box(std::string_view title, std::string_view text,
                            MessageBoxButtons buttons) = 0;
};

}  // namespace kelvaro::platform
