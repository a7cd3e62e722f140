#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace kelvaro::platform {

// The device code page through glibc's iconv.
class IconvCodePage final : public CodePage {
public:
    // An unknown code page name falls back to the device default.
    explicit IconvCodePage(std::string_view name = kDeviceDefault);
    ~IconvCodePage() override;
    IconvCodePage(const IconvCodePage&) = delete;
    IconvCodePage& operator=(const IconvCodePage&) = delete;

    const std::string& name() const override;
    std::string to_utf8(std::string_view text) const override;
    std::string from_utf8(std::string_view utf8) const override;

private:
    struct Converters;
    std::unique_ptr<Converters> converters_;
};

}  // namespace kelvaro::platform
