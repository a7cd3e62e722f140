#pragma once

#include "hosts/device/contact_item.h"

class QWidget;

namespace kelvaro::platform {

// The contact editor, chooser and card of the desktop phone, as modal Qt dialogs over the phone.
class QtContactDialogs : public device::ContactDialogs {
public:
    void set_owner(QWidget* owner) { owner_ = owner; }

    bool edit(device::ContactItem& item) override;
    uint32_t choose(const std::string& title,
                    const std::vector<device::ContactItem>& items) override;
    void show_card(const device::ContactItem& item) override;

private:
    QWidget* owner_ = nullptr;
};

}  // namespace kelvaro::platform
