#pragma once

#include <cstdint>
#include <string_view>

#include "config/param_table.h"
#include "config/text_string.h"

namespace kelvaro {

// Every word the program shows, read from "lang.cfg" in the device code page. A field is named
// after its key with dots replaced by underscores; a missing key leaves its text empty.
struct Language {
    // Names of the phone kinds.
    TextString Phone_mobile;
    TextString Phone_business;
    TextString Phone_home;
    TextString Phone_car;
    TextString Phone_radio;
    TextString Phone_fax;
    TextString Phone_sim;
    TextString Phone_company;
    TextString Phone_assistant;
    TextString Phone_pager;

    // Names of the postal address kinds.
    TextString Address_home;
    TextString Address_work;
    TextString Address_other;

    // Caller-ID screen.
    TextString CallerID_not_found;

    // Info menu items.
    TextString InfoMenu_edit_contact;
    TextString InfoMenu_delete_contact;
    TextString InfoMenu_change_photo;
    TextString InfoMenu_delete_photo;
    TextString InfoMenu_full_info;
    TextString InfoMenu_send_sms;
    TextString InfoMenu_send_mms;
    TextString InfoMenu_send_email;
    TextString InfoMenu_set_pref_phone;
    TextString InfoMenu_set_favourite;
    TextString InfoMenu_change_ringtone;
    TextString InfoMenu_map_home;
    TextString InfoMenu_map_work;
    TextString InfoMenu_map_other;

    // Groups, group kinds and search-result heads.
    TextString Group_favourites;
    TextString Group_history;
    TextString Group_no_group;
    TextString Group_all_contacts;
    TextString Group_categories;
    TextString Group_companies;
    TextString Group_company;
    TextString Group_category;
    TextString Group_name;
    TextString Group_phone;
    TextString Group_text;
    TextString Group_no_company;
    TextString Group_no_category;

    // Delete confirmations: title and question.
    TextString Commit_delete_photo_title;
    TextString Commit_delete_photo;
    TextString Commit_delete_contact_title;
    TextString Commit_delete_contact;

    // Main menu items.
    TextString MainMenu_new_contact;
    TextString MainMenu_settings;
    TextString MainMenu_minimize;
    TextString MainMenu_close;

    // Call history.
    TextString History_unknown;

    // Characters of the ten search keypad buttons, in cycling order.
    TextString ContactList_keyboard_button0_chars;
    TextString ContactList_keyboard_button1_chars;
    TextString ContactList_keyboard_button2_chars;
    TextString ContactList_keyboard_button3_chars;
    TextString ContactList_keyboard_button4_chars;
    TextString ContactList_keyboard_button5_chars;
    TextString ContactList_keyboard_button6_chars;
    TextString ContactList_keyboard_button7_chars;
    TextString ContactList_keyboard_button8_chars;
    TextString ContactList_keyboard_button9_chars;

    // Settings dialog.
    TextString Options_Menu_default;
    TextString Options_Menu_cancel;

    // About page.
    TextString Options_About_header;
    TextString Options_About_name;
    TextString Options_About_version;
    TextString Options_About_webpage;
    TextString Options_About_webpage_address;

    // Buttons page.
    TextString Options_Buttons_header;
    TextString Options_Buttons_undefine;
    TextString Options_Buttons_cancel;
    TextString Options_Buttons_press;
    TextString Options_Buttons_list_action;
    TextString Options_Buttons_list_code;

    // Ringtones page.
    TextString Options_Ringtones_header;
    TextString Options_Ringtones_change;
    TextString Options_Ringtones_remove;
    TextString Options_Ringtones_prior_up;
    TextString Options_Ringtones_prior_down;
    TextString Options_Ringtones_list_category;
    TextString Options_Ringtones_list_ringtone;
    TextString Options_Ringtones_commit_delete_ringtone_title;
    TextString Options_Ringtones_commit_delete_ringtone;

