/*
 * Builds the phone-type dialog as a column: an optional wrapped prompt, then five buttons. Each
 * button closes the dialog through done with its PhoneTypeButton value. The enabled mask switches
 * the four type buttons on one by one, and Cancel stays enabled whatever the mask holds.
 */
#include "hosts/desktop/phone_type_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/shell.h"

namespace kelvaro::platform {

namespace {

// Buttons large enough for a finger on the phone's screen.
constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 40;

}  // namespace

PhoneTypeDialog::PhoneTypeDialog(std::string_view prompt, std::span<const std::string, 5> labels,
                                 uint32_t enabled, QWidget* parent)
    : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    if (!prompt.empty()) {
        auto* question =
            new QLabel(QString::fromUtf8(prompt.data(), static_cast<int>(prompt.size())));
        question->setWordWrap(true);
        layout->addWidget(question);
    }
    // Labels come in button order Mobile, Work, Home, Other, Cancel.
    constexpr int kResults[5] = {kPhoneTypeMobile, kPhoneTypeWork, kPhoneTypeHome, kPhoneTypeOther,
                                 kPhoneTypeCancel};
    // The span's extent is fixed at 5, so i always indexes kResults in range.
    for (size_t i = 0; i < labels.size(); ++i) {
        const int result = kResults[i];
        auto* button = new QPushButton(QString::fromStdString(labels[i]));
        // Each type's result minus one picks its bit in enabled. For example, a type whose result
        // is 2 needs bit 1, value 2, set.
        button->setEnabled(result == kPhoneTypeCancel || (enabled >> (result - 1) & 1));
        // No button becomes default by having focus, so only Mobile is the default button.
        button->setAutoDefault(false);
        button->setMinimumSize(kButtonWidth, kButtonHeight);
        if (result == kPhoneTypeMobile) button->setDefault(true);
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        layout->addWidget(button);
    }
}

}  // namespace kelvaro::platform
