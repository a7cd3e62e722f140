/*
 * Builds the Buttons and Ringtones settings pages as two-column lists driven by a SettingsSheet.
 * Both lists keep a fixed order and single selection, so a list row number is the sheet's row
 * number. The Buttons page hands a row to the sheet, shows a prompt with Undefine and Cancel, and
 * waits for key_pressed, which the sheet dialog calls with each key while capturing. The Ringtones
 * page sends each menu action to the sheet for the current row, then rebuilds the list from the
 * sheet's rules.
 */
#include "hosts/desktop/qt_list_pages.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "settings_dialog/key_captions.h"

namespace kelvaro {

namespace {

QString wide(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTreeWidget* report_list(QWidget* parent, const QString& first, const QString& second) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setHeaderLabels({first, second});
    // No expand marks: the rows form a flat list.
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    list->header()->setSectionsClickable(false);
    list->setAllColumnsShowFocus(true);
    return list;
}

}  // namespace

ButtonsPage::ButtonsPage(SettingsSheet& sheet, const QtSheetPlace& place)
    : sheet_(sheet), place_(place) {
    const Language& l = sheet.context().language;
    auto* layout = new QVBoxLayout(this);
    list_ = report_list(this, wide(l.Options_Buttons_list_action.view()),
                        wide(l.Options_Buttons_list_code.view()));
    for (int row = 0; row < kKeyRowCount; ++row) {
        auto* item = new QTreeWidgetItem(list_);
        // Each row's action name is the Language member that the key row table points at.
        item->setText(0, wide((l.*kKeyRows[static_cast<size_t>(row)].name).view()));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Codes are filled only after all rows exist, since show_row looks rows up by index.
    for (int row = 0; row < kKeyRowCount; ++row) show_row(row);
    // The code column is as wide as a seventh of the drawing area, the name takes the rest.
    const int w = sheet.context().area.w * place.scale;
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->resizeSection(1, w / 7);
    press_ = new QLabel(wide(l.Options_Buttons_press.view()), this);
    press_->setAlignment(Qt::AlignCenter);
    press_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    undefine_ = new QPushButton(wide(l.Options_Buttons_undefine.view()), this);
    cancel_ = new QPushButton(wide(l.Options_Buttons_cancel.view()), this);
    buttons->addWidget(undefine_);
    buttons->addWidget(cancel_);
    layout->addWidget(list_, 1);
    layout->addWidget(press_);
    layout->addLayout(buttons);
    press_->hide();
    undefine_->hide();
    cancel_->hide();
    connect(list_, &QTreeWidget::itemActivated, this, [this] { start_capture(); });
    // Undefine clears the binding of the row being captured, shows its now empty code and stops
    // waiting.
    connect(undefine_, &QPushButton::clicked, this, [this] {
        sheet_.undefine_key();
        show_row(sheet_.key_row());
        end_capture();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { end_capture(); });
}

void ButtonsPage::show_row(int row) {
    // A row outside the list is ignored.
    if (QTreeWidgetItem* item = list_->topLevelItem(row))
        item->setText(1, QString::fromStdString(key_caption(sheet_.binding(row))));
}

void ButtonsPage::start_capture() {
    const int row = list_->currentIndex().row();
    // With no current row the index is -1 and nothing starts.
    if (row < 0) return;
    sheet_.select_key_row(row);
    sheet_.start_capture();
    // The page itself takes the keys while the list waits.
    setFocus();
    // The list is disabled so arrow keys and Enter cannot move the selection or start another
    // capture.
    list_->setEnabled(false);
    press_->show();
    undefine_->show();
    cancel_->show();
}

void ButtonsPage::end_capture() {
    sheet_.end_capture();
    press_->hide();
    undefine_->hide();
    cancel_->hide();
    list_->setEnabled(true);
    list_->setFocus();
}

bool ButtonsPage::key_pressed(int qt_key) {
    if (!sheet_.capturing()) return false;
    // Without a virtual_key mapper every key counts as one the phone lacks.
    const uint32_t vk = place_.virtual_key ? place_.virtual_key(qt_key) : 0;
    // A key the phone lacks, or one the sheet refuses, leaves the capture waiting; a taken key
    // updates the row and ends it.
    if (vk != 0 && sheet_.capture_key(vk)) {
        show_row(sheet_.key_row());
        end_capture();
    }
    // While waiting, no key does anything else.
    return true;
}

RingtonesPage::RingtonesPage(SettingsSheet& sheet, const QtSheetPlace& place)
    : sheet_(sheet), place_(place) {
    const Language& l = sheet.context().language;
    auto* layout = new QVBoxLayout(this);
    list_ = report_list(this, wide(l.Options_Ringtones_list_category.view()),
                        wide(l.Options_Ringtones_list_ringtone.view()));
    // The ringtone column is as wide as the drawing area: the list scrolls sideways.
    const int w = sheet.context().area.w * place.scale;
    list_->header()->setStretchLastSection(false);
    // The category column gets half the width rounded up, at least 40: w = 352 gives 176, w = 50
    // gives 40.
    list_->header()->resizeSection(0, std::max(w - w / 2, 40));
    list_->header()->resizeSection(1, w);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(list_);
    connect(list_, &QWidget::customContextMenuRequested, this, [this, &l](const QPoint& at) {
        // Right-clicking empty space shows no menu.
        if (!list_->itemAt(at)) return;
        QMenu menu(this);
        menu.addAction(wide(l.Options_Ringtones_change.view()), this, [this] { change(); });
        menu.addAction(wide(l.Options_Ringtones_remove.view()), this, [this] { remove(); });
        menu.addSeparator();
        menu.addAction(wide(l.Options_Ringtones_prior_up.view()), this, [this] { move(-1); });
        menu.addAction(wide(l.Options_Ringtones_prior_down.view()), this, [this] { move(1); });
        // exec blocks until the menu closes; the chosen action then runs change, remove or move.
        menu.exec(list_->viewport()->mapToGlobal(at));
    });
    fill();
}

void RingtonesPage::fill() {
    // The list is rebuilt from scratch after each action, so it mirrors the sheet's current rules.
    list_->clear();
    for (const RingtoneRule& rule : sheet_.context().rules) {
        auto* item = new QTreeWidgetItem(list_);
        item->setText(0, wide(rule.category.view()));
        item->setText(1, wide(rule.edited.view()));
    }
    // The selection mark stays where the user put it, and on a moved rule.
    const int row = sheet_.rule_row();
    if (row >= 0 && row < list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(row));
}

void RingtonesPage::select() {
    // The sheet is told the current row before each action, so it acts on the row under the
    // selection mark.
    sheet_.select_rule(list_->currentIndex().row());
}

void RingtonesPage::change() {
    select();
    sheet_.change_ringtone();
    // Refilling shows the new ringtone text and restores the selection from the sheet's rule row.
    fill();
}

void RingtonesPage::remove() {
    select();
    sheet_.remove_ringtone();
    fill();
}

void RingtonesPage::move(int step) {
    select();
    // The menu passes -1 for up and 1 for down.
    sheet_.move_rule(step);
    fill();
}

}  // namespace kelvaro
