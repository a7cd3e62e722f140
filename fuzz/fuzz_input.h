#pragma once

#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace kelvaro::fuzz {

// Takes a fuzzer's bytes apart: numbers from the front, texts up to a 0 byte, the rest.
class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t int32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(byte()) << (8 * i);
        return static_cast<int32_t>(v);
    }
    // The bytes up to the next 0 byte (which is consumed), or up to the end.
    std::string_view text() {
        const size_t from = at_;
        while (at_ < size_ && data_[at_] != 0) ++at_;
        const std::string_view t(reinterpret_cast<const char*>(data_) + from, at_ - from);
        if (at_ < size_) ++at_;
        return t;
    }
    std::string_view rest() {
        const std::string_view t(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
        at_ = size_;
        return t;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A scratch folder of this process for files a harness writes.
inline const std::filesystem::path& scratch_folder() {
    static const std::filesystem::path folder = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("kelvaro-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir;
    }();
    return folder;
}

// Writes the bytes to `name` in the scratch folder; returns its path.
inline std::string write_scratch(const std::string& name, std::string_view bytes) {
    const std::string path = (scratch_folder() / name).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
    return path;
}

}  // namespace kelvaro::fuzz
