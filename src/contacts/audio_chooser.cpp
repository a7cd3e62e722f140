/*
 * Opens the shell's sound chooser with the two filters and rejects a path longer than
 * kRingtonePathMaxLength characters. Otherwise it copies the path into `target`.
 */
#include "contacts/audio_chooser.h"

#include <array>
#include <string>

#include "config/log.h"
#include "config/utf8.h"
#include "platform/shell.h"

namespace kelvaro {

namespace {

constexpr std::array<platform::FileFilter, 2> kAudioFilters = {{
    {"Audio", "*.mp3;*.wav;*.mid;*.mmf"},
    {"All (*.*)", "*.*"},
}};

}  // namespace

int choose_audio_file(platform::Shell& shell, Log& log, TextString& target) {
    std::string chosen;
    if (!shell.choose_file(platform::FileChooser::Sounds, kAudioFilters, chosen)) return 0;
    // The limit counts characters, not bytes: a 255-character Cyrillic path of 510 bytes passes.
    if (character_count(chosen) > kRingtonePathMaxLength) {
        log.write(0, "Ringtone not taken, its path is too long: %s", chosen.c_str());
        return 0;
    }
    target = TextString(chosen);
    return 1;
}

}  // namespace kelvaro
