#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kelvaro::device {

// The conversion between the device code page and the UTF-8 the database keeps. The host wires
// in its code page; without one, texts pass unchanged (right for ASCII only).
struct TextCodec {
    std::function<std::string(std::string_view)> to_utf8;
    std::function<std::string(std::string_view)> to_device;

    std::string utf8(std::string_view device_text) const {
        return to_utf8 ? to_utf8(device_text) : std::string(device_text);
    }
    std::string device(std::string_view utf8_text) const {
        return to_device ? to_device(utf8_text) : std::string(utf8_text);
    }
};

// True when the bytes are well-formed UTF-8 without a 0 byte: anything else in the database is
// foreign data and is read as missing.
bool valid_utf8(std::string_view text);

}  // namespace kelvaro::device
