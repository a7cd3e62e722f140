#include "hosts/desktop/contact_editor_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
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

ContactEditorDialog::ContactEditorDialog(const device::ContactItem& item, QWidget* parent)
    : QDialog(parent), item_(item), picture_(item.picture) {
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

    for (const device::ContactField& f : device::contact_fields()) {
        if (f.id == prop::kPicture) continue;
        const std::string value = device::field_value(item, f);
        if (f.id == prop::kDefaultNumber) {
            default_phone_ = new QComboBox;
            default_phone_->addItem(tr("(none)"), QString());
            for (const device::ContactField& p : device::contact_fields())
                if (device::is_phone_property(p.id))
                    default_phone_->addItem(field_caption(p), p.name);
            default_phone_->setCurrentIndex(std::max(0, default_phone_->findData(qt(value))));
            form->addRow(field_caption(f), default_phone_);
        } else if (f.id == prop::kNotes) {
            notes_ = new QPlainTextEdit(qt(value));
            notes_->setFixedHeight(80);
            form->addRow(field_caption(f), notes_);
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

void ContactEditorDialog::show_photo() {
    const QImage image = device::decode_contact_photo(picture_, photo_->size());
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
        return device::apply_field(edited, name + "=" + value.toStdString(), error);
    };
    bool ok = true;
    for (const auto& [name, edit] : edits_) ok = ok && apply(name, edit->text().trimmed());
    ok = ok && apply("default", default_phone_->currentData().toString());
    ok = ok && apply("notes", notes_->toPlainText());
    if (!ok) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(error));
        return;
    }
    edited.picture = picture_;
    item_ = std::move(edited);
    QDialog::accept();
}

}  // namespace kelvaro::platform
