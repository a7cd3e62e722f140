#pragma once

#include <cstdint>

namespace kelvaro::platform {

// The virtual-key codes the phone's keyboard driver sends, named once for the program, the
// hosts and the tools.
inline constexpr uint32_t kKeyBackspace = 0x08;
inline constexpr uint32_t kKeyEnter = 0x0D;
inline constexpr uint32_t kKeyEscape = 0x1B;
inline constexpr uint32_t kKeySpace = 0x20;
inline constexpr uint32_t kKeyLeft = 0x25;
inline constexpr uint32_t kKeyUp = 0x26;
inline constexpr uint32_t kKeyRight = 0x27;
inline constexpr uint32_t kKeyDown = 0x28;
inline constexpr uint32_t kKeyDigit0 = 0x30;  // to kKeyDigit0 + 9; letters are their capitals
inline constexpr uint32_t kKeyDigit9 = 0x39;
inline constexpr uint32_t kKeyHome = 0x5B;
// Held on the contact list, it puts "+" in front of a number search.
inline constexpr uint32_t kKeyPlus = 0x61;
inline constexpr uint32_t kKeySoft1 = 0x70;
inline constexpr uint32_t kKeySoft2 = 0x71;
// The call keys: the phone application answers on Talk, ends the call on End, and a volume key
// silences its ringing.
inline constexpr uint32_t kKeyTalk = 0x72;
inline constexpr uint32_t kKeyEnd = 0x73;
inline constexpr uint32_t kKeyVolumeUp = 0x75;
inline constexpr uint32_t kKeyVolumeDown = 0x76;
inline constexpr uint32_t kKeyStar = 0x77;
inline constexpr uint32_t kKeyHash = 0x78;
inline constexpr uint32_t kKeyRecord = 0x79;
inline constexpr uint32_t kKeyAction = 0x86;

}  // namespace kelvaro::platform
