#include <errno.h>
#include <iconv.h>

#include <cstdint>
#include <mutex>

#include "hosts/device/iconv_code_page.h"

namespace kelvaro::platform {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(static_cast<intptr_t>(-1));

// Runs the whole text through one converter. A sequence the target cannot take, or that is not
// valid in the source, becomes one '?' and conversion goes on after it.
std::string convert(iconv_t converter, std::string_view text, size_t skip_on_error) {
    std::string out;
    out.reserve(text.size() * 2);
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char buffer[256];
    while (in_left > 0) {
        char* put = buffer;
        size_t put_left = sizeof buffer;
        size_t result = iconv(converter, &in, &in_left, &put, &put_left);
        out.append(buffer, put - buffer);
        if (result != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // EILSEQ or EINVAL: replace and skip the offending input.
        out.push_back('?');
        size_t step = skip_on_error;
        if (skip_on_error == 0) {
            // UTF-8 input: skip the lead byte and its continuation bytes.
            step = 1;
            while (step < in_left && (static_cast<unsigned char>(in[step]) & 0xC0) == 0x80) ++step;
        }
        in += step;
        in_left -= step;
    }
    return out;
}

bool is_ascii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

struct IconvCodePage::Converters {
    std::string name;
    std::mutex lock;  // an iconv descriptor carries state between calls
    iconv_t to_utf8 = kNoConverter;
    iconv_t from_utf8 = kNoConverter;
    // The code page keeps ASCII as it is both ways, so ASCII texts need no converter (nor its
    // lock): most texts of a contact store are.
    bool keeps_ascii = false;
};

namespace {

bool keeps_ascii(iconv_t to_utf8, iconv_t from_utf8) {
    std::string ascii;
    for (int c = 1; c < 0x80; ++c) ascii.push_back(static_cast<char>(c));
    return convert(to_utf8, ascii, 1) == ascii && convert(from_utf8, ascii, 0) == ascii;
}

}  // namespace

IconvCodePage::IconvCodePage(std::string_view name) : converters_(std::make_unique<Converters>()) {
    Converters& c = *converters_;
    c.name = std::string(name);
    c.to_utf8 = iconv_open("UTF-8", c.name.c_str());
    c.from_utf8 = iconv_open(c.name.c_str(), "UTF-8");
    if (c.to_utf8 == kNoConverter || c.from_utf8 == kNoConverter) {
        if (c.to_utf8 != kNoConverter) iconv_close(c.to_utf8);
        if (c.from_utf8 != kNoConverter) iconv_close(c.from_utf8);
        c.name = kDeviceDefault;
        c.to_utf8 = iconv_open("UTF-8", kDeviceDefault);
        c.from_utf8 = iconv_open(kDeviceDefault, "UTF-8");
    }
    c.keeps_ascii = c.to_utf8 != kNoConverter && c.from_utf8 != kNoConverter &&
                    keeps_ascii(c.to_utf8, c.from_utf8);
}

IconvCodePage::~IconvCodePage() {
    if (converters_->to_utf8 != kNoConverter) iconv_close(converters_->to_utf8);
    if (converters_->from_utf8 != kNoConverter) iconv_close(converters_->from_utf8);
}

const std::string& IconvCodePage::name() const {
    return converters_->name;
}

std::string IconvCodePage::to_utf8(std::string_view text) const {
    if (converters_->keeps_ascii && is_ascii(text)) return std::string(text);
    std::lock_guard guard(converters_->lock);
    if (converters_->to_utf8 == kNoConverter) return std::string(text);
    return convert(converters_->to_utf8, text, 1);
}

std::string IconvCodePage::from_utf8(std::string_view utf8) const {
    if (converters_->keeps_ascii && is_ascii(utf8)) return std::string(utf8);
    std::lock_guard guard(converters_->lock);
    if (converters_->from_utf8 == kNoConverter) return std::string(utf8);
    return convert(converters_->from_utf8, utf8, 0);
}

}  // namespace kelvaro::platform
