#pragma once

#include <string>
#include <string_view>

namespace kelvaro {

namespace platform {
class CodePage;
}

// The program's own text files (settings, language, skin, ringtone rules) on disk: in the device
// code page, unless they begin with the UTF-8 byte-order mark. A file is written in the code page
// when every character fits, byte for byte as a code-page file always was, else as UTF-8 behind
// the mark. Without a code page, bytes are taken and written as they are.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The UTF-8 text of a file's bytes.
std::string decode_file_text(std::string_view bytes, const platform::CodePage* code_page);
// The bytes a file of this UTF-8 text is written as.
std::string encode_file_text(std::string_view text, const platform::CodePage* code_page);

// The decoded text of a file; false when it cannot be opened or read (a folder counts as that).
bool read_file_text(const std::string& path, const platform::CodePage* code_page,
                    std::string& text);
// Writes the encoded text to path + "__tmp" and renames it over the path only once complete.
bool replace_file_text(const std::string& path, std::string_view text,
                       const platform::CodePage* code_page);

}  // namespace kelvaro
