/*
 * Keeps an account's password in the Secret Service under the attributes "server" (the account
 * URL) and "user". When storing there fails, it falls back to an owner-only file in the device
 * folder. store_password reports which place it used, and load_password and forget_password must
 * then be given that same place, URL and user to find the password again. The file holds the
 * password as its first line, which read_password_line reads back.
 */
#include "sync/password_store.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kelvaro::device::sync {

namespace {

// Built once. Items are matched by both attributes, so the same URL with another user is a
// separate entry.
const SecretSchema* schema() {
    static const SecretSchema s = {
        "org.kelvaro.Device.CardDAV",
        SECRET_SCHEMA_NONE,
        {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"user", SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &s;
}

// Written whole into a new file made readable by its owner only, then renamed over the old
// one: the password is never in a file anyone else could read, not even for a moment.
bool write_private_file(const std::string& path, const std::string& text, std::string& error) {
    // A leftover temporary from an interrupted write is removed first, since O_EXCL would
    // otherwise make open fail.
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    // O_NOFOLLOW refuses a symlink at the temporary path, and the 0600 mode is applied when the
    // file is created.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        // An error or a zero-byte write stops the loop and leaves written short, which fails the
        // check below.
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // fsync runs before rename so the renamed file already holds the whole password on disk.
    const bool ok = written == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

const char* place_name(PasswordPlace place) {
    // Any value other than SecretService is named "file".
    return place == PasswordPlace::SecretService ? "secret-service" : "file";
}

bool place_from_name(const std::string& name, PasswordPlace& place) {
    // For any other name, place is left untouched and the function returns false.
    if (name == "secret-service") place = PasswordPlace::SecretService;
    else if (name == "file") place = PasswordPlace::File;
    else return false;
    return true;
}

std::string password_file(const std::string& device_folder) {
    return (std::filesystem::path(device_folder) / "carddav-password").string();
}

bool store_password(const std::string& device_folder, const std::string& url,
                    const std::string& user, const std::string& password, PasswordPlace& place,
                    std::string& error) {
    GError* failure = nullptr;
    const std::string label = "Kelvaro contacts sync: " + user;
    if (secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(),
                                   password.c_str(), nullptr, &failure, "server", url.c_str(),
                                   "user", user.c_str(), nullptr)) {
        place = PasswordPlace::SecretService;
        return true;
    }
    // The Secret Service error is dropped, and the fallback file is tried instead.
    g_clear_error(&failure);
    place = PasswordPlace::File;
    // The trailing newline ends the line that read_password_line reads back.
    return write_private_file(password_file(device_folder), password + "\n", error);
}

bool load_password(const std::string& device_folder, const std::string& url,
                   const std::string& user, PasswordPlace place, std::string& password,
                   std::string& error) {
    if (place == PasswordPlace::SecretService) {
        GError* failure = nullptr;
        gchar* found = secret_password_lookup_sync(schema(), nullptr, &failure, "server",
                                                   url.c_str(), "user", user.c_str(), nullptr);
        if (!found) {
            error = failure ? std::string("the Secret Service did not give the password: ") +
                                  failure->message
                            : "the Secret Service holds no password for this account";
            g_clear_error(&failure);
            return false;
        }
        password = found;
        secret_password_free(found);
        return true;
    }
    const std::string path = password_file(device_folder);
    // The "e" mode flag opens the file close-on-exec.
    std::FILE* in = std::fopen(path.c_str(), "re");
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = read_password_line(in, password);
    std::fclose(in);
    if (!ok) error = path + " holds no password";
    return ok;
}

void forget_password(const std::string& device_folder, const std::string& url,
                     const std::string& user, PasswordPlace place) {
    if (place == PasswordPlace::SecretService) {
        // Errors are ignored, including a missing item.
        secret_password_clear_sync(schema(), nullptr, nullptr, "server", url.c_str(), "user",
                                   user.c_str(), nullptr);
        return;
    }
    std::error_code ec;
    // The error_code form does not throw, so a missing file is not an error.
    std::filesystem::remove(password_file(device_folder), ec);
}

bool read_password_line(std::FILE* in, std::string& password) {
    password.clear();
    int c;
    while ((c = std::fgetc(in)) != EOF && c != '\n') password += static_cast<char>(c);
    // Drops a trailing CR so a file saved with CRLF line ends gives the same password.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    // An empty first line, or an empty file, counts as no password.
    return !password.empty();
}

}  // namespace kelvaro::device::sync
