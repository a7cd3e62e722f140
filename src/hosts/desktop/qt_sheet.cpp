/*
 * Shows a SettingsSheet as a modal Qt dialog with one scrolled tab per page and OK, Default and
 * Cancel buttons. Each page is built only when its tab is first shown. While the Buttons page
 * captures a key, an application-wide event filter sends every key press to that page. close_as
 * ends a capture first, collects the control pages only on OK, and records the outcome that
 * QtSettingsSheet::run returns.
 */
#include "hosts/desktop/qt_sheet.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "hosts/desktop/qt_control_page.h"
#include "hosts/desktop/qt_list_pages.h"
#include "hosts/desktop/qt_sheet_dialog.h"

namespace kelvaro {

namespace {

QString wide(const TextString& text) {
    return QString::fromStdString(text.str());
}

// A scroll area whose steps follow the page scroller: a line is a tenth of the visible height,
// a page all of it.
class PageScrollArea : public QScrollArea {
public:
    explicit PageScrollArea(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // Scrolling is vertical only; the resizable widget is laid out to the viewport's width.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        if (!widget()) return;
        // On every resize the scroller is reset to the content's preferred height and the
        // viewport's height. The steps come from its visible size: if it reports 300, a line is 30
        // and a page is 300, each at least 1.
        scroller_.start(widget()->sizeHint().height());
        scroller_.resize(viewport()->height());
        verticalScrollBar()->setSingleStep(std::max(scroller_.visible() / 10, 1));
        verticalScrollBar()->setPageStep(std::max(scroller_.visible(), 1));
    }

private:
    PageScroller scroller_;
};

}  // namespace

SheetDialog::SheetDialog(SettingsSheet& sheet, const QtSheetPlace& place, QWidget* parent)
    : QDialog(parent), sheet_(sheet), place_(place) {
    setWindowTitle("Settings");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    tabs_ = new QTabWidget(this);
    tabs_->setUsesScrollButtons(true);
    tabs_->setElideMode(Qt::ElideNone);
    for (int i = 0; i < kPageCount; ++i) {
        // Tabs start with empty scroll areas; show_tab fills each one the first time it is shown.
        scrollers_[static_cast<size_t>(i)] = new PageScrollArea(tabs_);
        tabs_->addTab(scrollers_[static_cast<size_t>(i)], wide(sheet.page(i).title));
    }
    layout->addWidget(tabs_, 1);
    auto* keys = new QHBoxLayout;
    const Language& l = sheet.context().language;
    default_ = new QPushButton(wide(l.Options_Menu_default), this);
    cancel_ = new QPushButton(wide(l.Options_Menu_cancel), this);
    ok_ = new QPushButton("OK", this);
    // No button is default or auto-default, so Enter reaches the focused widget, such as the
    // Buttons list, instead of closing the dialog.
    ok_->setDefault(false);
    ok_->setAutoDefault(false);
    default_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    keys->addWidget(default_);
    keys->addWidget(cancel_);
    keys->addStretch(1);
    keys->addWidget(ok_);
    layout->addLayout(keys);
    connect(default_, &QPushButton::clicked, this, [this] {
        // Default applies the sheet's defaults yet closes as Cancel, so the control pages are not
        // collected.
        sheet_.choose_defaults();
        close_as(SheetResult::Cancel);
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { close_as(SheetResult::Cancel); });
    connect(ok_, &QPushButton::clicked, this, [this] { close_as(SheetResult::Ok); });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) { show_tab(index); });
    show_tab(0);
    // Watching the whole application lets key presses be taken before the focused widget sees
    // them.
    qApp->installEventFilter(this);
}

void SheetDialog::size_text_for(int screen_height) {
    QFont font = this->font();
    // A screen 320 high gives 11-pixel text; short screens keep at least 9.
    font.setPixelSize(std::max(screen_height / 29, 9));
    setFont(font);
    const int side = std::max(QFontMetrics(font).ascent(), 9);
    // The indicator square matches the font's ascent, at least 9 pixels.
    setStyleSheet(QString("QCheckBox::indicator { width: %1px; height: %1px; }").arg(side));
}

ControlPage* SheetDialog::control_page(PageKind kind) const {
    return control_pages_[static_cast<size_t>(kind)];
}

void SheetDialog::show_tab(int index) {
    // The Default and Cancel soft keys belong to the Main page.
    default_->setVisible(index == 0);
    cancel_->setVisible(index == 0);
    const size_t i = static_cast<size_t>(index);
    // A negative index, meaning no tab, or a page already built stops here, so each page is made
    // once.
    if (index < 0 || index >= kPageCount || scrollers_[i]->widget()) return;
    const PageKind kind = static_cast<PageKind>(index);
    // The sheet is told of the page before its widgets are built.
    sheet_.show_page(kind);
    QWidget* page = nullptr;
    if (kind == PageKind::Buttons) {
        page = buttons_ = new ButtonsPage(sheet_, place_);
    } else if (kind == PageKind::Ringtones) {
        page = ringtones_ = new RingtonesPage(sheet_, place_);
    } else {
        // Control pages are stored by tab index, so the tab order must match PageKind's order.
        page = control_pages_[i] = new ControlPage(sheet_.page(kind));
    }
    // The scroll area takes the page, and its resize handler then sets the scroll steps.
    scrollers_[i]->setWidget(page);
}

void SheetDialog::close_as(SheetResult result) {
    // A running capture is ended before anything else.
    if (buttons_ && sheet_.capturing()) buttons_->end_capture();
    // Only OK copies widget state back, and only for pages that were built; an unvisited page
    // keeps its controls as they were.
    if (result == SheetResult::Ok)
        for (ControlPage* page : control_pages_)
            if (page) page->collect();
    outcome_ = result;
    qApp->removeEventFilter(this);
    // done ends exec with Accepted only for OK.
    done(result == SheetResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

bool SheetDialog::event(QEvent* event) {
    // Leaving the sheet (another program in front) ends a key capture.
    if (event->type() == QEvent::WindowDeactivate && buttons_ && sheet_.capturing())
        buttons_->end_capture();
    // Closing the window counts as Cancel and drops the filter, as close_as would.
    if (event->type() == QEvent::Close) {
        outcome_ = SheetResult::Cancel;
        qApp->removeEventFilter(this);
    }
    return QDialog::event(event);
}

bool SheetDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && buttons_ && sheet_.capturing()) {
        // While capturing, key_pressed decides; it returns true then, so the key goes no further.
        return buttons_->key_pressed(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

SheetResult QtSettingsSheet::run(SettingsSheet& sheet) {
    SheetDialog dialog(sheet, place_, place_.phone);
    // Without the phone or its screen function, the dialog keeps Qt's default place and text size.
    if (place_.phone && place_.screen) {
        const QRect screen = place_.screen();
        // The screen rectangle is in phone coordinates, so its corner is mapped to global
        // coordinates before the dialog is placed.
        dialog.setGeometry(QRect(place_.phone->mapToGlobal(screen.topLeft()), screen.size()));
        dialog.size_text_for(screen.height());
    }
    dialog.exec();
    return dialog.outcome();
}

}  // namespace kelvaro
