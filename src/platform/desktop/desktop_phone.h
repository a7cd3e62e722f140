#pragma once

#include <memory>

#include "platform/codepage.h"
#include "platform/desktop/desktop_shell.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/local_instance.h"
#include "platform/desktop/phone_widget.h"
#include "platform/desktop/qt_contact_dialogs.h"
#include "platform/desktop/system_clock.h"
#include "platform/device.h"
#include "platform/device/device_data.h"
#include "platform/device/device_folder.h"
#include "platform/device/emulated_display.h"
#include "platform/device/emulated_phone.h"
#include "platform/device/folders.h"
#include "platform/device/host_options.h"
#include "platform/device/images_qt.h"
#include "platform/device/native_threads.h"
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
    CodePage code_page;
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
};

}  // namespace kelvaro::platform
