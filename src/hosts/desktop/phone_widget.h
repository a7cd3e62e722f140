#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

#include "hosts/device/call_screen_input.h"

namespace kelvaro::platform {

class DesktopWindow;
class PhonePanel;
class EmulatedDisplay;
class EmulatedPhone;
class EmulatedShell;
struct PhoneScreen;

// The emulated phone on the desktop: its screen at an integer scale, the hardware buttons under
// it, the mouse as the finger and the keyboard as the hardware keys. While the program's window
// is hidden the screen shows the home screen, whose tile brings the program back. A frame around
// the screen glows while the vibrator runs. While a call is in progress the phone's call screen
// covers the program's window or the home screen; its red button or End (F4) hangs up, and on a
// ringing call its green button or Talk (F3) answers. Beside the screen the phone panel plays
// the network: it rings the phone and hangs up from the other side. Under the keys a status
// line tells how the contacts sync.
class PhoneWidget : public QWidget {
public:
    PhoneWidget(DesktopWindow& window, EmulatedDisplay& display, EmulatedShell& shell,
                EmulatedPhone& phone, int scale);
    ~PhoneWidget() override;

    void set_vibrating(bool on);
    bool vibrating() const { return vibrating_; }
    // The phone's call screen is in front.
    bool call_screen_shown() const;
    // The part of the widget that shows the display.
    QRect screen_rect() const;
    PhonePanel& panel() const { return *panel_; }
    // The line under the keys where the phone tells how its contacts sync.
    QLabel& status_line() const { return *status_line_; }
    // Grabs the phone as the display server shows it (the widget's own rendering where the
    // platform cannot grab) into a PNG file.
    bool save_grab(const QString& path);
    // Virtual-key code of a keyboard key, 0 for keys the phone does not have.
    static uint32_t virtual_key(int qt_key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    PhoneScreen screen_state() const;
    // Display pixel under a widget position.
    QPoint display_pixel(QPoint position) const;
    void add_button(const QString& label, uint32_t vk, int column, int row);
    void hardware_key(uint32_t message, uint32_t vk);
    // Display pixel under a widget position, as a point in the program window's client area.
    bool client_point(QPoint position, int& x, int& y) const;
    void touch(uint32_t message, uint32_t flags, QPoint position);

    DesktopWindow& window_;
    EmulatedDisplay& display_;
    EmulatedShell& shell_;
    EmulatedPhone& phone_;
    CallScreenInput call_input_;
    PhonePanel* panel_;
    QLabel* status_line_;
    QTimer call_clock_;  // repaints the call's running time
    int call_listener_ = 0;
    int scale_;
    int border_;
    bool finger_down_ = false;
    bool vibrating_ = false;
};

}  // namespace kelvaro::platform
