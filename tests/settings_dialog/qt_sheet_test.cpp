// The Qt sheet on the offscreen platform: what its widgets take, show and give back to the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "hosts/desktop/qt_control_page.h"
#include "hosts/desktop/qt_list_pages.h"
#include "hosts/desktop/qt_sheet_dialog.h"
#include "settings_dialog/sheet_rig.h"

namespace kelvaro {
namespace {

// F9 stands for the phone's key 0x86, F10 for 115; other keys are not the phone's.
uint32_t phone_key(int qt_key) {
    if (qt_key == Qt::Key_F9) return 0x86;
    if (qt_key == Qt::Key_F10) return 115;
    return 0;
}

// Members are built in declaration order, so argc and argv exist before the QApplication that uses
// them and stay alive for its whole lifetime, as QApplication requires.
struct QtSheet : ::testing::Test {
    QtSheet() {
        // Key events reaching the dialog are turned into phone key codes through this hook.
        place.virtual_key = phone_key;
        rig.language.Options_Main_header = "Main";
        // A non-ASCII label checks that the text reaches its QLabel intact through
        // QString::fromUtf8.
        rig.language.Options_Main_cycle_scroll = "Цикл";
    }

    // Finds the trackbar row's QSlider by its object name "trackbar". findChild gives null when
    // the row has no such child.
    QSlider* slider(SheetDialog& d, PageKind page, int32_t id) {
        return d.control_page(page)->widget(id)->findChild<QSlider*>("trackbar");
    }

