/*
 * Implements the emulated shell's dialogs with Qt: choosing a file, choosing a phone type, and
 * message boxes. Each dialog is bracketed by window().begin_modal and end_modal while it is open.
 * start_program launches another program and brings the window back when it returns. A shared
 * Returns block guarded by a mutex lets that return callback, which can run after the shell is
 * destroyed, check whether the shell still exists.
 */
#include "hosts/desktop/desktop_shell.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

#include "hosts/desktop/phone_type_dialog.h"
#include "hosts/desktop/sound_chooser.h"

#include "hosts/device/program_start.h"

namespace kelvaro::platform {

namespace {

QString utf8(std::string_view text) {
    // The length is passed explicitly because a string_view need not end with a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The picture files the phone's images service decodes.
constexpr FileFilter kPictureFilter{"Pictures", "*.png;*.jpg;*.jpeg;*.bmp;*.gif"};

// A type list entry as Qt writes it: "Name (*.a *.b)"; a name that shows its patterns already,
// such as "All (*.*)", is taken as it is.
QString qt_filter(const FileFilter& filter) {
    QString name = utf8(filter.name);
    if (name.contains('(')) return name;
    // {"Sounds", "*.wav;*.mp3"} becomes "Sounds (*.wav *.mp3)".
    return name + " (" + utf8(filter.patterns).replace(';', ' ') + ")";
}

QString first_existing(QStandardPaths::StandardLocation location) {
    const QString folder = QStandardPaths::writableLocation(location);
    // Falls back to the home folder when there is no writable location or it is not an existing
    // folder.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

}  // namespace

int DesktopShell::choose_file(FileChooser kind, std::span<const FileFilter> filters,
                              std::string& path) {
    QStringList names;
    // Picture choosing ignores the caller's filters and offers only the picture types the images
    // service decodes.
    if (kind == FileChooser::Pictures) {
        names << qt_filter(kPictureFilter);
    } else {
        for (const FileFilter& f : filters) names << qt_filter(f);
    }
    QString folder =
        first_existing(kind == FileChooser::Pictures ? QStandardPaths::PicturesLocation
                                                     : QStandardPaths::MusicLocation);
    // Sounds: the phone's own ringtones first.
    if (kind == FileChooser::Sounds && QFileInfo(QString::fromStdString(ringtones_)).isDir())
        folder = QString::fromStdString(ringtones_);
    window().begin_modal();
    const QString chosen =
        kind == FileChooser::Sounds
            ? choose_sound(owner_, folder, names.join(";;"))
            : QFileDialog::getOpenFileName(owner_, QString(), folder, names.join(";;"));
    window().end_modal();
    // Cancelling returns 0 and leaves path untouched.
    if (chosen.isEmpty()) return 0;
    path = chosen.toStdString();
    return 1;
}

int DesktopShell::choose_phone_type(std::string_view prompt, std::span<const std::string, 5> labels,
                                    uint32_t enabled) {
    PhoneTypeDialog dialog(prompt, labels, enabled, owner_);
    window().begin_modal();
    const int result = dialog.exec();
    window().end_modal();
    // Any result outside the phone-type range counts as cancel.
    return result >= kPhoneTypeCancel && result <= kPhoneTypeOther ? result : kPhoneTypeCancel;
}

int DesktopShell::message_box(std::string_view title, std::string_view text,
                              MessageBoxButtons buttons, std::span<const std::string> labels) {
    QMessageBox box(owner_);
    box.setWindowTitle(utf8(title));
    box.setText(utf8(text));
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
    // Buttons named by what they do, in the order Yes, No, Cancel.
    const QMessageBox::StandardButton order[] = {QMessageBox::Yes, QMessageBox::No,
                                                 QMessageBox::Cancel};
    if (buttons != MessageBoxButtons::Ok) {
        // Labels beyond three are ignored, and missing ones keep Qt's text. For Yes/No a third
        // label finds no Cancel button and is skipped.
        for (size_t i = 0; i < labels.size() && i < std::size(order); ++i)
            if (QAbstractButton* b = box.button(order[i])) b->setText(utf8(labels[i]));
    }
    // The box takes the focus from the program's window while it is open.
    window().begin_modal();
    int answer = box.exec();
    window().end_modal();
    switch (answer) {
        case QMessageBox::Yes:
            return kResultYes;
        case QMessageBox::No:
            return kResultNo;
        case QMessageBox::Cancel:
            return kResultCancel;
        default:
            // Closing a question box from the title bar answers the way Escape does.
            if (buttons == MessageBoxButtons::YesNo) return kResultNo;
            if (buttons == MessageBoxButtons::YesNoCancel) return kResultCancel;
            return kResultOk;
    }
}

DesktopShell::DesktopShell(EmulatedWindow& window, int task_bar, int menu_bar)
    : EmulatedShell(window, task_bar, menu_bar), returns_(std::make_shared<Returns>()) {
    returns_->shell = this;
}

DesktopShell::~DesktopShell() {
    // Holding the lock makes a running return callback finish its check before the pointer is
    // cleared.
    std::lock_guard hold(returns_->lock);
    returns_->shell = nullptr;
}

int DesktopShell::start_program(std::string_view path, const std::vector<std::string>& arguments) {
    // The callback owns a copy of the shared block, so the block outlives the shell. The lock
    // serialises the callback's check with the destructor.
    return device::start_program(path, arguments, [returns = returns_] {
        std::lock_guard hold(returns->lock);
        if (!returns->shell) return;
        // post_task moves come_back onto the window's task queue; the shell is checked again there
        // because it may be destroyed in between.
        returns->shell->window().post_task([returns] {
            std::lock_guard again(returns->lock);
            if (returns->shell) returns->shell->window().come_back();
        });
    });
}

}  // namespace kelvaro::platform
