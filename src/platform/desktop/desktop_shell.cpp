/*
 * Shows the program's message boxes as modal Qt dialogs centred on the owner widget, and turns the
 * button the user picked into the shell's result codes. The emulated window is told that a modal
 * box is open for as long as the box runs.
 */
#include "platform/desktop/desktop_shell.h"

#include <QMessageBox>

namespace kelvaro::platform {

namespace {

// The length is passed explicitly, so the view need not end in a NUL.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

int DesktopShell::message_box(std::string_view title, std::string_view text,
                              MessageBoxButtons buttons) {
    QMessageBox box(owner_);
    box.setWindowTitle(utf8(title));
    box.setText(utf8(text));
    // An Ok box sets no escape button; only the question boxes map Escape to an answer.
    switch (buttons) {
        case MessageBoxButtons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MessageBoxButtons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box.setEscapeButton(QMessageBox::No);
            break;
        case MessageBoxButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            box.setEscapeButton(QMessageBox::Cancel);
            break;
    }
    // The box takes the focus from the program's window while it is open.
    window().begin_modal();
    // exec runs its own event loop and returns only when the box closes, so begin_modal and
    // end_modal bracket exactly the time the box is open.
    int answer = box.exec();
    window().end_modal();
    switch (answer) {
        case QMessageBox::Yes:
            return kResultYes;
        case QMessageBox::No:
            return kResultNo;
        case QMessageBox::Cancel:
            return kResultCancel;
        // An Ok box's own button also lands here and gives kResultOk.
        default:
            // Closing a question box from the title bar answers the way Escape does.
            if (buttons == MessageBoxButtons::YesNo) return kResultNo;
            if (buttons == MessageBoxButtons::YesNoCancel) return kResultCancel;
            return kResultOk;
    }
}

}  // namespace kelvaro::platform
