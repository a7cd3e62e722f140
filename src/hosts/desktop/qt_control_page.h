#pragma once

#include <QWidget>
#include <map>

#include "settings_dialog/sheet_page.h"

namespace kelvaro {

// A page of plain controls (Main, Speed, Format, Tolerance, About) as Qt widgets: labels, check
// boxes, digits-only number fields, trackbars with their value labels, drop-downs and edits, in
// the page's order, group boxes around their members.
class ControlPage : public QWidget {
public:
    explicit ControlPage(SettingsPage& page);
    // What the user did goes back into the page's controls.
    void collect();
    // The widget of a control (tests drive them); null for none.
    QWidget* widget(int32_t id) const;

private:
    SettingsPage& page_;
    std::map<int32_t, QWidget*> widgets_;
};

}  // namespace kelvaro
