/*
 * Builds a read-only card for one contact: the photo fitted into 120 px, the title in large bold
 * type, then a form row for each non-empty field in contact_fields order. The photo and
 * default-number fields get no row of their own. Each address kind becomes one multi-line row at
 * its street's place. The phone whose field name the default field holds gets "(default)" added to
 * its caption.
 */
#include "hosts/desktop/contact_card_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "contacts/postal_address.h"
#include "hosts/desktop/contact_chooser_dialog.h"
#include "hosts/desktop/contact_editor_dialog.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/contact_photo.h"
#include "platform/contact_store.h"

namespace kelvaro::platform {

ContactCardDialog::ContactCardDialog(const device::ContactItem& item, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(contact_title(item));
    auto* layout = new QVBoxLayout(this);
    const QImage photo = device::decode_contact_photo(item.picture, QSize(120, 120));
    // A null decode leaves the card without a photo row.
    if (!photo.isNull()) {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(
            photo.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        picture->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture);
    }
    auto* name = new QLabel(contact_title(item));
    QFont font = name->font();
    // 1.4 times the label's base size, so 10 pt becomes 14 pt.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    name->setFont(font);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto* form = new QFormLayout;
    auto add_row = [form](const QString& caption, const std::string& value) {
        auto* text = new QLabel(QString::fromStdString(value));
        // Selectable, so a number or an address can be copied from the card.
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setWordWrap(true);
        form->addRow(caption, text);
    };
    // The default number is told on its phone's row rather than on a row of its own.
    const std::string default_phone =
        device::field_value(item, *device::find_contact_field("default"));
    for (const device::ContactField& f : device::contact_fields()) {
        if (f.id == prop::kPicture || f.id == prop::kDefaultNumber) continue;
        // An address is one row, as it is written, at the place of its street.
        AddressKind kind{};
        AddressPart part{};
        if (device::address_slot(f.id, kind, part)) {
            // The address's other parts are skipped, so each kind gives at most one row.
            if (part != kAddressStreet) continue;
            std::string lines;
            for (const std::string& line : address_lines(device::address_of(item, kind)))
                lines += (lines.empty() ? "" : "\n") + line;
            if (!lines.empty()) add_row(address_caption(kind), lines);
            continue;
        }
        const std::string value = device::field_value(item, f);
        if (value.empty()) continue;
        QString caption = field_caption(f);
        if (default_phone == f.name) caption = tr("%1 (default)").arg(caption);
        add_row(caption, value);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace kelvaro::platform
