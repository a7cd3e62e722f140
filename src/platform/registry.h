#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelvaro::platform {

enum class RegistryRoot : uint8_t { CurrentUser, LocalMachine };

// The phone's registry: keys are backslash paths ("ControlPanel\Phone"), key and value names
// compare without regard to letter case. Texts are UTF-8. Every operation
// returns 1 on success and 0 otherwise (missing key or value, wrong value type, storage failure).
class Registry {
public:
    virtual ~Registry() = default;

    virtual int key_exists(RegistryRoot root, std::string_view key) = 0;
    virtual int read_dword(RegistryRoot root, std::string_view key, std::string_view name,
                           uint32_t& value) = 0;
    virtual int read_string(RegistryRoot root, std::string_view key, std::string_view name,
                            std::string& value) = 0;
    // Writing creates the key when it does not exist yet.
    virtual int write_dword(RegistryRoot root, std::string_view key, std::string_view name,
                            uint32_t value) = 0;
    virtual int write_string(RegistryRoot root, std::string_view key, std::string_view name,
                             std::string_view value) = 0;
    virtual int delete_value(RegistryRoot root, std::string_view key, std::string_view name) = 0;
};

}  // namespace kelvaro::platform
