/*
 * Picks the program's language from the locale variables and installs one of two language files as
 * the program folder's lang.cfg. switch_language takes lang_en.cfg or lang_ru.cfg from the program
 * folder, else from the installed data folder, copies it to lang.cfg.new and renames that over
 * lang.cfg.
 */
#include "hosts/device/program_language.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace kelvaro::platform {

std::string language_from_environment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        const std::string locale = value;
        // Only a prefix counts: "ru_RU.UTF-8" or "ru" give "ru", while "C" or "en_US" give "en";
        // the first set, non-empty variable decides even when it is not Russian.
        return locale.rfind("ru", 0) == 0 ? "ru" : "en";
    }
    return "en";
}

int switch_language(const std::string& program_folder, const std::string& language,
                    const std::string& default_data, std::string& error) {
    if (language != "en" && language != "ru") {
        error = "no language " + language + " (en or ru)";
        return 0;
    }
    const std::string name = "lang_" + language + ".cfg";
    std::error_code fs_error;
    fs::path source = fs::path(program_folder) / name;
    if (!fs::is_regular_file(source, fs_error) && !default_data.empty())
        source = fs::path(default_data) / name;
    if (!fs::is_regular_file(source, fs_error)) {
        error = "no " + name + " in " + program_folder + " or the installed data";
        return 0;
    }
    const fs::path target = fs::path(program_folder) / "lang.cfg";
    const fs::path temporary = fs::path(program_folder) / "lang.cfg.new";
    fs::copy_file(source, temporary, fs::copy_options::overwrite_existing, fs_error);
    // The copy goes to a side file first, so a failed copy leaves the old lang.cfg as it was; the
    // rename is only tried once the copy succeeded.
    if (!fs_error) fs::rename(temporary, target, fs_error);
    if (fs_error) {
        error = "cannot replace " + target.string() + ": " + fs_error.message();
        fs::remove(temporary, fs_error);
        return 0;
    }
    return 1;
}

}  // namespace kelvaro::platform
