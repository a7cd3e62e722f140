#pragma once

#include <cstdint>
#include <memory>

#include "config/text_string.h"
#include "render/picture.h"

namespace kelvaro {

struct ContactRecord;

// Which picture the caller-ID screen shows.
enum class CallerPicture : uint8_t { kNone, kContact, kNoPhoto, kNoContact, kUnknown };

// The call in progress on the cellular line, as the line's events describe it. The main thread
// alone reads and writes it (line events arrive through the message loop).
struct CallState {
    uint32_t line_app = 0;   // the telephony application handle, once initialised
    uint32_t line = 0;       // the opened cellular line
    uint8_t pending = 0;     // a new call came; cleared when it connects or ends
    uint8_t connected = 0;   // the pending call connected; cleared by the next new call
    uint8_t taken = 0;       // a caller number was read: later caller-ID events are ignored
    uint8_t identified = 0;  // a caller number was read for the call on the caller-ID screen
    // The call's device handle; 0 = no call. Answer and reject act only while it is set.
    uint32_t marker = 0;
    TextString number;  // as shown (masked when asked); empty when unknown
    // The contact whose phone matched the number: a reference into the contact list.
    ContactRecord* contact = nullptr;
    uint32_t contact_id = 0;     // its store identifier, to tell it is still the same record
    int32_t previous_phone = 0;  // the contact's current phone before the match set it
    std::unique_ptr<Picture> photo;
    CallerPicture picture = CallerPicture::kNone;  // where the photo came from
    uint8_t recalling = 0;  // a recall waits its delay: the screen says it calls back
};

}  // namespace kelvaro