    int argc = 1;
    char name[8] = "kelvaro";
    char* argv[1] = {name};
    QApplication application{argc, argv};
    test::SheetRig rig;
    QtSheetPlace place;
};

// Only Main is shown before the dialog is built, so every other page is made only when its tab is
// selected.
TEST_F(QtSheet, PagesAreMadeWhenTheirTabIsFirstShownAndOnlyShownPagesApply) {
    rig.settings.Tap_max_width = 500;
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    SheetDialog dialog(sheet, place);
    // Every page kind gets a tab from the start, even though the pages themselves are made later.
    ASSERT_EQ(dialog.tabs()->count(), kPageCount);
    EXPECT_EQ(dialog.tabs()->tabText(0), "Main");
    QWidget* cycle_row = dialog.control_page(PageKind::Main)->widget(1030);
    EXPECT_EQ(cycle_row->findChild<QLabel*>()->text(), QString::fromUtf8("Цикл"));
    // The click goes to the row's label, not to the box, and the box still turns on.
    QTest::mouseClick(cycle_row->findChild<QLabel*>(), Qt::LeftButton);  // the text toggles it
    auto* cycle = cycle_row->findChild<QCheckBox*>();
    EXPECT_TRUE(cycle->isChecked());
    // Tolerance's tab was never selected, so it has no page.
    EXPECT_EQ(dialog.control_page(PageKind::Tolerance), nullptr);
    dialog.ok_button()->click();
    EXPECT_EQ(dialog.outcome(), SheetResult::Ok);
    // Clicking OK only records the outcome. The settings change only when sheet.apply runs.
    sheet.apply();
    EXPECT_EQ(rig.settings.Cycle_scroll, 1);
    // 500 is outside the Tolerance range, yet it survives because that page never read or wrote
    // it.
    EXPECT_EQ(rig.settings.Tap_max_width, 500u);  // Tolerance never shown
}

TEST_F(QtSheet, TrackbarsTakeTheirRangesAndShowTheirPosition) {
    rig.settings.Tap_max_width = 500;
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    SheetDialog dialog(sheet, place);
    // Tab indexes follow the PageKind order, so selecting this index makes the Tolerance page.
    dialog.tabs()->setCurrentIndex(static_cast<int>(PageKind::Tolerance));
    QSlider* tap = slider(dialog, PageKind::Tolerance, 1006);
    EXPECT_EQ(tap->minimum(), 1);
    EXPECT_EQ(tap->maximum(), 40);
    // The stored 500 is above the maximum, so the slider starts at its top end, 40.
    EXPECT_EQ(tap->value(), 40);
    QSlider* slide = slider(dialog, PageKind::Tolerance, 1034);
    EXPECT_EQ(slide->minimum(), 5);
    EXPECT_EQ(slide->maximum(), 200);
    // Changing the slider updates the "position" label at once, which the next check reads.
    tap->setValue(12);
    auto* position =
        dialog.control_page(PageKind::Tolerance)->widget(1006)->findChild<QLabel*>("position");
    EXPECT_EQ(position->text(), "12");
    dialog.ok_button()->click();
    sheet.apply();
    EXPECT_EQ(rig.settings.Tap_max_width, 12u);
}

TEST_F(QtSheet, NumberFieldsTakeDigitsOnly) {
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    SheetDialog dialog(sheet, place);
    dialog.tabs()->setCurrentIndex(static_cast<int>(PageKind::Speed));
    // For a number field, widget(id) is the QLineEdit itself rather than a row holding one, so it
    // is cast directly.
    auto* divisor = static_cast<QLineEdit*>(dialog.control_page(PageKind::Speed)->widget(1014));
    EXPECT_EQ(divisor->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    divisor->clear();
    // The minus sign and the letter are refused as they are typed, so "-1a0" becomes "10".
    QTest::keyClicks(divisor, "-1a0");
    EXPECT_EQ(divisor->text(), "10");
    // The field is emptied after typing, so "10" is never stored.
    divisor->clear();  // empty reads as 0, and a divisor stores at least 1
    dialog.ok_button()->click();
    sheet.apply();
    EXPECT_EQ(rig.settings.Window_change_slide_speed_div, 1);
}

TEST_F(QtSheet, CancelAndDefaultCloseWithoutApplying) {
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    SheetDialog dialog(sheet, place);
    EXPECT_TRUE(dialog.default_button()->isVisibleTo(&dialog));
    // Index 1 is the Speed page, where the default button is hidden.
    dialog.tabs()->setCurrentIndex(1);  // the soft keys belong to the Main page
    EXPECT_FALSE(dialog.default_button()->isVisibleTo(&dialog));
    // A hidden button can still be clicked from code. It closes the dialog as a cancel and sets
    // the sheet's defaults flag.
    dialog.default_button()->click();
    EXPECT_EQ(dialog.outcome(), SheetResult::Cancel);
    EXPECT_TRUE(sheet.defaults());
}

TEST_F(QtSheet, KeyCaptureStoresTheNextPhoneKeyAndEndsOnDeactivation) {
    rig.settings.ContactList_key_close = 27;
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    SheetDialog dialog(sheet, place);
    dialog.tabs()->setCurrentIndex(static_cast<int>(PageKind::Buttons));
    ButtonsPage& page = *dialog.buttons_page();
    QTreeWidget* list = page.list();
    // The tree has one row per key binding, and column 1 shows the key's caption with its code.
    ASSERT_EQ(list->topLevelItemCount(), kKeyRowCount);
    EXPECT_EQ(list->topLevelItem(1)->text(1), "Escape (27)");

    list->setCurrentItem(list->topLevelItem(1));
    // Emitting the signal stands in for a double tap or Enter on the row and starts capture.
    emit list->itemActivated(list->topLevelItem(1), 0);  // double tap or Enter
    EXPECT_TRUE(sheet.capturing());
    // The list is disabled during capture, so the next keys go to the page instead of moving
    // through the tree.
    EXPECT_FALSE(list->isEnabled());
    // F9 maps to the reserved code 0x86, which is refused while capture goes on waiting.
    QTest::keyClick(&page, Qt::Key_F9);  // 0x86: ignored, still waiting
    EXPECT_TRUE(sheet.capturing());
    QTest::keyClick(&page, Qt::Key_F10);
    EXPECT_FALSE(sheet.capturing());
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->topLevelItem(1)->text(1), "End (115)");
    EXPECT_EQ(rig.settings.ContactList_key_close, 115);

    emit list->itemActivated(list->topLevelItem(1), 0);
    // Deactivating the window ends capture without storing anything, so the earlier binding of 115
    // stays.
    QEvent leave(QEvent::WindowDeactivate);
    QApplication::sendEvent(&dialog, &leave);
    EXPECT_FALSE(sheet.capturing());
    EXPECT_EQ(rig.settings.ContactList_key_close, 115);

    emit list->itemActivated(list->topLevelItem(1), 0);
    // The page's first push button is Undefine. Pressing it stores 0 and ends capture.
    page.findChildren<QPushButton*>()[0]->click();  // Undefine
    EXPECT_EQ(list->topLevelItem(1)->text(1), "None (0)");
    // Bindings are written to the settings as soon as they are captured, so Cancel does not undo
    // them.
    dialog.cancel_button()->click();  // stored at once: cancelling keeps it
    EXPECT_EQ(rig.settings.ContactList_key_close, 0);
}

TEST_F(QtSheet, RingtonesListFollowsTheCommands) {
    rig.add_rule("Work", "/work.wav");
    rig.add_rule("Family", "");
    rig.add_contact(1, {"Family"});
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    SheetDialog dialog(sheet, place);
    dialog.tabs()->setCurrentIndex(static_cast<int>(PageKind::Ringtones));
    RingtonesPage& page = *dialog.ringtones_page();
    QTreeWidget* list = page.list();
    // Work has no contact but keeps its stored path, and Family has a contact, so both rows are
    // listed.
    ASSERT_EQ(list->topLevelItemCount(), 2);
    list->setCurrentItem(list->topLevelItem(1));
    rig.chosen = "/family.mp3";
    // The rig's chooser returns "/family.mp3" for the selected row, which is row 1.
    page.change();
    EXPECT_EQ(list->topLevelItem(1)->text(1), "/family.mp3");
    // Moving up by one puts Family first, and the current row follows it to row 0.
    page.move(-1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "Family");
    EXPECT_EQ(list->currentIndex().row(), 0);
    // The only queued answer is No, so the removal is dropped and the path stays.
    rig.answers = {0};
    page.remove();
    EXPECT_EQ(rig.questions, 1);
    EXPECT_EQ(list->topLevelItem(0)->text(1), "/family.mp3");
}

// At 240 x 320 the Main page is taller than its viewport, so the vertical bar has a range.
TEST_F(QtSheet, ATallPageScrollsByTenthsAndPagesOfTheVisibleHeight) {
    SettingsSheet sheet(rig.context);
    sheet.show_page(PageKind::Main);
    SheetDialog dialog(sheet, place);
    dialog.resize(240, 320);
    dialog.show();
    // Pending events are processed so that layout and scroll ranges are settled before they are
    // read.
    QApplication::processEvents();
    QScrollArea* area = dialog.scroller(PageKind::Main);
    QScrollBar* bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int visible = area->viewport()->height();
    EXPECT_EQ(bar->pageStep(), visible);
    // For example, a viewport 250 pixels high gives a page step of 250 and a line step of 25.
    EXPECT_EQ(bar->singleStep(), visible / 10);
}

}  // namespace
}  // namespace kelvaro
