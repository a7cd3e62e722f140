#pragma once

#include <cstdint>

namespace kelvaro {

// What the screens ask the program to do. The numbers are those of the skin files' buttons
// ("function") and of the menus' items; a number no enumerator names does nothing.

// An action on the current contact: the call button, the long tap, the info screen's buttons
// and keys.
enum class ContactAction : uint8_t {
    Call = 0,
    Sms = 1,
    Mms = 2,
    Email = 3,
    SetDefault = 4,
    NewContact = 5,
    Delete = 6,
    DeletePhoto = 7,
    ChangePhoto = 8,
    FullInfo = 9,
    Edit = 10,
    Favourite = 11,
    Back = 12,
    Ringtone = 13,
};

// An action of the contact list: its function buttons and some of its keys.
enum class ListAction : uint8_t {
    AllContacts = 0,
    Favourites = 1,
    Companies = 2,
    Categories = 3,
    Keypad = 4,
    Call = 5,
    Sms = 6,
    Mms = 7,
    Email = 8,
    ContactInfo = 9,
    History = 10,
};

// The items of the contact information menu.
enum class InfoMenuItem : uint8_t {
    Edit = 0,
    Delete = 1,
    FullInfo = 2,
    ChangePhoto = 3,
    DeletePhoto = 4,
    Sms = 5,
    Mms = 6,
    Email = 7,
    SetDefault = 8,
    Favourite = 9,
    Ringtone = 11,
    MapHome = 12,  // the contact's address of this kind on a map
    MapWork = 13,
    MapOther = 14,
};

// The items of the main menu.
enum class MainMenuItem : uint8_t {
    NewContact = 0,
    Settings = 1,
    Minimize = 2,
    Close = 3,
};

// A menu item's number, as the selector keeps it.
template <typename Item>
constexpr uint8_t item_code(Item item) {
    return static_cast<uint8_t>(item);
}

}  // namespace kelvaro
