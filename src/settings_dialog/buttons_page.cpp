// The Buttons page: the key bindings and the capture of a key into one of them.
#include "platform/keys.h"
#include "settings_dialog/sheet.h"

namespace kelvaro {

namespace {

// Keys the phone keeps for itself: never captured.
constexpr uint32_t kReservedKeys[] = {platform::kKeyHome, platform::kKeyAction};

}  // namespace

int32_t SettingsSheet::binding(int row) const {
    if (row < 0 || row >= kKeyRowCount) return 0;
    return context_.settings.*kKeyRows[static_cast<size_t>(row)].binding;
}

void SettingsSheet::start_capture() {
    if (key_row_ >= 0 && key_row_ < kKeyRowCount) capturing_ = true;
}

bool SettingsSheet::capture_key(uint32_t virtual_key) {
    if (!capturing_) return false;
    for (uint32_t reserved : kReservedKeys)
        if (virtual_key == reserved) return false;
    context_.settings.*kKeyRows[static_cast<size_t>(key_row_)].binding =
        static_cast<int32_t>(virtual_key);
    capturing_ = false;
    return true;
}

void SettingsSheet::undefine_key() {
    if (key_row_ >= 0 && key_row_ < kKeyRowCount)
        context_.settings.*kKeyRows[static_cast<size_t>(key_row_)].binding = 0;
    capturing_ = false;
}

}  // namespace kelvaro
