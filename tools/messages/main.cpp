// kelvaro-messages: the emulated phone's messaging program. Kelvaro starts it with the service
// and the recipient; the user writes the text and sends it into the phone's sent items.
#include <QApplication>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "compose_window.h"
#include "config/log.h"
#include "hosts/device/command_line.h"
#include "hosts/device/device_database.h"
#include "hosts/device/folders.h"
#include "hosts/device/host_options.h"
#include "hosts/device/sent_messages.h"

// Checks that the only positional word is "sms" or "mms" and opens the device database in the
// resolved folder. It then shows the compose window; the exit code is the one returned by the Qt
// event loop.
int main(int argc, char** argv) {
    using namespace kelvaro;
    platform::CommandLine line(
        "kelvaro-messages", "[--device-dir DIR] [--to NUMBER] sms|mms",
        "Writes an SMS or MMS on the emulated phone. Send keeps it in the phone's sent items\n"
        "(device.db in the device folder; `kelvaro-device messages` lists them).");
    line.add({"to", "the recipient's number (it can still be changed in the window)", "NUMBER"});
    line.add({"device-dir",
              "device folder (default $KELVARO_DEVICE_DIR, which kelvaro sets for the programs "
              "it starts, else $XDG_DATA_HOME/kelvaro-device)",
              "DIR"});
    // When parse gives a code (for example for help or a bad option), main exits with it at once.
    if (std::optional<int> code = line.parse(argc, argv)) return *code;
    const std::vector<std::string>& words = line.positional();
    // Exactly one word is accepted, in lower case only, so "SMS" is rejected.
    if (words.size() != 1 || (words[0] != "sms" && words[0] != "mms"))
        return line.fail("give the service: sms or mms");
    // The service is kept in upper case, the form that length_text compares against.
    const std::string service = words[0] == "sms" ? "SMS" : "MMS";

    platform::HostOptions options;
    // An explicit --device-dir wins over the environment. An empty --device-dir is an error, while
    // an empty KELVARO_DEVICE_DIR is ignored and resolve_folders picks its default.
    if (line.is_set("device-dir")) {
        options.device_dir = line.value("device-dir");
        if (options.device_dir.empty()) return line.fail("--device-dir needs a folder");
    } else if (const char* inherited = std::getenv("KELVARO_DEVICE_DIR"); inherited && *inherited) {
        options.device_dir = inherited;
    }
    const std::string folder = platform::resolve_folders(options).device;
    std::error_code error;
    // This overload reports errors through `error` instead of throwing, so a folder that cannot be
    // created does not stop the program here.
    std::filesystem::create_directories(folder, error);
    Log log;
    // The log path is set before the database opens, so the database's messages reach
    // device_log.txt, the file the window's failure text points to.
    log.set_path((std::filesystem::path(folder) / "device_log.txt").string());
    device::DeviceDatabase database((std::filesystem::path(folder) / "device.db").string(), log);
    device::SentMessages sent(database);

    // QApplication must exist before any widget is created.
    QApplication application(argc, argv);
    QApplication::setApplicationName("kelvaro-messages");
    QApplication::setApplicationDisplayName("Kelvaro Messages");
    QApplication::setApplicationVersion(platform::project_version());
    QApplication::setWindowIcon(
        QIcon::fromTheme("kelvaro", QIcon(QString::fromStdString(platform::icon_file()))));
    messages::ComposeWindow window(service, line.value("to"), sent,
                                   [] { return static_cast<int64_t>(std::time(nullptr)); });
    window.show();
    return application.exec();
}
