/*
 * Builds the phone's visible screen in two steps. phone_screen_state reduces the window, shell and
 * phone state to a PhoneScreen saying which overlays to draw and how tall the bars are, and
 * compose_phone_screen paints them over a copy of the display's frame memory. The painting order
 * is home picture, call screen, task bar, then menu bar, so the bars lie on top. Everything is
 * drawn as filled shapes, gradients and lines.
 */
#include "hosts/device/phone_screen.h"

#include <QLinearGradient>
#include <QPainter>

#include "hosts/device/emulated_phone.h"
#include "hosts/device/emulated_shell.h"
#include "hosts/device/emulated_window.h"

namespace kelvaro::platform {

namespace {

// A display format of 2 is read as 5-5-5 pixels; any other as 5-6-5.
constexpr uint16_t kFormat555 = 2;

void draw_task_bar(QPainter& p, int width, int height) {
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0x3A, 0x40, 0x48));
    shade.setColorAt(1, QColor(0x1E, 0x22, 0x28));
    p.fillRect(0, 0, width, height, shade);
    // The emulated phone's own emblem: a ring with a dot, the home button at the left.
    int s = std::max(2, height / 4);
    const QColor light(0xE8, 0xEE, 0xF8);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(light, std::max(1, s / 3)));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(s + s, height / 2.0);
    p.drawEllipse(centre, s * 0.9, s * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawEllipse(centre, s * 0.3, s * 0.3);
    p.restore();
    // Signal strength and battery at the right.
    int bar = std::max(1, height / 10);
    int right = width - s;
    for (int i = 0; i < 4; ++i) {
        // Signal bars rise in quarters of half the bar height: for 26 they are 3, 6, 9 and 13
        // tall, 2 wide, standing on row 19.
        int h = (i + 1) * (height / 2) / 4;
        p.fillRect(right - 8 * s + i * 2 * bar, height * 3 / 4 - h, bar, h, light);
    }
    p.setPen(light);
    p.drawRect(right - 3 * s, height / 3, 2 * s, height / 3);
    p.fillRect(right - 3 * s + 1, height / 3 + 1, s, height / 3 - 1, light);
}

void draw_menu_bar(QPainter& p, int top, int width, int height, bool input_button) {
    QLinearGradient shade(0, top, 0, top + height);
    shade.setColorAt(0, QColor(0x4A, 0x4A, 0x4A));
    shade.setColorAt(1, QColor(0x1A, 0x1A, 0x1A));
    p.fillRect(0, top, width, height, shade);
    if (!input_button) return;
    // The input-panel button: a small keyboard in the middle.
    int kw = height, kh = height / 2;
    QRect keys(width / 2 - kw / 2, top + (height - kh) / 2, kw, kh);
    p.setPen(QColor(0xD0, 0xD0, 0xD0));
    p.drawRect(keys);
    int dot = std::max(1, kh / 6);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            p.fillRect(keys.x() + (col + 1) * kw / 6 - dot / 2, keys.y() + (row + 1) * kh / 3, dot,
                       dot, QColor(0xD0, 0xD0, 0xD0));
        }
    }
}

void draw_home(QPainter& p, int width, int height) {
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(0x6F, 0xA8, 0xDC));
    sky.setColorAt(1, QColor(0x1F, 0x4E, 0x86));
    p.fillRect(0, 0, width, height, sky);
    // The program's tile: a contact card with a head and shoulders.
    QRect tile = home_tile(width, height);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF4, 0xF6, 0xFA));
    p.drawRoundedRect(tile, tile.width() / 8.0, tile.width() / 8.0);
    p.setBrush(QColor(0x2B, 0x55, 0x98));
    int u = tile.width() / 8;
    p.drawEllipse(QPoint(tile.center().x(), tile.y() + 3 * u), u + u / 2, u + u / 2);
    p.drawChord(QRect(tile.x() + 3 * u / 2, tile.y() + 5 * u, tile.width() - 3 * u, 4 * u), 0,
                180 * 16);
}

}  // namespace

PhoneScreen phone_screen_state(const EmulatedWindow& window, const EmulatedShell& shell,
                               const EmulatedPhone& phone) {
    PhoneScreen screen;
    screen.home = !window.window_visible();
    // A ringing call shows only while the phone application's incoming-call window paints.
    bool shows = phone.call().state == CallPhase::Ringing ? phone.ringer_shown() : phone.in_call();
    // The call screen covers only the home screen or a covered program window.
    if (shows && (screen.home || window.covered())) {
        // The call screen keeps the phone's task bar and needs no menu bar.
        screen.call = call_screen_for(phone);
        // menu_bar stays 0, so no menu bar is drawn over the call screen.
        screen.task_bar = shell.task_bar_height();
        return screen;
    }
    bool task_bar = screen.home || shell.task_bar_shown();
    bool menu_bar = screen.home || shell.menu_bar_exists();
    screen.task_bar = task_bar ? shell.task_bar_height() : 0;
    screen.menu_bar = menu_bar ? shell.menu_bar_height() : 0;
    screen.input_button = screen.home || shell.input_button_shown();
    return screen;
}

QRect home_tile(int width, int height) {
    // A third of the shorter side, centred: 240 by 320 gives an 80-pixel square at (80, 120).
    int size = std::min(width, height) / 3;
    return QRect((width - size) / 2, (height - size) / 2, size, size);
}

QImage compose_phone_screen(const EmulatedDisplay& display, const PhoneScreen& screen) {
    int width = display.width(), height = display.height();
    // The QImage wraps the display's memory without copying, 2 bytes a pixel; the conversion
    // copies it, so painting never touches the display.
    QImage frame(reinterpret_cast<const uchar*>(display.pixels()), width, height, width * 2,
                 display.format() == kFormat555 ? QImage::Format_RGB555 : QImage::Format_RGB16);
    QImage image = frame.convertToFormat(QImage::Format_RGB32);
    QPainter p(&image);
    if (screen.home && !screen.call) draw_home(p, width, height);
    if (screen.call) draw_call_screen(p, width, height, screen.task_bar, *screen.call);
    if (screen.task_bar > 0) draw_task_bar(p, width, screen.task_bar);
    if (screen.menu_bar > 0)
        draw_menu_bar(p, height - screen.menu_bar, width, screen.menu_bar, screen.input_button);
    p.end();
    return image;
}

}  // namespace kelvaro::platform
