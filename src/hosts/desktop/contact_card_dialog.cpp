#include "hosts/desktop/contact_card_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/contact_store.h"
#include "hosts/desktop/contact_chooser_dialog.h"
#include "hosts/desktop/contact_editor_dialog.h"
#include "hosts/device/contact_photo.h"
#include "hosts/device/contact_fields.h"

namespace kelvaro::platform {

ContactCardDialog::ContactCardDialog(const device::ContactItem& item, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(contact_title(item));
    auto* layout = new QVBoxLayout(this);
    const QImage photo = device::decode_contact_photo(item.picture, QSize(120, 120));
    if (!photo.isNull()) {
        auto* picture = new QLabel;
        picture->setPixmap(QPixmap::fromImage(
            photo.scaled(120, 120, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        picture->setAlignment(Qt::AlignCenter);
        layout->addWidget(picture);
    }
    auto* name = new QLabel(contact_title(item));
    QFont font = name->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    font.setBold(true);
    name->setFont(font);
    name->setAlignment(Qt::AlignCenter);
    layout->addWidget(name);
    auto* form = new QFormLayout;
    for (const device::ContactField& f : device::contact_fields()) {
        if (f.id == prop::kPicture) continue;
        const std::string value = device::field_value(item, f);
        if (value.empty()) continue;
        auto* text = new QLabel(QString::fromStdString(value));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setWordWrap(true);
        form->addRow(field_caption(f.name), text);
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace kelvaro::platform
