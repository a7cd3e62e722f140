/*
 * Lists contacts as their title plus first non-empty phone number, sorted by that text, with a
 * search box that hides non-matching rows. Each row carries the contact's object id under
 * Qt::UserRole, which chosen reads back. contact_title is also used by the card and the editor for
 * window titles and headings.
 */
#include "hosts/desktop/contact_chooser_dialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "platform/contact_store.h"
#include "hosts/device/contact_fields.h"

namespace kelvaro::platform {

namespace {

QString text_of(const device::ContactItem& item, uint32_t id) {
    auto it = item.texts.find(id);
    // A missing property reads as an empty string, which the callers treat as absent.
    return it == item.texts.end() ? QString() : QString::fromStdString(it->second);
}

QString first_number(const device::ContactItem& item) {
    // The first phone in contact_fields order wins, not the order in which the item stores its
    // texts.
    for (const device::ContactField& f : device::contact_fields())
        if (device::is_phone_property(f.id) && !text_of(item, f.id).isEmpty())
            return text_of(item, f.id);
    return {};
}

}  // namespace

QString contact_title(const device::ContactItem& item) {
    QString name = text_of(item, prop::kFileAs);
    if (name.isEmpty())
        name = (text_of(item, prop::kFirstName) + " " + text_of(item, prop::kLastName)).trimmed();
    if (name.isEmpty()) name = text_of(item, prop::kCompany);
    // Fallback order: file-as name, then first and last name, then company, then "(no name)".
    return name.isEmpty() ? QObject::tr("(no name)") : name;
}

ContactChooserDialog::ContactChooserDialog(const QString& title,
                                           const std::vector<device::ContactItem>& items,
                                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(title.isEmpty() ? tr("Choose a contact") : title);
    search_ = new QLineEdit;
    search_->setPlaceholderText(tr("Search"));
    search_->setClearButtonEnabled(true);
    list_ = new QListWidget;
    for (const device::ContactItem& item : items) {
        const QString number = first_number(item);
        auto* row = new QListWidgetItem(contact_title(item) +
                                        (number.isEmpty() ? QString() : "  —  " + number));
        row->setData(Qt::UserRole, item.object_id);
        list_->addItem(row);
    }
    // Sorting by the whole row text orders contacts with the same title by their number.
    list_->sortItems();
    // The first row is selected at once, so OK chooses without a click.
    if (list_->count()) list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(search_, &QLineEdit::textChanged, this, &ContactChooserDialog::filter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(search_);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(360, 480);
}

void ContactChooserDialog::filter(const QString& text) {
    for (int i = 0; i < list_->count(); ++i)
        list_->item(i)->setHidden(!list_->item(i)->text().contains(text, Qt::CaseInsensitive));
}

uint32_t ContactChooserDialog::chosen() const {
    const QListWidgetItem* row = list_->currentItem();
    // A current row that the filter hid counts as no choice, as does an empty list.
    return row && !row->isHidden() ? row->data(Qt::UserRole).toUInt() : 0;
}

}  // namespace kelvaro::platform
