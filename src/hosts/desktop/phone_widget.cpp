/*
 * Shows the emulated phone as one Qt widget: the scaled display at top left, two rows of hardware
 * buttons under it, a status line, and the network panel on the right. Mouse and key input goes
 * first to call_input_, so a shown call screen can take it. Otherwise it becomes window messages
 * that are sent and pumped at once, or key presses for the phone application when the program is
 * not taking input. Redraws come from the display's frame listener, the window's change listener,
 * vibration, and a clock that runs during calls.
 */
#include "hosts/desktop/phone_widget.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "hosts/desktop/desktop_window.h"
#include "hosts/desktop/phone_panel.h"
#include "hosts/device/call_screen.h"
#include "hosts/device/emulated_display.h"
#include "hosts/device/emulated_phone.h"
#include "hosts/device/emulated_shell.h"
#include "hosts/device/phone_screen.h"
#include "platform/window.h"

namespace kelvaro::platform {

namespace {

constexpr uint32_t kCharBackspace = 8;  // typed on the keyboard: the search keypad's clear key

constexpr int kButtonHeight = 30;
constexpr int kButtonRows = 2;
constexpr int kButtonColumns = 5;
constexpr int kCallClockMs = 250;
constexpr int kPanelWidth = 200;
constexpr int kStatusHeight = 20;

}  // namespace

PhoneWidget::PhoneWidget(DesktopWindow& window, EmulatedDisplay& display, EmulatedShell& shell,
                         EmulatedPhone& phone, int scale)
    : window_(window),
      display_(display),
      shell_(shell),
      phone_(phone),
      call_input_(phone),
      panel_(new PhonePanel(phone, this)),
      status_line_(new QLabel(this)),
      scale_(scale),
      border_(8) {
    setWindowTitle("Kelvaro phone");
    setFocusPolicy(Qt::StrongFocus);
    // Layout example with border 8 and a 240×320 display at scale 2: the screen is 480×640 at
    // (8,8), width 496, buttons_top 647+1+8 = 656, status_top 656+60+4 = 720, height 720+20+4 =
    // 744, and the widget is 696×744.
    QRect screen = screen_rect();
    int width = screen.width() + 2 * border_;
    int buttons_top = screen.bottom() + 1 + border_;
    int status_top = buttons_top + kButtonRows * kButtonHeight + border_ / 2;
    int height = status_top + kStatusHeight + border_ / 2;
    setFixedSize(width + kPanelWidth, height);
    status_line_->setGeometry(border_, status_top, width - 2 * border_, kStatusHeight);
    status_line_->setAlignment(Qt::AlignCenter);
    status_line_->setStyleSheet("color: #d4d8e0");
    panel_->setGeometry(width, 0, kPanelWidth, height);
    // Column runs 0 to 4 and row 0 to 1 in the grid under the screen; each key sends the virtual
    // key given here.
    add_button("Talk", kKeyTalk, 0, 0);
    add_button("\u2191", kKeyUp, 2, 0);
    add_button("End", kKeyEnd, 4, 0);
    add_button("Vol+", kKeyVolumeUp, 3, 0);
    add_button("Vol\u2212", kKeyVolumeDown, 1, 0);
    add_button("\u2190", kKeyLeft, 1, 1);
    add_button("\u2193", kKeyDown, 2, 1);
    add_button("\u2192", kKeyRight, 3, 1);
    add_button("Enter", kKeyEnter, 4, 1);
    add_button("Back", kKeyEscape, 0, 1);
    // Every new display frame repaints the widget.
    display_.set_frame_listener([this] { update(); });
    // The phone appears with the program's window; a start that only wakes a running instance
    // never shows it.
    window_.set_change_listener([this] {
        if (window_.exists() && !isVisible()) show();
        update();
    });
    // During a call, the panel and screen refresh four times a second so the shown duration keeps
    // counting.
    call_clock_.setInterval(kCallClockMs);
    connect(&call_clock_, &QTimer::timeout, this, [this] {
        panel_->refresh();
        update();
    });
    // Any event but Ended (re)starts the clock, since QTimer::start restarts a running timer.
    call_listener_ = phone_.add_listener([this](CallEvent event, const Call&) {
        if (event == CallEvent::Ended) {
            call_clock_.stop();
        } else {
            call_clock_.start();
        }
        update();
    });
}

PhoneWidget::~PhoneWidget() {
    phone_.remove_listener(call_listener_);
}

PhoneScreen PhoneWidget::screen_state() const {
    // The call screen's pressed look comes from call_input_, which the shared phone screen state
    // does not hold.
    PhoneScreen screen = phone_screen_state(window_, shell_, phone_);
    if (screen.call) {
        screen.call->hang_up_pressed = call_input_.button_held();
        screen.call->answer_pressed = call_input_.answer_held();
    }
    return screen;
}

bool PhoneWidget::call_screen_shown() const {
    return screen_state().call.has_value();
}

QPoint PhoneWidget::display_pixel(QPoint position) const {
    // Maps a widget point to a display pixel; with scale 2, (28,48) minus the (8,8) corner gives
    // (20,40), then (10,20).
    return (position - screen_rect().topLeft()) / scale_;
}

QRect PhoneWidget::screen_rect() const {
    return QRect(border_, border_, display_.width() * scale_, display_.height() * scale_);
}

void PhoneWidget::add_button(const QString& label, uint32_t vk, int column, int row) {
    auto* button = new QPushButton(label, this);
    button->setFocusPolicy(Qt::NoFocus);
    QRect screen = screen_rect();
    // Each of the five columns gets a fifth of the screen width, for example 480/5 = 96, less 2 px
    // as a gap.
    int width = screen.width() / kButtonColumns;
    int top = screen.bottom() + 1 + border_ + row * kButtonHeight;
    button->setGeometry(border_ + column * width, top, width - 2, kButtonHeight - 2);
    // Press and release map to key down and key up, so a held button stays held for the program.
    connect(button, &QPushButton::pressed, this, [this, vk] { hardware_key(kMsgKeyDown, vk); });
    connect(button, &QPushButton::released, this, [this, vk] { hardware_key(kMsgKeyUp, vk); });
}

void PhoneWidget::set_vibrating(bool on) {
    // Setting the same state again does not repaint.
    if (on == vibrating_) return;
    vibrating_ = on;
    update();
}

bool PhoneWidget::save_grab(const QString& path) {
    QPixmap picture;
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        // Grabs the window's frame area from the screen, decorations included. Without a screen,
        // or when that grab is null, the widget's own grab is saved instead.
        picture = screen->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    }
    if (picture.isNull()) picture = grab();
    return picture.save(path, "PNG");
}

