#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "hosts/device/text_codec.h"
#include "platform/registry.h"

struct sqlite3_stmt;

namespace kelvaro::device {

class DeviceDatabase;

// The registry as two tables of the device database, texts in UTF-8. Key and value names compare
// without regard to ASCII letter case.
class SqliteRegistry final : public platform::Registry {
public:
    SqliteRegistry(DeviceDatabase& db, TextCodec codec) : db_(db), codec_(std::move(codec)) {}

    int key_exists(platform::RegistryRoot root, std::string_view key) override;
    int read_dword(platform::RegistryRoot root, std::string_view key, std::string_view name,
                   uint32_t& value) override;
    int read_string(platform::RegistryRoot root, std::string_view key, std::string_view name,
                    std::string& value) override;
    int write_dword(platform::RegistryRoot root, std::string_view key, std::string_view name,
                    uint32_t value) override;
    int write_string(platform::RegistryRoot root, std::string_view key, std::string_view name,
                     std::string_view value) override;
    int delete_value(platform::RegistryRoot root, std::string_view key,
                     std::string_view name) override;

private:
    enum Kind { kDword = 4, kString = 1 };
    // Finds the value of this kind; `take` reads it from column 0 (1 taken, 0 unusable).
    int read(platform::RegistryRoot root, std::string_view key, std::string_view name, Kind kind,
             const std::function<int(sqlite3_stmt*)>& take);
    int write(platform::RegistryRoot root, std::string_view key, std::string_view name, Kind kind,
              int64_t number, std::string_view text);
    // "the phone setting KEY\NAME", for what the user is told about a kept write.
    std::string setting_name(std::string_view key, std::string_view name) const;

    DeviceDatabase& db_;
    TextCodec codec_;
};

}  // namespace kelvaro::device
