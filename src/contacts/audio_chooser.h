#pragma once

#include "config/text_string.h"

namespace kelvaro {

class Log;
namespace platform {
class CodePage;
class Shell;
}  // namespace platform

// The longest ringtone path the program keeps, in bytes of the device code page.
inline constexpr size_t kRingtonePathMaxLength = 255;

// The audio-file chooser of the Ringtones page and of a contact's change of ringtone: the
// phone's open-file dialog with the type list "Audio" (*.mp3;*.wav;*.mid;*.mmf) and
// "All (*.*)". A chosen file's path, in the device code page, replaces `target` and the result
// is 1. Cancelled, the result is 0 and `target` stays. So does a path the code page cannot keep
// (longer than kRingtonePathMaxLength bytes, or with characters it lacks), which would name
// another file: it is logged at level 0.
int choose_audio_file(platform::Shell& shell, const platform::CodePage& code_page, Log& log,
                      TextString& target);

}  // namespace kelvaro
