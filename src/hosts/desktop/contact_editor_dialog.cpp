/*
 * Builds a scrolling form from contact_fields: a photo row with choose and remove buttons, one
 * group box per address kind, a default-number combo of the phone fields, multi-line boxes for
 * notes and streets, and line edits for the rest. The edit widgets are kept in maps by field name.
 * accept writes each value as "name=value" through apply_field onto a copy of the item, and
 * replaces item_ only when every field was accepted. The photo bytes are held apart in picture_
 * and copied in at the end.
 */
#include "hosts/desktop/contact_editor_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <string>

#include "platform/contact_store.h"
#include "hosts/device/contact_fields.h"
#include "hosts/device/contact_photo.h"

namespace kelvaro::platform {

namespace {

QString qt(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

}  // namespace

QString field_caption(const device::ContactField& field) {
    return QString::fromUtf8(field.label);
}

QString address_caption(platform::AddressKind kind) {
    switch (kind) {
        case kAddressHome:
            return QObject::tr("Home address");
        case kAddressWork:
            return QObject::tr("Work address");
        default:
            return QObject::tr("Other address");
    }
}

QString address_part_caption(platform::AddressPart part) {
    switch (part) {
        case kAddressStreet:
            return QObject::tr("Street");
        case kAddressLocality:
            return QObject::tr("City");
        case kAddressRegion:
            return QObject::tr("Region");
        case kAddressPostalCode:
            return QObject::tr("Postcode");
        default:
            return QObject::tr("Country");
    }
}

ContactEditorDialog::ContactEditorDialog(const device::ContactItem& item, QWidget* parent)
    : QDialog(parent), item_(item), picture_(item.picture) {
    // An object id of 0 marks a contact not yet stored.
    setWindowTitle(item.object_id ? tr("Edit contact") : tr("New contact"));
    auto* form_widget = new QWidget;
    auto* form = new QFormLayout(form_widget);

    auto* photo_row = new QHBoxLayout;
    photo_ = new QLabel;
    photo_->setFixedSize(72, 72);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setFrameShape(QFrame::Box);
    auto* choose = new QPushButton(tr("Choose…"));
    auto* remove = new QPushButton(tr("Remove"));
    photo_row->addWidget(photo_);
    photo_row->addWidget(choose);
    photo_row->addWidget(remove);
    photo_row->addStretch();
    form->addRow(tr("Photo"), photo_row);
    connect(choose, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(
            this, tr("Contact photo"), {}, tr("Images (*.png *.jpg *.jpeg *.bmp *.gif)"));
        if (path.isEmpty()) return;
        std::vector<uint8_t> bytes;
        std::string error;
        // On a read failure the message is shown and picture_ keeps its previous bytes.
        if (!device::read_contact_photo(path.toStdString(), bytes, error)) {
            QMessageBox::warning(this, windowTitle(),
                                 tr("Not a picture: %1").arg(QString::fromStdString(error)));
            return;
        }
        picture_ = std::move(bytes);
        show_photo();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        picture_.clear();
        show_photo();
    });
    show_photo();

    // Each kind of address in a box of its own, the street on several lines.
    std::map<int, QFormLayout*> address_forms;
    auto text_edit = [this](const char* name, const std::string& value, int lines) {
        auto* edit = new QPlainTextEdit(qt(value));
        // Sized for the given number of lines plus 12 px: two lines of 17 px give 46 px.
        edit->setFixedHeight(lines * edit->fontMetrics().lineSpacing() + 12);
        text_edits_[name] = edit;
        return edit;
    };
    for (const device::ContactField& f : device::contact_fields()) {
        if (f.id == prop::kPicture) continue;
        const std::string value = device::field_value(item, f);
        AddressKind kind{};
        AddressPart part{};
        if (device::address_slot(f.id, kind, part)) {
            // A reference into the map, so a newly created layout is kept for the kind's later
            // parts.
            QFormLayout*& box_form = address_forms[kind];
            if (!box_form) {
                auto* box = new QGroupBox(address_caption(kind));
                box_form = new QFormLayout(box);
                form->addRow(box);
            }
            if (part == kAddressStreet) {
                box_form->addRow(address_part_caption(part), text_edit(f.name, value, 2));
            } else {
                auto* edit = new QLineEdit(qt(value));
                edits_[f.name] = edit;
                box_form->addRow(address_part_caption(part), edit);
            }
        } else if (f.id == prop::kDefaultNumber) {
            default_phone_ = new QComboBox;
            // "(none)" carries an empty value, so saving it writes "default=".
            default_phone_->addItem(tr("(none)"), QString());
            for (const device::ContactField& p : device::contact_fields())
                if (device::is_phone_property(p.id))
                    default_phone_->addItem(field_caption(p), p.name);
            // findData gives -1 for a value matching no phone field's name; max falls back to
            // "(none)".
            default_phone_->setCurrentIndex(std::max(0, default_phone_->findData(qt(value))));
            form->addRow(field_caption(f), default_phone_);
        } else if (f.id == prop::kNotes) {
            form->addRow(field_caption(f), text_edit(f.name, value, 4));
        } else {
            auto* edit = new QLineEdit(qt(value));
            if (platform::property_type(f.id) == platform::kTypeFileTime)
                edit->setPlaceholderText("YYYY-MM-DD");
            edits_[f.name] = edit;
            form->addRow(field_caption(f), edit);
        }
    }

    auto* scroll = new QScrollArea;
    scroll->setWidget(form_widget);
    scroll->setWidgetResizable(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    resize(420, 560);
}

QLineEdit* ContactEditorDialog::field_edit(const char* name) const {
    auto it = edits_.find(name);
    return it == edits_.end() ? nullptr : it->second;
}

QPlainTextEdit* ContactEditorDialog::text_field_edit(const char* name) const {
    auto it = text_edits_.find(name);
    return it == text_edits_.end() ? nullptr : it->second;
}

void ContactEditorDialog::show_photo() {
    const QImage image = device::decode_contact_photo(picture_, photo_->size());
    // An empty picture_ or bytes that don't decode clear the pixmap and show "no photo" instead.
    if (image.isNull()) {
        photo_->setPixmap({});
        photo_->setText(tr("no photo"));
        return;
    }
    photo_->setPixmap(QPixmap::fromImage(
        image.scaled(photo_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ContactEditorDialog::accept() {
    device::ContactItem edited = item_;
    std::string error;
    auto apply = [&](const std::string& name, const QString& value) {
        // apply_field parses the "name=value" text and fills error when it refuses a value.
        return device::apply_field(edited, name + "=" + value.toStdString(), error);
    };
    bool ok = true;
    // ok && stops the chain at the first refused field: later fields are not applied, and error
    // keeps that first message. Single-line values are trimmed; multi-line ones are kept as typed.
    for (const auto& [name, edit] : edits_) ok = ok && apply(name, edit->text().trimmed());
    ok = ok && apply("default", default_phone_->currentData().toString());
    for (const auto& [name, edit] : text_edits_) ok = ok && apply(name, edit->toPlainText());
    if (!ok) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
        return;
    }
    // The photo is copied after the fields have been applied.
    edited.picture = picture_;
    // item_ changes only here, so a refused save leaves item() equal to the given item and the
    // dialog stays open.
    item_ = std::move(edited);
    QDialog::accept();
}

}  // namespace kelvaro::platform
