/*
 * Converts the program's text files between their bytes on disk and UTF-8 text: a leading
 * byte-order mark means UTF-8, and anything else is read through the code page. Reading takes a
 * whole file at once. Replacing writes a temporary file and renames it over the target.
 */
#include "config/file_text.h"

#include <cstdio>

#include "config/utf8.h"
#include "platform/codepage.h"

namespace kelvaro {

std::string decode_file_text(std::string_view bytes, const platform::CodePage* code_page) {
    // With the mark, the rest is taken as UTF-8 and repaired, and the code page is ignored.
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return repaired_utf8(bytes.substr(kUtf8Mark.size()));
    return code_page ? code_page->to_utf8(bytes) : std::string(bytes);
}

std::string encode_file_text(std::string_view text, const platform::CodePage* code_page) {
    if (!code_page) return std::string(text);
    std::string narrow = code_page->from_utf8(text);
    // A round trip back to UTF-8 that gives the same text shows that every character fits the code
    // page; otherwise the mark and the UTF-8 text are written.
    if (code_page->to_utf8(narrow) == text) return narrow;
    std::string marked(kUtf8Mark);
    marked.append(text);
    return marked;
}

bool read_file_text(const std::string& path, const platform::CodePage* code_page,
                    std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::string bytes;
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
    // fread returns 0 at both the end and an error, so ferror tells them apart.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return false;
    text = decode_file_text(bytes, code_page);
    return true;
}

bool replace_file_text(const std::string& path, std::string_view text,
                       const platform::CodePage* code_page) {
    const std::string bytes = encode_file_text(text, code_page);
    const std::string temporary = path + "__tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool complete = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Flush and close are checked as well, since buffered writes can fail there; each step runs
    // even after an earlier one failed, so the file is always closed.
    complete = std::fflush(file) == 0 && complete;
    complete = std::fclose(file) == 0 && complete;
    // On any failure the temporary file is removed and the target keeps its old content.
    if (!complete || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace kelvaro
