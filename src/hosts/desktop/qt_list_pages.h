#pragma once

#include <QWidget>

#include "hosts/desktop/qt_sheet.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kelvaro {

// The Buttons page: the 32 bindings (action, code). A double click or Enter on a row waits for
// the next key, which becomes the row's binding at once; Undefine unbinds it, Cancel stops
// waiting, and so does leaving the sheet.
class ButtonsPage : public QWidget {
public:
    ButtonsPage(SettingsSheet& sheet, const QtSheetPlace& place);
    QTreeWidget* list() const { return list_; }
    void start_capture();
    void end_capture();
    // A key pressed while capturing: true when it was taken (or must go nowhere else).
    bool key_pressed(int qt_key);

private:
    void show_row(int row);

    SettingsSheet& sheet_;
    const QtSheetPlace& place_;
    QTreeWidget* list_;
    QLabel* press_;
    QPushButton* undefine_;
    QPushButton* cancel_;
};

// The Ringtones page: the rules (category, ringtone) in priority order, with a context menu to
// change or remove a category's ringtone and move its rule up or down.
class RingtonesPage : public QWidget {
public:
    RingtonesPage(SettingsSheet& sheet, const QtSheetPlace& place);
    QTreeWidget* list() const { return list_; }
    void change();
    void remove();
    void move(int step);
    void fill();

private:
    void select();

    SettingsSheet& sheet_;
    const QtSheetPlace& place_;
    QTreeWidget* list_;
};

}  // namespace kelvaro
