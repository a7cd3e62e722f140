#include "contacts/audio_chooser.h"

#include <array>
#include <string>

#include "config/log.h"
#include "platform/codepage.h"
#include "platform/shell.h"

namespace kelvaro {

namespace {

constexpr std::array<platform::FileFilter, 2> kAudioFilters = {{
    {"Audio", "*.mp3;*.wav;*.mid;*.mmf"},
    {"All (*.*)", "*.*"},
}};

}  // namespace

int choose_audio_file(platform::Shell& shell, const platform::CodePage& code_page, Log& log,
                      TextString& target) {
    std::string chosen;
    if (!shell.choose_file(platform::FileChooser::Files, kAudioFilters, chosen)) return 0;
    const std::string path = code_page.from_utf8(chosen);
    if (path.size() > kRingtonePathMaxLength || code_page.to_utf8(path) != chosen) {
        log.write(0, "Ringtone not taken, its path does not fit the device code page: %s",
                  chosen.c_str());
        return 0;
    }
    target = TextString(path);
    return 1;
}

}  // namespace kelvaro
