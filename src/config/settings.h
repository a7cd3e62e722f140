#pragma once

#include <cstdint>

#include "config/drawing_area.h"
#include "config/param_table.h"
#include "config/text_string.h"

namespace kelvaro {

// The program's behaviour knobs, read from "Kelvaro.cfg". A field is named after its key with dots
// replaced by underscores; its initial value is what the program uses when the key is missing.
// Fields are in table order, which is also the order of missing-key reports and appended keys.
struct Settings {
    // Window, log, caller ID, skin, start screen, photos, list behaviour.
    uint8_t Fullscreen_mode = 0;
    uint8_t Log_level = 0;
    uint8_t CallerID = 1;
    // An empty default would end every start without a settings file at the missing-skin box;
    // the shipped skin family keeps such a start running.
    TextString Current_skin{"skins\\Default"};
    uint8_t TripleBuffer = 1;
    uint8_t Show_after_load_photos = 0;
    uint8_t Start_window = 0;
    uint8_t ContactList_show_photos = 0;
    uint8_t ContactInfo_show_photos = 0;
    uint8_t Close_after_operation = 0;
    uint8_t Categories_by_default = 1;
    uint8_t Reverse_scroll = 0;
    uint8_t Cycle_scroll = 0;
    uint8_t Joint_search = 0;
    uint8_t Close_protection_off = 0;
    uint8_t Vibration_channel = 1;
    uint8_t Vibration_on_tap = 0;
    int32_t Vibration_on_tap_length = 0;
    uint8_t Vibration_on_connect = 0;
    int32_t Vibration_on_connect_length = 0;
    uint8_t Photo_color_fix = 0;
    int32_t Max_history_size = 400;
    uint8_t ContactInfo_fullscreen_photo_on_tap = 0;
    uint8_t Dont_cut_photos = 1;
    uint8_t Show_last_used_contact = 0;
    uint8_t History_unique = 0;
    uint8_t History_incoming = 0;
    uint8_t History_outgoing = 0;
    uint8_t History_missed = 0;
    uint8_t One_tap_contact_select = 1;
    uint8_t One_touch_group_select = 0;
    uint8_t One_touch_abc_select = 0;
    uint8_t One_touch_info_menu_select = 0;
    uint8_t One_touch_main_menu_select = 0;
    uint8_t Selected_group_header_on_top = 0;
    uint8_t Scrollbar_transparency = 0;

    // Programs started to write a message, and their command-line templates.
    TextString Send_SMS_application_path;
    TextString Sens_SMS_parameters_format;
    TextString Send_MMS_application_path;
    TextString Sens_MMS_parameters_format;
    TextString Send_EMAIL_application_path;
    TextString Sens_EMAIL_parameters_format;
    // The program that shows a postal address on a map, and its command line (%q the address).
    TextString Map_application_path;
    TextString Map_parameters_format;

    // Times in ms (Recall_delay in seconds), divisors, flick factor and deceleration.
    int32_t Recall_delay = 0;
    int32_t Timer_resolution = 0;
    int32_t Tap_delay = 0;
    int32_t Window_change_slide_speed_div = 0;
    int32_t AbcSelect_scroll_speed_div = 0;
    int32_t GroupSelect_scroll_speed_div = 0;
    int32_t InfoMenuSelect_scroll_speed_div = 0;
    int32_t MainMenuSelect_scroll_speed_div = 0;
    int32_t ContactList_scroll_speed = 0;
    int32_t ContactList_scroll_deceleration_percent = 0;
    int32_t ContactList_group_search_speed_div = 0;

    // Pixel tolerances of the gestures and the list spacing.
    uint32_t ContactList_top_space = 0;
    uint32_t ContactList_bottom_space = 0;
    uint32_t ContactList_start_move_height = 0;
    uint32_t Slide_min_width = 0;
    uint32_t Slide_max_height = 0;
    uint32_t Tap_max_width = 0;
    uint32_t Tap_max_height = 0;
    uint32_t ContactInfo_change_phone_height = 0;

    // Text templates and the phone mask.
    TextString Contact_text_format;
    TextString Contact_phone_format;
    TextString Contact_phone_mask;
    uint8_t CallerID_phone_with_mask = 0;
    TextString ContactInfo_info_format;
    TextString ContactInfo_info2_format;
    TextString ContactInfo_phone_text_format;
    TextString CallerID_name_text_format;
    TextString CallerID_info_format;

    // Hardware-key bindings: virtual-key codes, 0 binds nothing.
    int32_t ContactList_key_hard_close = 0;
    int32_t ContactList_key_close = 0;
    int32_t ContactList_key_minimize = 0;
    int32_t ContactList_key_abc_select = 0;
    int32_t ContactList_key_grp_select = 0;
    int32_t ContactList_key_main_menu = 0;
    int32_t ContactList_key_contact_info = 0;
    int32_t ContactList_key_send_sms = 0;
    int32_t ContactList_key_send_mms = 0;
    int32_t ContactList_key_send_email = 0;
    int32_t ContactList_key_change_phone = 0;
    int32_t ContactList_key_call_phone = 0;
    int32_t ContactInfo_key_send_sms = 0;
    int32_t ContactInfo_key_send_mms = 0;
    int32_t ContactInfo_key_send_email = 0;
    int32_t ContactInfo_key_change_phone = 0;
    int32_t ContactInfo_key_call_phone = 0;
    int32_t ContactInfo_key_back_to_list = 0;
    int32_t Windows_key_back = 0;
    int32_t ContactInfo_key_info_menu = 0;
    int32_t GroupSelect_key_select_item = 0;
    int32_t AbcSelect_key_select_item = 0;
    int32_t ContactInfo_menu_key_select_item = 0;
    int32_t ContactList_main_menu_key_select_item = 0;
    int32_t ContactList_key_show_keyboard = 0;
    int32_t ContactList_keyboard_key_clear_char = 0;
    int32_t ContactList_keyboard_key_select_mode = 0;
    int32_t ContactList_key_update_skin = 0;
    int32_t ContactList_key_hard_minimize = 0;
    int32_t CallerID_key_recall = 0;
    int32_t ContactList_key_history = 0;
    int32_t ContactList_key_favourites = 0;

    // The configured list spacing, kept before cycle scrolling zeroes the live values.
    uint32_t saved_top_space = 0;
    uint32_t saved_bottom_space = 0;
};

// Number of entries of the settings table.
inline constexpr int32_t kSettingsCount = 104;

// Allocates the table for every setting, takes the drawing area as its reference sizes and binds
// each key to its field, in table order; the first entry is Fullscreen_mode, which start-up reads
// alone before the window exists.
void build_settings_table(ParamTable& table, Settings& settings, const DrawingArea& area);

}  // namespace kelvaro
