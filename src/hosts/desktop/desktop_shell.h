#pragma once

#include <QWidget>
#include <memory>
#include <mutex>
#include <string>

#include "hosts/device/emulated_shell.h"

namespace kelvaro::platform {

// The desktop's shell: the emulated bars, and message boxes (QMessageBox), the open-file dialog
// (QFileDialog) and the phone-type question as modal dialogs over the phone; other programs are
// started for real.
class DesktopShell : public EmulatedShell {
public:
    DesktopShell(EmulatedWindow& window, int task_bar, int menu_bar);
    ~DesktopShell() override;

    // The widget the boxes are centred on.
    void set_owner(QWidget* owner) { owner_ = owner; }
    // The phone's ringtones folder, where the sound chooser opens.
    void set_ringtones_folder(std::string folder) { ringtones_ = std::move(folder); }
    int message_box(std::string_view title, std::string_view text, MessageBoxButtons buttons,
                    std::span<const std::string> labels) override;
    int choose_file(FileChooser kind, std::span<const FileFilter> filters,
                    std::string& path) override;
    int choose_phone_type(std::string_view prompt, std::span<const std::string, 5> labels,
                          uint32_t enabled) override;
    int start_program(std::string_view path, const std::vector<std::string>& arguments) override;

private:
    // Reached from the threads that wait for started programs: they go back to the program's
    // window only while this shell lives.
    struct Returns {
        std::mutex lock;
        DesktopShell* shell = nullptr;
    };

    QWidget* owner_ = nullptr;
    std::string ringtones_;
    std::shared_ptr<Returns> returns_;
};

}  // namespace kelvaro::platform
