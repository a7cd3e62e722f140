/*
 * Finds and fills the folders the desktop host runs from. resolve_folders takes the program and
 * device folders from the options or the XDG data home. default_data_folder and icon_file look
 * beside the running binary through /proc/self/exe and fall back to the build tree.
 * prepare_program_folder copies the default data into a missing or empty program folder, skipping
 * build files and ringtones, then switches its language. prepare_device_ringtones copies the
 * ringtones into the device folder only when it has none.
 */
#include "hosts/device/folders.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "hosts/device/host_options.h"
#include "hosts/device/program_language.h"

namespace fs = std::filesystem;

namespace kelvaro::platform {

namespace {

std::string with_slash(std::string folder) {
    // The slash is added only when missing, so "a/" stays "a/" and "a" becomes "a/".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

std::string data_home() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG base directory rules require; without HOME
    // the share folder lands under the current folder.
    if (xdg && *xdg == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share";
}

bool has_default_files(const fs::path& folder) {
    // The error_code overload keeps a missing or unreadable folder from throwing; it simply counts
    // as having no defaults.
    std::error_code error;
    return fs::is_regular_file(folder / "Kelvaro.cfg", error);
}

// The phone's ringtones among the default data (they go to the device folder).
constexpr const char* kRingtones = "ringtones";

// The build tree's data folder also holds CMake's own files and stamps, and the phone's
// ringtones; they are not program files.
bool is_build_file(const fs::path& entry) {
    std::string name = entry.filename().string();
    return name == "CMakeFiles" || name == kRingtones || entry.extension() == ".cmake" ||
           entry.extension() == ".stamp";
}

void copy_program_files(const fs::path& from, const fs::path& to, std::error_code& error) {
    fs::create_directories(to, error);
    // The first error ends the copy and is left in `error` for the caller; files already copied
    // stay where they are.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        if (error) return;
        if (is_build_file(entry.path())) continue;
        fs::path target = to / entry.path().filename();
        if (entry.is_directory()) {
            copy_program_files(entry.path(), target, error);
        } else {
            // copy_file with default options fails when the target exists; that cannot happen here
            // because the program folder is filled only when missing or empty.
            fs::copy_file(entry.path(), target, error);
        }
        if (error) return;
    }
}

}  // namespace

Folders resolve_folders(const HostOptions& options) {
    Folders folders;
    std::string base = data_home();
    folders.program =
        with_slash(options.program_dir.empty() ? base + "/kelvaro" : options.program_dir);
    folders.device = options.device_dir.empty() ? base + "/kelvaro-device" : options.device_dir;
    return folders;
}

std::string icon_file() {
    const fs::path icon = fs::path("icons") / "hicolor" / "256x256" / "apps" / "kelvaro.png";
    std::error_code error;
    // An installed binary in prefix/bin finds its data in prefix/share, two levels up from the
    // binary's path.
    fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path installed = binary.parent_path().parent_path() / "share" / icon;
        if (fs::is_regular_file(installed, error)) return installed.string();
    }
    // Otherwise the build tree's path is returned without checking that the icon is there.
    return (fs::path(KELVARO_BUILD_DATA_DIR).parent_path() / icon).string();
}

std::string default_data_folder() {
    std::error_code error;
    fs::path binary = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path installed = binary.parent_path().parent_path() / "share" / "kelvaro";
        if (has_default_files(installed)) return installed.string();
    }
    fs::path build_tree = KELVARO_BUILD_DATA_DIR;
    if (has_default_files(build_tree)) return build_tree.string();
    return {};
}

int prepare_program_folder(const std::string& folder, const std::string& default_data,
                           std::string& error) {
    std::error_code fs_error;
    fs::path target(folder);
    if (fs::exists(target, fs_error)) {
        if (!fs::is_directory(target, fs_error)) {
            error = folder + " is not a folder";
            return 0;
        }
        // Any content, even a single stray file, counts as a ready folder, and nothing is copied
        // into it.
        if (!fs::is_empty(target, fs_error)) return 1;
    }
    // A missing or empty folder with no default data to copy is an error.
    if (default_data.empty()) {
        error = "no default program files found to fill " + folder;
        return 0;
    }
    copy_program_files(default_data, target, fs_error);
    if (fs_error) {
        error = "cannot fill " + folder + " from " + default_data + ": " + fs_error.message();
        return 0;
    }
    // The copy speaks English; a user whose environment asks for Russian gets Russian.
    const std::string language = language_from_environment();
    // The result of switch_language decides the return value only when the environment asks for a
    // language other than English.
    return language == "en" || switch_language(folder, language, default_data, error);
}

int prepare_device_ringtones(const Folders& folders, const std::string& default_data,
                             std::string& error) {
    std::error_code fs_error;
    const fs::path target(folders.ringtones());
    const fs::path source = fs::path(default_data) / kRingtones;
    // Nothing is copied when there is no default data, the device already has a ringtones folder,
    // or the data has no ringtones; each of these counts as success.
    if (default_data.empty() || fs::exists(target, fs_error) ||
        !fs::is_directory(source, fs_error))
        return 1;
    fs::create_directories(target, fs_error);
    for (const fs::directory_entry& entry : fs::directory_iterator(source, fs_error)) {
        if (fs_error) break;
        // Only regular files are copied, so subfolders of the ringtones are skipped along with
        // build files.
        if (entry.is_regular_file(fs_error) && !is_build_file(entry.path()))
            fs::copy_file(entry.path(), target / entry.path().filename(), fs_error);
        if (fs_error) break;
    }
    if (!fs_error) return 1;
    error = "cannot copy the ringtones into " + target.string() + ": " + fs_error.message();
    return 0;
}

}  // namespace kelvaro::platform
