#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/registry.h"

namespace kelvaro::device {

class DeviceDatabase;

// The registry as two tables of the device database, texts in UTF-8. Key and value names compare
// without regard to ASCII letter case. Values whose writes are kept while the database is busy
// (DeviceDatabase::write) read as written.
class SqliteRegistry final : public platform::Registry {
public:
    explicit SqliteRegistry(DeviceDatabase& db) : db_(db) {}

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
    // A value as stored: a number, or a text in UTF-8.
    struct Value {
        Kind kind = kDword;
        bool integer = false;
        int64_t number = 0;
        std::string text;
    };
    // Finds the value of this kind: 1 with it.
    int read(platform::RegistryRoot root, std::string_view key, std::string_view name, Kind kind,
             Value& value);
    int write(platform::RegistryRoot root, std::string_view key, std::string_view name, Kind kind,
              int64_t number, std::string_view text);
    // "the phone setting KEY\NAME", for what the user is told about a kept write.
    std::string setting_name(std::string_view key, std::string_view name) const;

    DeviceDatabase& db_;
    // Under the database's lock: values whose writes are kept (none: deleted), by root and
    // folded key and name.
    std::map<std::tuple<platform::RegistryRoot, std::string, std::string>, std::optional<Value>>
        kept_;
};

}  // namespace kelvaro::device
