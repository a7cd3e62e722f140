#include "hosts/device/call_screen.h"

#include <QFont>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <optional>
#include <cstdio>
#include <string_view>
#include <vector>

#include "hosts/device/emulated_phone.h"
#include "hosts/device/emulated_window.h"
#include "hosts/device/number_display.h"
#include "hosts/device/pixel_font.h"

namespace kelvaro::platform {

namespace {

const QColor kBackgroundTop(0x24, 0x34, 0x46);
const QColor kBackgroundBottom(0x0B, 0x12, 0x1B);
const QColor kAvatar(0x3A, 0x50, 0x68);
const QColor kAvatarFigure(0x9D, 0xB4, 0xCC);
const QColor kText(0xF4, 0xF7, 0xFB);
const QColor kQuietText(0x9F, 0xB0, 0xC2);
const QColor kHangUp(0xE0, 0x3E, 0x36);
const QColor kHangUpPressed(0x9E, 0x26, 0x20);
const QColor kAnswer(0x2F, 0xB0, 0x4E);
const QColor kAnswerPressed(0x1D, 0x73, 0x32);
// The names on the phone's screens: the phone's one outline font (fonts-dejavu-core).
const char* const kNameFamily = "DejaVu Sans";

// The largest scale, at most `most`, at which every line fits the width.
int fitting_scale(const std::vector<std::string_view>& lines, int width, int most) {
    int widest = 0;
    for (std::string_view line : lines) widest = std::max(widest, PixelFont::width(line));
    int scale = most;
    while (scale > 1 && widest * scale > width) --scale;
    return scale;
}

// The text in lines no wider than `width` at scale 1: each line broken after the last space
// that fits, or where a number without spaces stops fitting.
std::vector<std::string_view> wrapped_lines(std::string_view text, int width) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t take = text.size();
        while (take > 1 && PixelFont::width(text.substr(0, take)) > width) --take;
        if (take < text.size()) {
            const size_t space = text.substr(0, take + 1).rfind(' ');
            if (space != std::string_view::npos && space > 0) take = space;
        }
        lines.push_back(text.substr(0, take));
        text.remove_prefix(take);
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return lines;
}

// The number on one line, or on two split at the space nearest its middle when one line would
// need the smallest scale; a number too wide even then is wrapped, never cut at the screen's
// edges.
std::vector<std::string_view> number_lines(std::string_view number, int width, int most) {
    std::vector<std::string_view> one{number};
    size_t best = std::string_view::npos, middle = number.size() / 2;
    auto distance = [middle](size_t at) { return at > middle ? at - middle : middle - at; };
    for (size_t i = number.find(' '); i != std::string_view::npos; i = number.find(' ', i + 1)) {
        if (best == std::string_view::npos || distance(i) < distance(best)) best = i;
    }
    if (fitting_scale(one, width, most) > 1) return one;
    if (best != std::string_view::npos) {
        std::vector<std::string_view> two{number.substr(0, best), number.substr(best + 1)};
        if (fitting_scale(two, width, most) > 1) return two;
    }
    return PixelFont::width(number) <= width ? one : wrapped_lines(number, width);
}

// Text centred on x, its top at y; returns the row below it.
int draw_centred(QPainter& p, int x, int y, std::string_view text, int scale, QColor colour) {
    int width = PixelFont::width(text) * scale;
    PixelFont::draw(p, QPoint(x - width / 2, y), text, scale, colour);
    return y + PixelFont::kRows * scale;
}

bool landscape(int width, int height) {
    return width > height;
}

// A head and shoulders in a circle.
void draw_avatar(QPainter& p, QPoint centre, int radius) {
    p.setPen(Qt::NoPen);
    p.setBrush(kAvatar);
    p.drawEllipse(centre, radius, radius);
    p.save();
    QPainterPath circle;
    circle.addEllipse(centre, radius, radius);
    p.setClipPath(circle);
    p.setBrush(kAvatarFigure);
    int head = radius * 2 / 5;
    p.drawEllipse(QPoint(centre.x(), centre.y() - radius / 5), head, head);
    p.drawEllipse(QPoint(centre.x(), centre.y() + radius), radius * 3 / 4, radius * 3 / 5);
    p.restore();
}

// A handset lying on its back, in the button's square.
void draw_hang_up_handset(QPainter& p, QRect button) {
    double d = button.width();
    QPointF c = QRectF(button).center();
    QPen handset(kText, std::max(2.0, d * 0.11), Qt::SolidLine, Qt::RoundCap);
    p.setPen(handset);
    p.setBrush(Qt::NoBrush);
    QRectF arch(c.x() - d * 0.27, c.y() - d * 0.09, d * 0.54, d * 0.36);
    p.drawArc(arch, 25 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kText);
    double ear_w = d * 0.17, ear_h = d * 0.09;
    p.drawRoundedRect(QRectF(c.x() - d * 0.31, c.y() - d * 0.01, ear_w, ear_h), ear_h / 2,
                      ear_h / 2);
    p.drawRoundedRect(QRectF(c.x() + d * 0.31 - ear_w, c.y() - d * 0.01, ear_w, ear_h), ear_h / 2,
                      ear_h / 2);
}

// A red disc with a handset lying on its back.
void draw_hang_up(QPainter& p, QRect button, bool pressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? kHangUpPressed : kHangUp);
    p.drawEllipse(button);
    draw_hang_up_handset(p, button);
}

