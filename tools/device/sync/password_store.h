#pragma once

#include <cstdio>
#include <string>

namespace kelvaro::device::sync {

// Where an account's password is kept: the desktop's Secret Service (libsecret) when one
// answers, else a file only its owner may read in the device folder.
enum class PasswordPlace { SecretService, File };

const char* place_name(PasswordPlace place);  // "secret-service", "file"
bool place_from_name(const std::string& name, PasswordPlace& place);

// The file used when no Secret Service answers.
std::string password_file(const std::string& device_folder);

// Stores the password for the account's URL and user; false with the reason (which never
// holds the password).
bool store_password(const std::string& device_folder, const std::string& url,
                    const std::string& user, const std::string& password, PasswordPlace& place,
                    std::string& error);
bool load_password(const std::string& device_folder, const std::string& url,
                   const std::string& user, PasswordPlace place, std::string& password,
                   std::string& error);
void forget_password(const std::string& device_folder, const std::string& url,
                     const std::string& user, PasswordPlace place);

// The first line of a file or stream holding a password; false when empty or unreadable.
bool read_password_line(std::FILE* in, std::string& password);

}  // namespace kelvaro::device::sync