    // Names of the key-binding actions on the Buttons page.
    TextString Options_Buttons_ContactList_key_hard_close;
    TextString Options_Buttons_ContactList_key_close;
    TextString Options_Buttons_ContactList_key_minimize;
    TextString Options_Buttons_ContactList_key_abc_select;
    TextString Options_Buttons_ContactList_key_grp_select;
    TextString Options_Buttons_ContactList_key_show_keyboard;
    TextString Options_Buttons_ContactList_key_contact_info;
    TextString Options_Buttons_ContactList_key_main_menu;
    TextString Options_Buttons_ContactList_key_send_sms;
    TextString Options_Buttons_ContactList_key_send_mms;
    TextString Options_Buttons_ContactList_key_send_email;
    TextString Options_Buttons_ContactList_key_change_phone;
    TextString Options_Buttons_ContactList_key_call_phone;
    TextString Options_Buttons_ContactInfo_key_send_sms;
    TextString Options_Buttons_ContactInfo_key_send_mms;
    TextString Options_Buttons_ContactInfo_key_send_email;
    TextString Options_Buttons_ContactInfo_key_change_phone;
    TextString Options_Buttons_ContactInfo_key_call_phone;
    TextString Options_Buttons_ContactInfo_key_back_to_list;
    TextString Options_Buttons_ContactInfo_key_info_menu;
    TextString Options_Buttons_GroupSelect_key_select_item;
    TextString Options_Buttons_AbcSelect_key_select_item;
    TextString Options_Buttons_ContactInfo_menu_key_select_item;
    TextString Options_Buttons_ContactList_main_menu_key_select_item;
    TextString Options_Buttons_Windows_key_back;
    TextString Options_Buttons_ContactList_keyboard_key_clear_char;
    TextString Options_Buttons_ContactList_keyboard_key_select_mode;
    TextString Options_Buttons_ContactList_key_update_skin;
    TextString Options_Buttons_ContactList_key_hard_minimize;
    TextString Options_Buttons_CallerID_key_recall;
    TextString Options_Buttons_ContactList_key_history;
    TextString Options_Buttons_ContactList_key_favourites;

    // Format page.
    TextString Options_Format_header;
    TextString Options_Format_info_add;
    TextString Options_Format_info_main;
    TextString Options_Format_contact_text;
    TextString Options_Format_contact_phone;
    TextString Options_Format_phone_mask;
    TextString Options_Format_info_phone;
    TextString Options_Format_info_window;
    TextString Options_Format_callerid;
    TextString Options_Format_callerid_text;

    // Tolerance page.
    TextString Options_Tolerance_header;
    TextString Options_Tolerance_before;
    TextString Options_Tolerance_slide_min;
    TextString Options_Tolerance_slide_max;
    TextString Options_Tolerance_tap_wdt;
    TextString Options_Tolerance_tap_hgt;
    TextString Options_Tolerance_tap_rgn;
    TextString Options_Tolerance_change_phone_hgt;

    // Speed page.
    TextString Options_Speed_header;
    TextString Options_Speed_inertia;
    TextString Options_Speed_speed;
    TextString Options_Speed_main_menu;
    TextString Options_Speed_contact_menu;
    TextString Options_Speed_abc_wnd;
    TextString Options_Speed_grp_wnd;
    TextString Options_Speed_slide_div;
    TextString Options_Speed_search_div;
    TextString Options_Speed_tap;
    TextString Options_Speed_scroll;

