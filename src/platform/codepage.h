#pragma once

#include <string>
#include <string_view>

namespace kelvaro::platform {

// Conversion between the device's 8-bit code page and UTF-8, for the program's own files
// (settings, language, skin, ringtone rules), which are kept in the code page. Safe to use from
// several threads.
class CodePage {
public:
    static constexpr const char* kDeviceDefault = "WINDOWS-1251";

    virtual ~CodePage() = default;

    virtual const std::string& name() const = 0;
    // Bytes the code page does not define become '?'.
    virtual std::string to_utf8(std::string_view text) const = 0;
    // Characters the code page lacks, and malformed UTF-8, become '?'.
    virtual std::string from_utf8(std::string_view utf8) const = 0;
};

}  // namespace kelvaro::platform
