#include "config/settings.h"

namespace kelvaro {

void build_settings_table(ParamTable& table, Settings& s, const DrawingArea& area) {
    table.allocate(kSettingsCount);
    set_reference_sizes(table, area);
    // The settings sheet writes templates, which may hold "#" (service codes such as *31#).
    table.doubled_hash = true;
    table.add("Fullscreen_mode", ValueKind::Byte, &s.Fullscreen_mode);
    table.add("Log_level", ValueKind::Byte, &s.Log_level);
    table.add("CallerID", ValueKind::Byte, &s.CallerID);
    table.add("Current_skin", ValueKind::Text, &s.Current_skin);
    table.add("TripleBuffer", ValueKind::Byte, &s.TripleBuffer);
    table.add("Show_after_load_photos", ValueKind::Byte, &s.Show_after_load_photos);
    table.add("Start_window", ValueKind::Byte, &s.Start_window);
    table.add("ContactList.show_photos", ValueKind::Byte, &s.ContactList_show_photos);
    table.add("ContactInfo.show_photos", ValueKind::Byte, &s.ContactInfo_show_photos);
    table.add("Close_after_operation", ValueKind::Byte, &s.Close_after_operation);
    table.add("Categories_by_default", ValueKind::Byte, &s.Categories_by_default);
    table.add("Reverse_scroll", ValueKind::Byte, &s.Reverse_scroll);
    table.add("Cycle_scroll", ValueKind::Byte, &s.Cycle_scroll);
    table.add("Joint_search", ValueKind::Byte, &s.Joint_search);
    table.add("Close_protection_off", ValueKind::Byte, &s.Close_protection_off);
    table.add("Vibration_channel", ValueKind::Byte, &s.Vibration_channel);
    table.add("Vibration_on_tap", ValueKind::Byte, &s.Vibration_on_tap);
    table.add("Vibration_on_tap.length", ValueKind::Integer, &s.Vibration_on_tap_length);
    table.add("Vibration_on_connect", ValueKind::Byte, &s.Vibration_on_connect);
    table.add("Vibration_on_connect.length", ValueKind::Integer, &s.Vibration_on_connect_length);
    table.add("Photo_color_fix", ValueKind::Byte, &s.Photo_color_fix);
    table.add("Max_history_size", ValueKind::Integer, &s.Max_history_size);
    table.add("ContactInfo.fullscreen_photo_on_tap", ValueKind::Byte,
              &s.ContactInfo_fullscreen_photo_on_tap);
    table.add("Dont_cut_photos", ValueKind::Byte, &s.Dont_cut_photos);
    table.add("Show_last_used_contact", ValueKind::Byte, &s.Show_last_used_contact);
    table.add("History.unique", ValueKind::Byte, &s.History_unique);
    table.add("History.incoming", ValueKind::Byte, &s.History_incoming);
    table.add("History.outgoing", ValueKind::Byte, &s.History_outgoing);
    table.add("History.missed", ValueKind::Byte, &s.History_missed);
    table.add("One_tap_contact_select", ValueKind::Byte, &s.One_tap_contact_select);
    table.add("One_touch_group_select", ValueKind::Byte, &s.One_touch_group_select);
    table.add("One_touch_abc_select", ValueKind::Byte, &s.One_touch_abc_select);
    table.add("One_touch_info_menu_select", ValueKind::Byte, &s.One_touch_info_menu_select);
    table.add("One_touch_main_menu_select", ValueKind::Byte, &s.One_touch_main_menu_select);
    table.add("Selected_group_header_on_top", ValueKind::Byte, &s.Selected_group_header_on_top);
    table.add("Scrollbar_transparency", ValueKind::Byte, &s.Scrollbar_transparency);
    table.add("Send_SMS_application.path", ValueKind::Text, &s.Send_SMS_application_path);
    table.add("Sens_SMS_parameters.format", ValueKind::Text, &s.Sens_SMS_parameters_format);
    table.add("Send_MMS_application.path", ValueKind::Text, &s.Send_MMS_application_path);
    table.add("Sens_MMS_parameters.format", ValueKind::Text, &s.Sens_MMS_parameters_format);
    table.add("Send_EMAIL_application.path", ValueKind::Text, &s.Send_EMAIL_application_path);
    table.add("Sens_EMAIL_parameters.format", ValueKind::Text, &s.Sens_EMAIL_parameters_format);
    table.add("Map_application.path", ValueKind::Text, &s.Map_application_path);
    table.add("Map_parameters.format", ValueKind::Text, &s.Map_parameters_format);
    table.add("Recall.delay", ValueKind::Integer, &s.Recall_delay);
    table.add("Timer.resolution", ValueKind::Integer, &s.Timer_resolution);
    table.add("Tap.delay", ValueKind::Integer, &s.Tap_delay);
    table.add("Window_change.slide.speed_div", ValueKind::Integer,
              &s.Window_change_slide_speed_div);
    table.add("AbcSelect.scroll.speed_div", ValueKind::Integer, &s.AbcSelect_scroll_speed_div);
    table.add("GroupSelect.scroll.speed_div", ValueKind::Integer, &s.GroupSelect_scroll_speed_div);
    table.add("InfoMenuSelect.scroll.speed_div", ValueKind::Integer,
              &s.InfoMenuSelect_scroll_speed_div);
    table.add("MainMenuSelect.scroll.speed_div", ValueKind::Integer,
              &s.MainMenuSelect_scroll_speed_div);
    table.add("ContactList.scroll.speed", ValueKind::Integer, &s.ContactList_scroll_speed);
    table.add("ContactList.scroll.deceleration_percent", ValueKind::Integer,
              &s.ContactList_scroll_deceleration_percent);
    table.add("ContactList.group_search.speed_div", ValueKind::Integer,
              &s.ContactList_group_search_speed_div);
    table.add("ContactList.top_space", ValueKind::Unsigned, &s.ContactList_top_space);
    table.add("ContactList.bottom_space", ValueKind::Unsigned, &s.ContactList_bottom_space);
    table.add("ContactList.start_move_height", ValueKind::Unsigned,
              &s.ContactList_start_move_height);
    table.add("Slide.min_width", ValueKind::Unsigned, &s.Slide_min_width);
    table.add("Slide.max_height", ValueKind::Unsigned, &s.Slide_max_height);
    table.add("Tap.max_width", ValueKind::Unsigned, &s.Tap_max_width);
    table.add("Tap.max_height", ValueKind::Unsigned, &s.Tap_max_height);
    table.add("ContactInfo.change_phone.height", ValueKind::Unsigned,
              &s.ContactInfo_change_phone_height);
    table.add("Contact.text.format", ValueKind::Text, &s.Contact_text_format);
    table.add("Contact.phone.format", ValueKind::Text, &s.Contact_phone_format);
    table.add("Contact.phone.mask", ValueKind::Text, &s.Contact_phone_mask);
    table.add("CallerID.phone.with_mask", ValueKind::Byte, &s.CallerID_phone_with_mask);
    table.add("ContactInfo.info.format", ValueKind::Text, &s.ContactInfo_info_format);
    table.add("ContactInfo.info2.format", ValueKind::Text, &s.ContactInfo_info2_format);
    table.add("ContactInfo.phone.text.format", ValueKind::Text, &s.ContactInfo_phone_text_format);
    table.add("CallerID.name.text.format", ValueKind::Text, &s.CallerID_name_text_format);
    table.add("CallerID.info.format", ValueKind::Text, &s.CallerID_info_format);
    table.add("ContactList.key.hard_close", ValueKind::Integer, &s.ContactList_key_hard_close);
    table.add("ContactList.key.close", ValueKind::Integer, &s.ContactList_key_close);
    table.add("ContactList.key.minimize", ValueKind::Integer, &s.ContactList_key_minimize);
    table.add("ContactList.key.abc_select", ValueKind::Integer, &s.ContactList_key_abc_select);
    table.add("ContactList.key.grp_select", ValueKind::Integer, &s.ContactList_key_grp_select);
    table.add("ContactList.key.main_menu", ValueKind::Integer, &s.ContactList_key_main_menu);
    table.add("ContactList.key.contact_info", ValueKind::Integer, &s.ContactList_key_contact_info);
    table.add("ContactList.key.send_sms", ValueKind::Integer, &s.ContactList_key_send_sms);
    table.add("ContactList.key.send_mms", ValueKind::Integer, &s.ContactList_key_send_mms);
    table.add("ContactList.key.send_email", ValueKind::Integer, &s.ContactList_key_send_email);
    table.add("ContactList.key.change_phone", ValueKind::Integer, &s.ContactList_key_change_phone);
    table.add("ContactList.key.call_phone", ValueKind::Integer, &s.ContactList_key_call_phone);
    table.add("ContactInfo.key.send_sms", ValueKind::Integer, &s.ContactInfo_key_send_sms);
    table.add("ContactInfo.key.send_mms", ValueKind::Integer, &s.ContactInfo_key_send_mms);
    table.add("ContactInfo.key.send_email", ValueKind::Integer, &s.ContactInfo_key_send_email);
    table.add("ContactInfo.key.change_phone", ValueKind::Integer, &s.ContactInfo_key_change_phone);
    table.add("ContactInfo.key.call_phone", ValueKind::Integer, &s.ContactInfo_key_call_phone);
    table.add("ContactInfo.key.back_to_list", ValueKind::Integer, &s.ContactInfo_key_back_to_list);
    table.add("Windows.key.back", ValueKind::Integer, &s.Windows_key_back);
    table.add("ContactInfo.key.info_menu", ValueKind::Integer, &s.ContactInfo_key_info_menu);
    table.add("GroupSelect.key.select_item", ValueKind::Integer, &s.GroupSelect_key_select_item);
    table.add("AbcSelect.key.select_item", ValueKind::Integer, &s.AbcSelect_key_select_item);
    table.add("ContactInfo.menu.key.select_item", ValueKind::Integer,
              &s.ContactInfo_menu_key_select_item);
    table.add("ContactList.main_menu.key.select_item", ValueKind::Integer,
              &s.ContactList_main_menu_key_select_item);
    table.add("ContactList.key.show_keyboard", ValueKind::Integer,
              &s.ContactList_key_show_keyboard);
    table.add("ContactList.keyboard.key.clear_char", ValueKind::Integer,
              &s.ContactList_keyboard_key_clear_char);
    table.add("ContactList.keyboard.key.select_mode", ValueKind::Integer,
              &s.ContactList_keyboard_key_select_mode);
    table.add("ContactList.key.update_skin", ValueKind::Integer, &s.ContactList_key_update_skin);
    table.add("ContactList.key.hard_minimize", ValueKind::Integer,
              &s.ContactList_key_hard_minimize);
    table.add("CallerID.key.recall", ValueKind::Integer, &s.CallerID_key_recall);
    table.add("ContactList.key.history", ValueKind::Integer, &s.ContactList_key_history);
    table.add("ContactList.key.favourites", ValueKind::Integer, &s.ContactList_key_favourites);
}

}  // namespace kelvaro