uint32_t PhoneWidget::virtual_key(int qt_key) {
    // Qt's digit keys are contiguous, so Qt::Key_7 becomes kKeyDigit0 + 7.
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return kKeyDigit0 + (qt_key - Qt::Key_0);
    switch (qt_key) {
        case Qt::Key_Left:
            return kKeyLeft;
        case Qt::Key_Up:
            return kKeyUp;
        case Qt::Key_Right:
            return kKeyRight;
        case Qt::Key_Down:
            return kKeyDown;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kKeyEnter;
        case Qt::Key_Escape:
            return kKeyEscape;
        case Qt::Key_Plus:
            return kKeyPlus;
        case Qt::Key_F3:
            return kKeyTalk;
        case Qt::Key_F4:
            return kKeyEnd;
        case Qt::Key_F6:
            return kKeyVolumeUp;
        case Qt::Key_F7:
            return kKeyVolumeDown;
        default:
            // 0 means the key has no phone meaning, and the callers pass such keys on.
            return 0;
    }
}

void PhoneWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x20, 0x20, 0x24));
    QRect screen = screen_rect();
    if (vibrating_) {
        // While vibrating, a band of border_/2 pixels around the screen is painted orange.
        p.fillRect(screen.adjusted(-border_ / 2, -border_ / 2, border_ / 2, border_ / 2),
                   QColor(0xFF, 0x8C, 0x1A));
    }
    QImage image = compose_phone_screen(display_, screen_state());
    p.drawImage(screen, image);  // an integer scale of a smooth-less painter keeps pixels sharp
}

bool PhoneWidget::client_point(QPoint position, int& x, int& y) const {
    QRect screen = screen_rect();
    if (!screen.contains(position)) return false;
    EmulatedWindow::Geometry g = window_.geometry();
    // Converts to the program window's client coordinates. With scale 2, the screen at (8,8) and
    // the window at (0,20), point (108,58) gives (100/2 − 0, 50/2 − 20) = (50,5).
    x = (position.x() - screen.x()) / scale_ - g.x;
    y = (position.y() - screen.y()) / scale_ - g.y;
    return true;
}

void PhoneWidget::touch(uint32_t message, uint32_t flags, QPoint position) {
    int x = 0, y = 0;
    // A press outside the screen is dropped; moves and releases outside it are clamped instead.
    if (!client_point(position, x, y) && message == kMsgLeftButtonDown) return;
    if (!client_point(position, x, y)) {
        // A finger that leaves the screen stays at its edge.
        QRect screen = screen_rect();
        // right() and bottom() are the last inside pixels, so the clamped point always passes
        // client_point.
        QPoint inside(std::clamp(position.x(), screen.left(), screen.right()),
                      std::clamp(position.y(), screen.top(), screen.bottom()));
        client_point(inside, x, y);
    }
    window_.send_message(message, flags, pack_point(x, y));
    // Pumping at once lets the program handle each touch before the next Qt event.
    window_.pump();
}

void PhoneWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QPoint position = event->position().toPoint();
    QSize display(display_.width(), display_.height());
    if (!screen_rect().contains(position)) return;
    // A touch taken by the call screen goes no further than a repaint.
    if (call_input_.touch_down(call_screen_shown(), display_pixel(position), display)) {
        update();
        return;
    }
    // With the program's window hidden, the home screen shows, and only its tile reacts.
    if (!window_.window_visible()) {
        // The home screen: its tile starts the program, which is still running.
        QRect tile = home_tile(display_.width(), display_.height());
        QPoint pixel = display_pixel(position);
        if (window_.exists() && tile.contains(pixel)) {
            window_.set_foreground();
            window_.pump();
        }
        return;
    }
    // A window that is visible but not active gets no touches.
    if (!window_.window_active()) return;
    int x = 0, y = 0;
    if (!client_point(position, x, y)) return;
    // The press is remembered so that moves and the release go to the program only for presses it
    // saw.
    finger_down_ = true;
    touch(kMsgLeftButtonDown, kLeftButtonHeld, position);
}

void PhoneWidget::mouseMoveEvent(QMouseEvent* event) {
    // A move the call input takes, or one without a press the program received, is dropped.
    if (call_input_.touch_move() || !finger_down_) return;
    touch(kMsgMouseMove, kLeftButtonHeld, event->position().toPoint());
}

void PhoneWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    QSize display(display_.width(), display_.height());
    // The release is offered to the call input even outside the screen, where the display pixel
    // may lie out of range.
    if (call_input_.touch_up(display_pixel(event->position().toPoint()), display)) {
        update();
        return;
    }
    if (!finger_down_) return;
    // Cleared before sending, so a second release sends no second button-up.
    finger_down_ = false;
    touch(kMsgLeftButtonUp, 0, event->position().toPoint());
}

void PhoneWidget::hardware_key(uint32_t message, uint32_t vk) {
    // The call screen in front takes the keys; End hangs up.
    bool taken = message == kMsgKeyDown ? call_input_.key_down(call_screen_shown(), vk)
                                        : call_input_.key_up(call_screen_shown(), vk);
    if (taken) return;
    // Hardware keys reach the program while it has the game input open; else the system has
    // them, and the phone application takes its keys.
    if (!window_.window_active() || !display_.input_open()) {
        // Only key downs go to the phone application; key ups are dropped here.
        if (message == kMsgKeyDown) phone_.press_key(vk);
        return;
    }
    window_.send_message(message, vk, 0);
    window_.pump();
}

void PhoneWidget::keyPressEvent(QKeyEvent* event) {
    uint32_t vk = virtual_key(event->key());
    // Mapped keys act as hardware keys. Other keys may still be typed characters.
    if (vk != 0) return hardware_key(kMsgKeyDown, vk);
    // The computer's keyboard types too: letters (the search takes them) and backspace.
    const QString text = event->text();
    uint32_t character = 0;
    if (event->key() == Qt::Key_Backspace)
        character = kCharBackspace;
    else if (text.size() == 1 && text[0].isLetter())
        character = text[0].unicode();
    // Any other key gets Qt's default handling.
    if (character == 0) return QWidget::keyPressEvent(event);
    // Characters reach the program only with no call screen shown, its window active and its input
    // open.
    if (call_screen_shown() || !window_.window_active() || !display_.input_open()) return;
    window_.send_message(kMsgChar, character, 0);
    window_.pump();
}

void PhoneWidget::keyReleaseEvent(QKeyEvent* event) {
    uint32_t vk = virtual_key(event->key());
    // Auto-repeated releases are skipped, so a held key sends one key up when it is let go, while
    // each repeated press still sends a key down.
    if (vk == 0 || event->isAutoRepeat()) return QWidget::keyReleaseEvent(event);
    hardware_key(kMsgKeyUp, vk);
}

void PhoneWidget::closeEvent(QCloseEvent* event) {
    // Closing the phone closes the program the way its own close does; the loop then ends.
    if (window_.exists()) {
        // The widget stays open; the close message goes through the posted queue and the pump.
        // Once the window no longer exists, a close is accepted.
        event->ignore();
        window_.post_message(kMsgClose, 0, 0);
        return;
    }
    event->accept();
}

}  // namespace kelvaro::platform
