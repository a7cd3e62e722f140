#pragma once

#include <QDialog>
#include <array>

#include "hosts/desktop/qt_sheet.h"

class QPushButton;
class QScrollArea;
class QTabWidget;

namespace kelvaro {

class ButtonsPage;
class ControlPage;
class RingtonesPage;

// The sheet's dialog: one tab per page in the sheet's order, each page made when its tab is
// first shown and scrolled when taller than the room; OK, and the Main page's Default and
// Cancel soft keys.
class SheetDialog : public QDialog {
public:
    SheetDialog(SettingsSheet& sheet, const QtSheetPlace& place, QWidget* parent = nullptr);

    // Text for a screen this many pixels high (about 29 lines on it, whatever its size and
    // scale), and check box indicators as tall as the text, not the desktop's small ones.
    void size_text_for(int screen_height);

    QTabWidget* tabs() const { return tabs_; }
    // A page's widgets once its tab has been shown; null before.
    ControlPage* control_page(PageKind kind) const;
    ButtonsPage* buttons_page() const { return buttons_; }
    RingtonesPage* ringtones_page() const { return ringtones_; }
    QScrollArea* scroller(PageKind kind) const { return scrollers_[static_cast<size_t>(kind)]; }
    QPushButton* ok_button() const { return ok_; }
    QPushButton* default_button() const { return default_; }
    QPushButton* cancel_button() const { return cancel_; }
    SheetResult outcome() const { return outcome_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show_tab(int index);
    void close_as(SheetResult result);

    SettingsSheet& sheet_;
    const QtSheetPlace& place_;
    QTabWidget* tabs_;
    std::array<QScrollArea*, kPageCount> scrollers_{};
    std::array<ControlPage*, kPageCount> control_pages_{};
    ButtonsPage* buttons_ = nullptr;
    RingtonesPage* ringtones_ = nullptr;
    QPushButton* ok_;
    QPushButton* default_;
    QPushButton* cancel_;
    SheetResult outcome_ = SheetResult::Cancel;
};

}  // namespace kelvaro
