#pragma once

#include <QDialog>

#include "hosts/device/contact_item.h"

namespace kelvaro::platform {

// The phone's contact card: the photo and every field the contact has, read-only.
class ContactCardDialog : public QDialog {
public:
    explicit ContactCardDialog(const device::ContactItem& item, QWidget* parent = nullptr);
};

}  // namespace kelvaro::platform
