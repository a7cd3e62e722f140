#pragma once

#include <QDialog>
#include <map>

#include "hosts/device/contact_fields.h"
#include "hosts/device/contact_item.h"
#include "platform/contact_store.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace kelvaro::platform {

// The phone's contact editor: every field of a contact, its default number and its photo
// (choose a file or remove it). Accepting checks the values; the item changes only on save.
class ContactEditorDialog : public QDialog {
public:
    ContactEditorDialog(const device::ContactItem& item, QWidget* parent = nullptr);

    // The edited item; equal to the given one until the dialog was accepted.
    const device::ContactItem& item() const { return item_; }
    // The edit box of a field by its name (for tests and the chooser's quick edit).
    QLineEdit* field_edit(const char* name) const;
    // The edit box of a field written on several lines (notes, streets).
    QPlainTextEdit* text_field_edit(const char* name) const;

    void accept() override;

private:
    void show_photo();

    device::ContactItem item_;
    std::map<std::string, QLineEdit*> edits_;
    QComboBox* default_phone_ = nullptr;
    std::map<std::string, QPlainTextEdit*> text_edits_;  // notes and streets: several lines
    QLabel* photo_ = nullptr;
    std::vector<uint8_t> picture_;
};

// A field's caption in the editor and on the card ("E-mail").
QString field_caption(const device::ContactField& field);
// "Home address", "Work address", "Other address"; "Street", "City", "Region", "Postcode",
// "Country".
QString address_caption(platform::AddressKind kind);
QString address_part_caption(platform::AddressPart part);

}  // namespace kelvaro::platform
