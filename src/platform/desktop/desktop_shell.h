#pragma once

#include <QWidget>

#include "platform/device/emulated_shell.h"

namespace kelvaro::platform {

// The desktop's shell: the emulated bars, and message boxes as QMessageBox over the phone.
class DesktopShell : public EmulatedShell {
public:
    using EmulatedShell::EmulatedShell;

    // The widget the boxes are centred on.
    void set_owner(QWidget* owner) { owner_ = owner; }
    int message_box(std::string_view title, std::string_view text,
                    MessageBoxButtons buttons) override;

private:
    QWidget* owner_ = nullptr;
};

}  // namespace kelvaro::platform
