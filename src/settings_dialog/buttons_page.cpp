// The Buttons page: the 32 key bindings and the capture of a key into one of them.
#include "settings_dialog/sheet.h"

namespace kelvaro {

namespace {

// Keys the phone keeps for itself: never captured.
constexpr uint32_t kReservedKeys[] = {0x5B, 0x86};

}  // namespace

const std::array<KeyRow, kKeyRowCount> kKeyRows = {{
    {"ContactList.key.hard_close", &Settings::ContactList_key_hard_close,
     &Language::Options_Buttons_ContactList_key_hard_close},
    {"ContactList.key.close", &Settings::ContactList_key_close,
     &Language::Options_Buttons_ContactList_key_close},
    {"ContactList.key.minimize", &Settings::ContactList_key_minimize,
     &Language::Options_Buttons_ContactList_key_minimize},
    {"ContactList.key.call_phone", &Settings::ContactList_key_call_phone,
     &Language::Options_Buttons_ContactList_key_call_phone},
    {"ContactList.key.change_phone", &Settings::ContactList_key_change_phone,
     &Language::Options_Buttons_ContactList_key_change_phone},
    {"ContactList.key.contact_info", &Settings::ContactList_key_contact_info,
     &Language::Options_Buttons_ContactList_key_contact_info},
    {"ContactList.key.abc_select", &Settings::ContactList_key_abc_select,
     &Language::Options_Buttons_ContactList_key_abc_select},
    {"ContactList.key.grp_select", &Settings::ContactList_key_grp_select,
     &Language::Options_Buttons_ContactList_key_grp_select},
    {"ContactList.key.main_menu", &Settings::ContactList_key_main_menu,
     &Language::Options_Buttons_ContactList_key_main_menu},
    {"ContactList.key.send_sms", &Settings::ContactList_key_send_sms,
     &Language::Options_Buttons_ContactList_key_send_sms},
    {"ContactList.key.send_mms", &Settings::ContactList_key_send_mms,
     &Language::Options_Buttons_ContactList_key_send_mms},
    {"ContactList.key.send_email", &Settings::ContactList_key_send_email,
     &Language::Options_Buttons_ContactList_key_send_email},
    {"ContactInfo.key.call_phone", &Settings::ContactInfo_key_call_phone,
     &Language::Options_Buttons_ContactInfo_key_call_phone},
    {"ContactInfo.key.change_phone", &Settings::ContactInfo_key_change_phone,
     &Language::Options_Buttons_ContactInfo_key_change_phone},
    {"ContactInfo.key.back_to_list", &Settings::ContactInfo_key_back_to_list,
     &Language::Options_Buttons_ContactInfo_key_back_to_list},
    {"ContactInfo.key.info_menu", &Settings::ContactInfo_key_info_menu,
     &Language::Options_Buttons_ContactInfo_key_info_menu},
    {"ContactInfo.key.send_sms", &Settings::ContactInfo_key_send_sms,
     &Language::Options_Buttons_ContactInfo_key_send_sms},
    {"ContactInfo.key.send_mms", &Settings::ContactInfo_key_send_mms,
     &Language::Options_Buttons_ContactInfo_key_send_mms},
    {"ContactInfo.key.send_email", &Settings::ContactInfo_key_send_email,
     &Language::Options_Buttons_ContactInfo_key_send_email},
    {"AbcSelect.key.select_item", &Settings::AbcSelect_key_select_item,
     &Language::Options_Buttons_AbcSelect_key_select_item},
    {"GroupSelect.key.select_item", &Settings::GroupSelect_key_select_item,
     &Language::Options_Buttons_GroupSelect_key_select_item},
    {"ContactList.main_menu.key.select_item", &Settings::ContactList_main_menu_key_select_item,
     &Language::Options_Buttons_ContactList_main_menu_key_select_item},
    {"ContactInfo.menu.key.select_item", &Settings::ContactInfo_menu_key_select_item,
     &Language::Options_Buttons_ContactInfo_menu_key_select_item},
    {"Windows.key.back", &Settings::Windows_key_back, &Language::Options_Buttons_Windows_key_back},
    {"ContactList.keyboard.key.clear_char", &Settings::ContactList_keyboard_key_clear_char,
     &Language::Options_Buttons_ContactList_keyboard_key_clear_char},
    {"ContactList.keyboard.key.select_mode", &Settings::ContactList_keyboard_key_select_mode,
     &Language::Options_Buttons_ContactList_keyboard_key_select_mode},
    {"ContactList.key.show_keyboard", &Settings::ContactList_key_show_keyboard,
     &Language::Options_Buttons_ContactList_key_show_keyboard},
    {"ContactList.key.update_skin", &Settings::ContactList_key_update_skin,
     &Language::Options_Buttons_ContactList_key_update_skin},
    {"ContactList.key.hard_minimize", &Settings::ContactList_key_hard_minimize,
     &Language::Options_Buttons_ContactList_key_hard_minimize},
    {"CallerID.key.recall", &Settings::CallerID_key_recall,
     &Language::Options_Buttons_CallerID_key_recall},
    {"ContactList.key.history", &Settings::ContactList_key_history,
     &Language::Options_Buttons_ContactList_key_history},
    {"ContactList.key.favourites", &Settings::ContactList_key_favourites,
     &Language::Options_Buttons_ContactList_key_favourites},
}};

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
