#pragma once

#include <QDialog>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kelvaro::platform {

// The call history's phone-type question: its prompt, then five push buttons under each other,
// no caption. Each
// button ends the dialog with its PhoneTypeButton result; closing it answers Cancel.
class PhoneTypeDialog : public QDialog {
public:
    PhoneTypeDialog(std::string_view prompt, std::span<const std::string, 5> labels,
                    uint32_t enabled, QWidget* parent = nullptr);
};

}  // namespace kelvaro::platform
