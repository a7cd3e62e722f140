/*
 * Assembles the emulated phone on the desktop. The members are built in declaration order, and the
 * constructor wires the widget, background sync, shell, LED, contact dialogs and telephone
 * together. services hands out pointers to the members, which stay valid while the DesktopPhone
 * lives. stay_for_call runs a further event loop until a running call ends.
 */
#include "hosts/desktop/desktop_phone.h"

#include <QApplication>

#include "hosts/device/call_screen.h"
#include "hosts/device/number_display.h"

namespace kelvaro::platform {

int DesktopLed::set_led(int led_number, bool on) {
    // Numbers outside 0–31 change nothing and return 0; the check also keeps the shift below from
    // reaching 32.
    if (led_number < 0 || led_number >= 32) return 0;
    uint32_t bit = 1u << led_number;
    lit_ = on ? (lit_ | bit) : (lit_ & ~bit);
    // The frame vibrates while any LED is lit: turning off LED 3 while LED 5 is on keeps it
    // vibrating.
    if (widget_) widget_->set_vibrating(lit_ != 0);
    return 1;
}

DesktopPhone::DesktopPhone(const HostOptions& options, const Folders& folders)
    : display(options.screen_width, options.screen_height, options.pixel_format == 555 ? 2 : 1,
              options.raw_frame_buffer),
      shell(window, options.effective_task_bar(), options.effective_menu_bar()),
      components(folders.device),
      instance(window),
      device_data(folders.device) {
    display.set_orientation(options.orientation);
    // The widget is created after the display, shell and telephone it uses are constructed. The
    // sync comes after the widget because it writes to the widget's status line.
    widget =
        std::make_unique<PhoneWidget>(window, display, shell, telephone, options.effective_scale());
    sync = std::make_unique<BackgroundSync>(device_data.database, folders.device,
                                            widget->status_line());
    attach_phone_to_window(telephone, window);
    shell.set_owner(widget.get());
    shell.set_startup_folder(folders.startup());
    shell.set_ringtones_folder(folders.ringtones());
    led.set_widget(widget.get());
    contact_dialogs.set_owner(widget.get());
    device_data.contacts.set_dialogs(&contact_dialogs);
    telephone.set_call_log(&device_data.calls);
    telephone.set_registry(&device_data.registry);
    telephone.set_home_region(options.region.empty() ? region_from_environment() : options.region);
    // Caller names are found through the device data's contacts, with the phone number plan used
    // to compare numbers.
    telephone.set_name_lookup([this](std::string_view number) {
        return device_data.contact_name_for(number, &number_plan);
    });
    QObject::connect(&store_watch, &QTimer::timeout,
                     [this] { device_data.contacts.look_for_changes(); });
    // Polls the store, so edits by another program or a background sync reach the contacts
    // service.
    store_watch.start(static_cast<int>(device::SqliteContactStore::kChangeLookMs));
}

Services DesktopPhone::services() {
    Services s;
    s.clock = &clock;
    s.window = &window;
    s.display = &display;
    s.images = &images;
    s.shell = &shell;
    s.led = &led;
    s.components = &components;
    s.instance = &instance;
    s.code_page = &code_page;
    s.number_plan = &number_plan;
    s.collations = &collations;
    s.contacts = &device_data.contacts;
    s.registry = &device_data.registry;
    s.phone = &telephone;
    s.threads = &threads;
    return s;
}

void DesktopPhone::stay_for_call() {
    // Returns at once when no call is running or the window is already hidden.
    if (!telephone.in_call() || !widget->isVisible()) return;
    int id = telephone.add_listener([](CallEvent event, const Call&) {
        if (event == CallEvent::Ended) QCoreApplication::quit();
    });
    QApplication::exec();
    // Removed after exec returns, so the quitting listener doesn't outlive this loop.
    telephone.remove_listener(id);
}

}  // namespace kelvaro::platform
