// kelvaro: the program on the emulated phone, in a desktop window.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/app.h"
#include "app/entry.h"
#include "platform/desktop/desktop_phone.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    using namespace kelvaro;
    platform::HostOptions options;
    std::string error;
    bool parsed = platform::parse_host_options(argc, argv, options, error);
    if (!parsed || options.help) {
        if (!parsed) std::fprintf(stderr, "kelvaro: %s\n", error.c_str());
        std::fprintf(parsed ? stdout : stderr, "usage: kelvaro [OPTIONS] [/silent] [/history]\n%s",
                     platform::host_options_usage());
        return parsed ? 0 : 2;
    }
    platform::Folders folders = platform::resolve_folders(options);
    if (!platform::prepare_program_folder(folders.program, platform::default_data_folder(),
                                          error)) {
        std::fprintf(stderr, "kelvaro: %s\n", error.c_str());
        return 2;
    }

    QApplication application(argc, argv);
    platform::DesktopPhone phone(options, folders);
    App app(phone.services());
    phone.device_data.set_log(app.log);
    phone.telephone.set_log(app.log);
    if (!options.screenshot.empty()) {
        // Start-up has drawn its first screen long before the loop has run this long.
        constexpr int kGrabAfterMs = 1500;
        QString path = QString::fromStdString(options.screenshot);
        QTimer::singleShot(kGrabAfterMs, phone.widget.get(), [&phone, path] {
            if (!phone.widget->save_grab(path)) {
                std::fprintf(stderr, "kelvaro: cannot write %s\n", qPrintable(path));
            }
        });
    }
    int code = run_program(app, folders.program, platform::program_command_line(options.rest),
                           platform::kShowNormal);
    phone.stay_for_call();
    return code;
}