// A green disc with a handset standing up.
void draw_answer(QPainter& p, QRect button, bool pressed) {
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? kAnswerPressed : kAnswer);
    p.drawEllipse(button);
    p.save();
    p.translate(QRectF(button).center());
    p.rotate(-135);
    p.translate(-QRectF(button).center());
    draw_hang_up_handset(p, button);
    p.restore();
}

// Where a call button's square lies: `at` is its centre's share of the column, in tenths.
QRect call_button(int width, int height, int at) {
    int size = std::min(width, height) * 11 / 50;
    int bottom = height - size * 2 / 5;
    // Under the texts, or in the right-hand column of a landscape screen.
    bool wide = landscape(width, height);
    int left = wide ? width * 2 / 5 : 0;
    int column = width - left;
    int centre = left + column * at / 10;
    return QRect(centre - size / 2, bottom - size, size, size);
}

}  // namespace

QRect hang_up_button(int width, int height, bool ringing) {
    return call_button(width, height, ringing ? 7 : 5);
}

QRect answer_button(int width, int height) {
    return call_button(width, height, 3);
}

CallScreen call_screen_for(const EmulatedPhone& phone) {
    const Call& call = phone.call();
    CallScreen screen;
    screen.number = display_number(call.number, phone.home_region());
    screen.name = call.name;
    if (call.identity == CallerIdentity::Withheld) screen.number = "WITHHELD";
    if (call.identity == CallerIdentity::Unknown && call.number.empty()) screen.number = "UNKNOWN";
    screen.ringing = call.state == CallPhase::Ringing;
    screen.connected = call.state == CallPhase::Connected;
    screen.duration_ms = phone.call_duration();
    return screen;
}

std::string call_duration_text(uint32_t duration_ms) {
    uint32_t seconds = duration_ms / 1000;
    char text[24];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    }
    return text;
}

