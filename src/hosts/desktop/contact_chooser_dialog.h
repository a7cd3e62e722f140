#pragma once

#include <QDialog>
#include <vector>

#include "hosts/device/contact_item.h"

class QLineEdit;
class QListWidget;

namespace kelvaro::platform {

// The phone's contact chooser: every contact by name with its first number, filtered as the user
// types; double-click or OK chooses.
class ContactChooserDialog : public QDialog {
public:
    ContactChooserDialog(const QString& title, const std::vector<device::ContactItem>& items,
                         QWidget* parent = nullptr);
    // The chosen contact's identifier, 0 when none.
    uint32_t chosen() const;

private:
    void filter(const QString& text);

    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
};

// A contact's name as the chooser and the card show it.
QString contact_title(const device::ContactItem& item);

}  // namespace kelvaro::platform
