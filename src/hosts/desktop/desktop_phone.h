#pragma once

#include <QTimer>
#include <memory>

#include "hosts/desktop/background_sync.h"
#include "hosts/desktop/desktop_shell.h"
#include "hosts/desktop/desktop_window.h"
#include "hosts/desktop/local_instance.h"
#include "hosts/desktop/phone_widget.h"
#include "hosts/desktop/qt_contact_dialogs.h"
#include "hosts/desktop/system_clock.h"
#include "hosts/device/device_data.h"
#include "hosts/device/device_folder.h"
#include "hosts/device/emulated_display.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/folders.h"
#include "hosts/device/host_options.h"
#include "hosts/device/iconv_code_page.h"
#include "hosts/device/icu_collation.h"
#include "hosts/device/images_qt.h"
#include "hosts/device/native_threads.h"
#include "hosts/device/phone_number_plan.h"
#include "platform/codepage.h"
#include "platform/device.h"
#include "platform/services.h"

namespace kelvaro::platform {

// The vibrator's LED lights the phone widget's vibration frame.
class DesktopLed : public NotificationLed {
public:
    int set_led(int led_number, bool on) override;
    void set_widget(PhoneWidget* widget) { widget_ = widget; }

private:
    PhoneWidget* widget_ = nullptr;
    uint32_t lit_ = 0;  // one bit per LED number below 32
};

// Every service of the emulated phone on the desktop, and the phone widget that shows it. Needs
// a QApplication.
struct DesktopPhone {
    DesktopPhone(const HostOptions& options, const Folders& folders);
    Services services();
    // After the program has ended: a call it placed goes on, its call screen shown, until the
    // call ends or the phone's window is closed.
    void stay_for_call();

    SystemClock clock;
    IconvCodePage code_page;
    PhoneNumberPlan number_plan;
    IcuCollations collations;
    QtImages images;
    EmulatedDisplay display;
    DesktopWindow window;
    DesktopShell shell;
    DesktopLed led;
    EmulatedPhone telephone{clock};
    DeviceFolderServices components;
    LocalInstance instance;
    NativeThreads threads;
    device::DeviceData device_data;
    QtContactDialogs contact_dialogs;
    std::unique_ptr<PhoneWidget> widget;
    // The contact store's looks for changes others made (another program, a sync).
    QTimer store_watch;
    // Syncs the contacts with the account's server; its status line is the widget's.
    std::unique_ptr<BackgroundSync> sync;
};

}  // namespace kelvaro::platform
