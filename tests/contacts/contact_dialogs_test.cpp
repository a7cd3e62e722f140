/*
 * Drives the desktop contact dialogs directly inside a Qt application, building the editor, the
 * chooser and the card from device::ContactItem values and checking them through their widgets.
 * Each test gets a QtApplication from the fixture, and Qt needs that object before any widget is
 * created. The editor must keep edits inside its widgets until accept(). The chooser must report
 * only a row its search filter leaves visible. The card must use labels meant for people.
 * Screenshots of each dialog are saved to the scratch directory so a run leaves the rendered
 * dialogs to look at.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/contact_store.h"
#include "hosts/desktop/contact_card_dialog.h"
#include "hosts/desktop/contact_chooser_dialog.h"
#include "hosts/desktop/contact_editor_dialog.h"
#include "support/scratch.h"
#include "support/qt_application.h"

namespace kelvaro::platform {
namespace {

// The only member is built before each test body, so every dialog in the test has an application
// object to attach to.
struct ContactDialogs : ::testing::Test {
    kelvaro::testing::QtApplication qt;
};

// A contact with a Cyrillic name, mobile and home phones and one e-mail. The default number names
// the home phone's property, which the card test expects to see as "Home (default)".
device::ContactItem sample() {
    device::ContactItem item;
    item.object_id = 7;
    item.texts[prop::kFirstName] = "Анна";
    item.texts[prop::kLastName] = "Ёлкина";
    item.texts[prop::kMobile] = "+7 901 555-00-01";
    item.texts[prop::kHome] = "123-45-67";
    item.texts[prop::kEmail1] = "anna@example.org";
    item.numbers[prop::kDefaultNumber] = prop::kHome;
    return item;
}

// Field edits must not reach item() before accept(). After accept they are all there, together
// with the untouched mobile number and the default number.
TEST_F(ContactDialogs, EditorSavesEveryFieldOnlyOnAccept) {
    const device::ContactItem item = sample();
    ContactEditorDialog editor(item);
    editor.field_edit("last")->setText("Иванова");
    editor.field_edit("birthday")->setText("1990-05-17");
    // Before accept the item still holds the loaded last name, even though the widget shows the
    // new one.
    EXPECT_EQ(editor.item().texts.at(prop::kLastName), "Ёлкина");
    editor.grab().save(QString::fromStdString((kelvaro::testing::scratch_dir() / "editor.png").string()));
    editor.accept();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(editor.item().texts.at(prop::kLastName), "Иванова");
    EXPECT_EQ(editor.item().numbers.at(prop::kDefaultNumber), prop::kHome);
    // The birthday typed as text is saved under numbers, not texts.
    EXPECT_TRUE(editor.item().numbers.count(prop::kBirthday));
    EXPECT_EQ(editor.item().texts.at(prop::kMobile), "+7 901 555-00-01");
}

TEST_F(ContactDialogs, ChooserFiltersAndCardShows) {
    device::ContactItem other;
    other.object_id = 9;
    other.texts[prop::kCompany] = "Lindqvist Boats";
    // The chooser gets one contact with a personal name and another with only a company name.
    ContactChooserDialog chooser("Add to contact", {sample(), other});
    EXPECT_EQ(chooser.chosen(), 9u);  // sorted by name: "Lindqvist Boats" first
    auto* search = chooser.findChild<QLineEdit*>();
    search->setText("lindq");
    EXPECT_EQ(chooser.chosen(), 9u);
    // The lower-case Cyrillic filter hides the company row that was chosen before, so chosen()
    // must stop reporting 9.
    search->setText(QString::fromUtf8("анна"));
    EXPECT_EQ(chooser.chosen(), 0u);  // a row the filter hides is never chosen
    ContactCardDialog card(sample());
    card.grab().save(QString::fromStdString((kelvaro::testing::scratch_dir() / "card.png").string()));
    // The card's title joins the first and last names with one space.
    EXPECT_EQ(card.windowTitle(), QString::fromUtf8("Анна Ёлкина"));
    // Its rows are labelled for people, the default number on its own phone's row.
    QStringList labels;
    for (QLabel* label : card.findChildren<QLabel*>()) labels << label->text();
    // Raw property names such as Email1 or "Default number" must not appear as labels. Plain
    // "Home" must not appear either, because the default phone's row carries the suffix instead.
    for (const char* shown : {"Mobile", "Home (default)", "E-mail", "First name"})
        EXPECT_TRUE(labels.contains(shown)) << shown << ": " << labels.join('|').toStdString();
    for (const char* hidden : {"Email1", "Default", "Default number", "Home"})
        EXPECT_FALSE(labels.contains(hidden)) << hidden;
}

// The editor's address boxes: the street on several lines, every part saved; the card shows each
// address as one block under its kind.
TEST_F(ContactDialogs, AddressesAreEditedAndShownWhole) {
    // One scratch directory holds both screenshots of this test.
    const std::string dir = kelvaro::testing::scratch_dir();
    device::ContactItem item = sample();
    item.texts[prop::kWorkLocality] = "Göteborg";
    ContactEditorDialog editor(item);
    // The street is a multi-line QPlainTextEdit reached through text_field_edit, not field_edit.
    // The assert stops the test before a null widget is used.
    ASSERT_NE(editor.text_field_edit("home_street"), nullptr);
    editor.text_field_edit("home_street")->setPlainText("Östra Hamngatan 42\nc/o Bergström");
    // The surrounding spaces must be trimmed on save, as the check on the home locality shows.
    editor.field_edit("home_city")->setText("  Göteborg ");
    editor.field_edit("home_postcode")->setText("411 09");
    // Emptying a field that had a value removes the property instead of storing an empty text.
    editor.field_edit("work_city")->setText("");
    editor.grab().save(QString::fromStdString(dir + "/editor-addresses.png"));
    editor.accept();
    const device::ContactItem& saved = editor.item();
    EXPECT_EQ(saved.texts.at(prop::kHomeStreet), "Östra Hamngatan 42\nc/o Bergström");
    EXPECT_EQ(saved.texts.at(prop::kHomeLocality), "Göteborg");
    EXPECT_EQ(saved.texts.at(prop::kHomePostalCode), "411 09");
    EXPECT_EQ(saved.texts.count(prop::kWorkLocality), 0u);

    ContactCardDialog card(saved);
    card.grab().save(QString::fromStdString(dir + "/card-addresses.png"));
    QStringList shown;
    for (const QLabel* label : card.findChildren<QLabel*>()) shown << label->text();
    EXPECT_TRUE(shown.contains(QString::fromUtf8("Home address")));
    EXPECT_TRUE(
        shown.contains(QString::fromUtf8("Östra Hamngatan 42\nc/o Bergström\n411 09 Göteborg")));
}

}  // namespace
}  // namespace kelvaro::platform