void draw_call_screen(QPainter& p, int width, int height, int top, const CallScreen& screen) {
    QLinearGradient shade(0, top, 0, height);
    shade.setColorAt(0, kBackgroundTop);
    shade.setColorAt(1, kBackgroundBottom);
    p.fillRect(0, 0, width, height, shade);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    int area = height - top;
    int unit = std::min(width, area);
    QRect button = hang_up_button(width, height, screen.ringing);

    // The avatar above the texts, or beside them on a landscape screen; the button below them.
    int radius = 0, column = width, text_x = width / 2, y = top + area / 12;
    if (landscape(width, height)) {
        column = width * 2 / 5;
        radius = std::min(area * 11 / 50, column * 3 / 8);
        draw_avatar(p, QPoint(column / 2, top + (button.top() - top) / 2 + radius / 4), radius);
        column = width - column;
        text_x = width - column / 2;
        y = top;
    } else {
        radius = std::min(unit * 3 / 20, area / 10);
        draw_avatar(p, QPoint(width / 2, y + radius), radius);
        y += 2 * radius;
    }
    // "CALLING...", the number and the time, as large as they fit between the avatar (or the
    // top) and the button, centred there.
    int margin = std::max(4, column / 24);
    std::vector<std::string_view> lines =
        number_lines(screen.number, column - 2 * margin, std::max(2, unit / 80));
    int large = fitting_scale(lines, column - 2 * margin, std::max(2, unit / 80));
    int small = std::max(1, std::min(unit / 100, large > 2 ? large - 1 : large));
    int space = button.top() - small * 3 - y;
    int gap = small * 5;
    // A known number: the contact's name above it, the number a size smaller. Outline fonts
    // need the GUI application (the desktop's, or the simulator's offscreen one).
    const bool named =
        !screen.name.empty() && qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    std::optional<QFont> name_font;
    if (named) {
        name_font.emplace(kNameFamily);
        // A long name takes a smaller size, down to two thirds, before it is cut with "…".
        const int size = std::max(8, PixelFont::kRows * large * 3 / 2);
        const QString full = QString::fromStdString(screen.name);
        for (int s = size; s >= std::max(8, size * 2 / 3); --s) {
            name_font->setPixelSize(s);
            if (QFontMetrics(*name_font).horizontalAdvance(full) <= column - 2 * margin) break;
        }
    }
    const int name_height = named ? QFontMetrics(*name_font).height() + gap : 0;
    if (named && large > 2) large = std::max(2, large - 1);
    auto block_height = [&](int scale) {
        int count = static_cast<int>(lines.size());
        return 2 * PixelFont::kRows * small + 2 * gap + name_height +
               count * PixelFont::kRows * scale + (count - 1) * 2 * scale;
    };
    while (large > 1 && block_height(large) > space) --large;
    y += std::max(0, (space - block_height(large)) / 2);
    const char* heading = screen.ringing ? "INCOMING CALL" : "CALLING...";
    if (screen.connected) heading = "CONNECTED";
    y = draw_centred(p, text_x, y, heading, small, kQuietText) + gap;
    if (named) {
        QFontMetrics metrics(*name_font);
        const QString name = metrics.elidedText(QString::fromStdString(screen.name),
                                                Qt::ElideRight, column - 2 * margin);
        p.setFont(*name_font);
        p.setPen(kText);
        p.drawText(QRect(text_x - column / 2, y, column, metrics.height()), Qt::AlignCenter, name);
        y += name_height;
    }
    for (std::string_view line : lines) {
        y = draw_centred(p, text_x, y, line, large, kText) + 2 * large;
    }
    y += gap - 2 * large;
    if (screen.connected) {
        draw_centred(p, text_x, y, call_duration_text(screen.duration_ms), small, kQuietText);
    }

    draw_hang_up(p, button, screen.hang_up_pressed);
    if (screen.ringing) draw_answer(p, answer_button(width, height), screen.answer_pressed);
    p.restore();
}

int attach_phone_to_window(EmulatedPhone& phone, EmulatedWindow& window) {
    phone.line().set_poster(
        [&window](std::function<void()> task) { window.post_task(std::move(task)); });
    phone.set_program_in_front([&window] { return window.window_visible() && !window.covered(); });
    return phone.add_listener([&window, &phone](CallEvent event, const Call& call) {
        if (event == CallEvent::Dialled) window.post_covered(true);
        if (event == CallEvent::Ringing && phone.app().running()) window.post_covered(true);
        if (event == CallEvent::Ended) {
            window.post_covered(false);
            // The phone returns to the program that placed the call; it hid itself meanwhile.
            if (call.by_program) window.post_task([&window] { window.come_back(); });
        }
    });
}

}  // namespace kelvaro::platform
