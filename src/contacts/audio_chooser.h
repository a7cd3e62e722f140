#pragma once

#include "config/text_string.h"

namespace kelvaro {

class Log;
namespace platform {
class Shell;
}  // namespace platform

// The longest ringtone path the program keeps, in characters.
inline constexpr size_t kRingtonePathMaxLength = 255;

// The audio-file chooser of the Ringtones page and of a contact's change of ringtone: the
// phone's open-file dialog for sounds with the type list "Audio" (*.mp3;*.wav;*.mid;*.mmf) and
// "All (*.*)". A chosen file's path replaces `target` and the result is 1. Cancelled, the
// result is 0 and `target` stays. So does a path longer than kRingtonePathMaxLength characters,
// which the phone could not open: it is logged at level 0.
int choose_audio_file(platform::Shell& shell, Log& log, TextString& target);

}  // namespace kelvaro