    // Main page.
    TextString Options_Main_header;
    TextString Options_Main_default_manager;
    TextString Options_Main_autorun;
    TextString Options_Main_after_photos;
    TextString Options_Main_list_photos;
    TextString Options_Main_info_photos;
    TextString Options_Main_group_head;
    TextString Options_Main_abc_sel;
    TextString Options_Main_grp_sel;
    TextString Options_Main_main_menu_attach;
    TextString Options_Main_info_menu_attach;
    TextString Options_Main_callerid;
    TextString Options_Main_attach_wnd;
    TextString Options_Main_skin;
    TextString Options_Main_mode;
    TextString Options_Main_mode_fullscreen;
    TextString Options_Main_mode_taskbar;
    TextString Options_Main_mode_menubar;
    TextString Options_Main_mode_normal;
    TextString Options_Main_first_window;
    TextString Options_Main_first_window_favourites;
    TextString Options_Main_first_window_contacts;
    TextString Options_Main_first_window_letters;
    TextString Options_Main_first_window_categories;
    TextString Options_Main_first_window_companies;
    TextString Options_Main_first_window_history;
    TextString Options_Main_need_restart;
    TextString Options_Main_one_tap_select_contact;
    TextString Options_Main_close_after_operation;
    TextString Options_Main_wait_before_recall;
    TextString Options_Main_mask_for_callerid;
    TextString Options_Main_joint_search;
    TextString Options_Main_history_unique;
    TextString Options_Main_history_missed;
    TextString Options_Main_history_incoming;
    TextString Options_Main_history_outgoing;
    TextString Options_Main_history_max_size;
    TextString Options_Main_history_group;
    TextString Options_Main_cycle_scroll;
    TextString Options_Main_reverse_scroll;
    TextString Options_Main_vibro;
    TextString Options_Main_vibro_channel;
    TextString Options_Main_vibro_on_tap;
    TextString Options_Main_vibro_on_connection;

    // Saving a call-history number as a contact.
    TextString History_Create_new_text;
    TextString History_Create_new_title;
    TextString History_Add_to_exist_title;
    TextString History_Phone_type_mobile;
    TextString History_Phone_type_work;
    TextString History_Phone_type_home;
    TextString History_Phone_type_other;
    TextString History_Phone_type_cancel;

    // The contact list of a device without contacts: what it is and how to add one.
    TextString ContactList_empty;

    // Why a message or a mail was not sent, or a map not opened: the boxes' captions and texts.
    TextString Send_title;
    TextString Send_no_email;
    TextString Send_bad_email;
    TextString Send_option_text;
    TextString Send_cannot_start;
    TextString Map_title;

    // The caller-ID screen while a recall waits; the call history without calls; the buttons
    // of the save-number question and the phone-type question's prompt.
    TextString CallerID_calling_back;
    TextString History_empty;
    TextString History_Create_new_new;
    TextString History_Create_new_existing;
    TextString History_Create_new_cancel;
    TextString History_Phone_type_prompt;

    // Captions the skins name as @Skin.key.
    TextString Skin_letters;
    TextString Skin_groups;
    TextString Skin_search;
    TextString Skin_menu;
    TextString Skin_all;
    TextString Skin_favourites;
    TextString Skin_recent;
    TextString Skin_call;
    TextString Skin_clear;
    TextString Skin_sms;
    TextString Skin_mms;
    TextString Skin_back;
    TextString Skin_mail;
    TextString Skin_edit;
    TextString Skin_photo;
    TextString Skin_more;
    TextString Skin_answer;
    TextString Skin_decline;
    TextString Skin_silence;
    TextString Skin_call_back;
    TextString Skin_key0;
    TextString Skin_key1;
    TextString Skin_key2;
    TextString Skin_key3;
    TextString Skin_key4;
    TextString Skin_key5;
    TextString Skin_key6;
    TextString Skin_key7;
    TextString Skin_key8;
    TextString Skin_key9;

    // The language's code ("en", "ru"): it chooses the alphabetical order of names.
    TextString Language_code;
};

// Number of entries of the language table.
inline constexpr int32_t kLanguageCount = 239;

// The text of a language key ("Skin.letters"), or null when the table has no such key.
const TextString* language_text(const Language& language, std::string_view key);

// Allocates the table for every language key and binds each to its field, in table order.
void build_language_table(ParamTable& table, Language& language);

// The file format trims blanks and cuts a value at "#", so the keypad strings write a space as "~"
// and "#" as "?": in each of the ten strings the first "~" becomes a space and the first "?" a "#".
void prepare_keypad_strings(Language& language);

}  // namespace kelvaro
