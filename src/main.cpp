// kelvaro: the program on the emulated phone, in a desktop window.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdio>

#include "app/app.h"
#include "app/entry.h"
#include "hosts/desktop/desktop_phone.h"
#include "hosts/device/command_line.h"
#include "hosts/device/kept_writes.h"
#include "hosts/device/phone_boot.h"
#include "hosts/device/program_language.h"
#include "platform/window.h"
#include "hosts/desktop/qt_sheet.h"

namespace {

// Whether Qt finds a screen to open the phone's window on: a platform chosen in
// QT_QPA_PLATFORM other than X11 and Wayland needs none of their variables.
bool display_available() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needs_server = platform.isEmpty() || platform.startsWith("xcb") ||
                              platform.startsWith("wayland");
    return !needs_server || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kelvaro;
    platform::CommandLine line(
        "kelvaro", "[OPTIONS] [/silent] [/history]",
        "Kelvaro, the finger-driven contacts manager, on the emulated phone in a desktop window.\n"
        "The mouse is the finger; arrows, digits, Enter, Escape, F3 (Talk), F4 (End) and F6/F7\n"
        "(volume) are the phone's keys. The log is kv_log.txt in the program folder.",
        platform::CommandLine::Options::BeforeWords);
    platform::add_host_options(line, platform::Host::Desktop);
    line.add({"boot",
              "play the phone's boot: start every shortcut's program in the device folder's "
              "startup/, print a line each, end (1 when one did not start)"});
    line.set_details(platform::kProgramWordsHelp);
    if (std::optional<int> code = line.parse(argc, argv)) return *code;
    platform::HostOptions options;
    std::string error;
    if (!platform::read_host_options(line, options, error)) return line.fail(error);

    platform::Folders folders = platform::resolve_folders(options);
    // The programs the phone starts (its messaging program) keep their data in the same device
    // folder.
    qputenv("KELVARO_DEVICE_DIR", QByteArray::fromStdString(folders.device));
    if (line.is_set("boot")) {
        if (!options.rest.empty()) return line.fail("--boot takes no program words");
        int code = 0;
        for (const std::string& report : device::boot_phone(folders.startup())) {
            std::printf("%s\n", report.c_str());
            if (report.rfind("started ", 0) != 0) code = 1;
        }
        return code;
    }
    if (!display_available()) {
        std::fprintf(stderr, "no display: set DISPLAY, or use kelvaro-sim for a headless run\n");
        return 1;
    }
    const std::string data = platform::default_data_folder();
    if (!platform::prepare_program_folder(folders.program, data, error) ||
        (!options.language.empty() &&
         !platform::switch_language(folders.program, options.language, data, error))) {
        std::fprintf(stderr, "kelvaro: %s\n", error.c_str());
        return 1;
    }
    // The phone without its ringtones still runs.
    if (!platform::prepare_device_ringtones(folders, data, error))
        std::fprintf(stderr, "kelvaro: %s\n", error.c_str());

    QApplication application(argc, argv);
    QApplication::setApplicationName("kelvaro");
    QApplication::setApplicationDisplayName("Kelvaro");
    QApplication::setApplicationVersion(platform::project_version());
    QApplication::setDesktopFileName("kelvaro");
    QApplication::setWindowIcon(
        QIcon::fromTheme("kelvaro", QIcon(QString::fromStdString(platform::icon_file()))));
    platform::DesktopPhone phone(options, folders);
    App app(phone.services());
    app.main.program_path = QCoreApplication::applicationFilePath().toStdString();
    QtSheetPlace place;
    place.phone = phone.widget.get();
    place.screen = [&phone] { return phone.widget->screen_rect(); };
    place.scale = options.effective_scale();
    place.virtual_key = platform::PhoneWidget::virtual_key;
    QtSettingsSheet sheet(place);
    app.settings_sheet = &sheet;
    phone.device_data.set_log(app.log);
    phone.telephone.set_log(app.log);
    bool grab_failed = false;
    if (!options.screenshot.empty()) {
        // Start-up has drawn its first screen long before the loop has run this long. The
        // program ends once the grab is written.
        constexpr int kGrabAfterMs = 1500;
        QString path = QString::fromStdString(options.screenshot);
        QTimer::singleShot(kGrabAfterMs, phone.widget.get(), [&phone, &grab_failed, path] {
            if (!phone.widget->save_grab(path)) {
                std::fprintf(stderr, "kelvaro: cannot write %s\n", qPrintable(path));
                grab_failed = true;
            }
            phone.window.post_message(platform::kMsgClose, 0, 0);
        });
    }
    // Writes the database kept while another program held it are tried again every second.
    QTimer kept_writes;
    QObject::connect(&kept_writes, &QTimer::timeout, [&phone] {
        // Not over a dialog the user is busy with: the next tick after it closes.
        if (!QApplication::activeModalWidget())
            device::tell_kept_writes(phone.device_data.database, phone.shell);
    });
    kept_writes.start(1000);
    int code = run_program(app, folders.program, platform::program_command_line(options.rest),
                           platform::kShowNormal);
    kept_writes.stop();
    if (options.screenshot.empty()) phone.stay_for_call();
    device::finish_kept_writes(phone.device_data.database, phone.shell);
    return grab_failed ? 1 : code;
}
