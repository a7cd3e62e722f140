#pragma once

#include <QRect>
#include <cstdint>
#include <functional>

#include "settings_dialog/sheet_host.h"

class QWidget;

namespace kelvaro {

// How the desktop shows the settings sheet: a modal dialog over the emulated phone's screen, at
// the screen's size and scale, one tab per page.
struct QtSheetPlace {
    QWidget* phone = nullptr;       // the phone widget the sheet covers
    std::function<QRect()> screen;  // the phone's screen in the phone widget's coordinates
    int scale = 1;                  // screen pixels per display pixel
    // The phone's virtual-key code of a keyboard key, 0 for keys the phone does not have.
    std::function<uint32_t(int qt_key)> virtual_key;
};

class QtSettingsSheet : public SheetHost {
public:
    explicit QtSettingsSheet(QtSheetPlace place) : place_(std::move(place)) {}
    SheetResult run(SettingsSheet& sheet) override;

private:
    QtSheetPlace place_;
};

}  // namespace kelvaro
