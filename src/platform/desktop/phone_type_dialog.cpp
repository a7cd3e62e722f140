/*
 * Builds a column of five buttons for choosing a phone number's type. Clicking one closes the
 * dialog with that type's result, which exec returns.
 */
#include "platform/desktop/phone_type_dialog.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "platform/shell.h"

namespace kelvaro::platform {

PhoneTypeDialog::PhoneTypeDialog(std::span<const std::string, 5> labels, uint32_t enabled,
                                 QWidget* parent)
    : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    // Labels come in button order Mobile, Work, Home, Other, Cancel.
    constexpr int kResults[5] = {kPhoneTypeMobile, kPhoneTypeWork, kPhoneTypeHome, kPhoneTypeOther,
                                 kPhoneTypeCancel};
    for (size_t i = 0; i < labels.size(); ++i) {
        const int result = kResults[i];
        auto* button = new QPushButton(QString::fromStdString(labels[i]));
        // A type is allowed by bit result − 1 of enabled, so a result of 1 is bit 0; Cancel is
        // enabled whatever the mask says.
        button->setEnabled(result == kPhoneTypeCancel || (enabled >> (result - 1) & 1));
        // With auto-default off, Mobile stays the only default button, so Enter picks Mobile and
        // not whichever button has the focus.
        button->setAutoDefault(false);
        if (result == kPhoneTypeMobile) button->setDefault(true);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        layout->addWidget(button);
    }
}

}  // namespace kelvaro::platform
