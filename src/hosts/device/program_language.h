#pragma once

#include <string>

namespace kelvaro::platform {

// The language the user's environment asks for, as the C library would read it (LC_ALL, then
// LC_MESSAGES, then LANG, the first that is set): "ru" for a Russian locale, else "en". The
// locale need not be installed; only its name counts.
std::string language_from_environment();

// Makes `language` ("en" or "ru") the program folder's language: its lang_LANGUAGE.cfg, or the
// default data's when the folder has none, replaces lang.cfg through a temporary file and a
// rename. 1 on success; 0 with a reason in error.
int switch_language(const std::string& program_folder, const std::string& language,
                    const std::string& default_data, std::string& error);

}  // namespace kelvaro::platform
