/*
 * Each method opens one modal dialog over the owner widget and waits in exec() until the user
 * closes it. Only an accepted dialog hands a result back.
 */
#include "hosts/desktop/qt_contact_dialogs.h"

#include "hosts/desktop/contact_card_dialog.h"
#include "hosts/desktop/contact_chooser_dialog.h"
#include "hosts/desktop/contact_editor_dialog.h"

namespace kelvaro::platform {

bool QtContactDialogs::edit(device::ContactItem& item) {
    ContactEditorDialog dialog(item, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The item is overwritten only on acceptance, so a cancelled edit leaves the caller's contact
    // as it was.
    item = dialog.item();
    return true;
}

uint32_t QtContactDialogs::choose(const std::string& title,
                                  const std::vector<device::ContactItem>& items) {
    ContactChooserDialog dialog(QString::fromStdString(title), items, owner_);
    // A cancelled chooser gives 0.
    return dialog.exec() == QDialog::Accepted ? dialog.chosen() : 0;
}

void QtContactDialogs::show_card(const device::ContactItem& item) {
    ContactCardDialog dialog(item, owner_);
    dialog.exec();
}

}  // namespace kelvaro::platform
