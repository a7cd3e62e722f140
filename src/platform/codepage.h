#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kelvaro::platform {

// Conversion between the device's 8-bit code page (the program's texts) and UTF-8 (files names,
// databases, the window system). Safe to use from several threads.
class CodePage {
public:
    static constexpr const char* kDeviceDefault = "WINDOWS-1251";

    // An unknown code page name falls back to the device default.
    explicit CodePage(std::string_view name = kDeviceDefault);
    ~CodePage();
    CodePage(const CodePage&) = delete;
    CodePage& operator=(const CodePage&) = delete;

    const std::string& name() const;
    // Bytes the code page does not define become '?'.
    std::string to_utf8(std::string_view text) const;
    // Characters the code page lacks, and malformed UTF-8, become '?'.
    std::string from_utf8(std::string_view utf8) const;

private:
    struct Converters;
    std::unique_ptr<Converters> converters_;
};

}  // namespace kelvaro::platform
