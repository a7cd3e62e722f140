// The Main page's controls that edit something other than a setting: the skin list, the autorun
// shortcut and the default contacts manager.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "config/path.h"
#include "platform/registry.h"
#include "settings_dialog/sheet.h"

namespace kelvaro {

namespace {

// Control ids of the skin list, the contacts-manager box and the autorun box on the Main page.
constexpr int32_t kSkinList = 1007, kManagerBox = 1006, kAutorunBox = 1008;
constexpr const char* kShortcutName = "Kelvaro.lnk";

// The suffix of the skin folders made for this screen width; empty for other widths.
std::string_view skin_suffix(int32_t screen_width) {
    // The screen width selects the folder suffix; for example, 240 gives "_qvga".
    switch (screen_width) {
        case 480:
            return "_vga";
        case 240:
            return "_qvga";
        case 320:
            return "_x320";
        default:
            return {};
    }
}

// A path counts only if it is a regular file that also opens for binary reading. Filesystem errors
// give false instead of throwing.
bool readable(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    return static_cast<bool>(file);
}

std::string shortcut_path(const SheetContext& c) {
    // Without a startup folder there is no shortcut path, and callers treat the empty path as no
    // autorun.
    if (c.startup_folder.empty()) return {};
    return native_path(c.startup_folder, kShortcutName);
}

std::string quoted_program(const SheetContext& c) {
    // The same quoted form is written to the registry and compared with it, so the manager box is
    // checked only on an exact match.
    return "\"" + c.program_path + "\"";
}

// The registered manager; empty when the key or value is missing.
std::string registered_manager(const SheetContext& c) {
    std::string value;
    if (!c.registry || !c.registry->read_string(platform::RegistryRoot::LocalMachine, kManagerKey,
                                                kManagerValue, value))
        return {};
    return value;
}

void write_shortcut(const SheetContext& c, const std::string& path) {
    const std::string command = quoted_program(c) + " /silent";
    // The shortcut text is the command's length, '#', then the command. A command of 16 characters
    // gives "16#" followed by those 16 characters.
    const std::string text = std::to_string(command.size()) + "#" + command;
    const std::string temporary = path + "__tmp";
    std::error_code error;
    // A missing parent folder is created; errors are ignored here and surface at fopen.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    bool written = false;
    // The text goes to a temporary name that is renamed afterwards, so a partial write never sits
    // at the real path. The fclose result counts too, since buffered data can fail on close.
    if (std::FILE* f = std::fopen(temporary.c_str(), "wb")) {
        written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        written = std::fclose(f) == 0 && written;
    }
    // On any failure the temporary file is removed and the path is logged.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        c.log.write(0, "Can't create autorun shortcut %s", path.c_str());
    }
}

}  // namespace

std::vector<TextString> skin_names(const std::string& program_folder, int32_t screen_width) {
    std::vector<TextString> names;
    const std::string_view suffix = skin_suffix(screen_width);
    // Widths without a suffix list no skins.
    if (suffix.empty()) return names;
    std::error_code error;
    std::filesystem::directory_iterator it(native_path(program_folder, "skins"), error);
    // The error-code overloads never throw. A missing skins folder or a failed step ends the loop
    // with the names found so far.
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (!it->is_directory(error)) continue;
        const std::string folder = it->path().filename().string();
        // The name must be longer than the suffix and end with it. At width 240, "Dark_qvga" gives
        // "Dark", while a folder named only "_qvga" is skipped.
        if (folder.size() <= suffix.size() ||
            folder.compare(folder.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        // A folder without a readable skin.cfg is left out.
        if (!readable((it->path() / "skin.cfg").string())) continue;
        names.emplace_back(std::string_view(folder).substr(0, folder.size() - suffix.size()));
    }
    std::sort(names.begin(), names.end(),
              [](const TextString& a, const TextString& b) { return text_compare(a, b) < 0; });
    return names;
}

void SettingsSheet::fill_main_lists(SettingsPage& p) {
    Control& skins = *p.control(kSkinList);
    skins.entries = skin_names(context_.program_folder, context_.area.W);
    // The entry that begins with the skin's name (after the last backslash).
    skins.number = -1;
    const std::string current = context_.settings.Current_skin.str();
    const size_t slash = current.rfind('\\');
    if (slash == std::string::npos) return;
    const std::string_view name = std::string_view(current).substr(slash + 1);
    for (size_t i = 0; i < skins.entries.size(); ++i) {
        const std::string_view entry = skins.entries[i].view();
        // The first matching entry in sorted order is taken: with entries Blue and Dark and a skin
        // of skins\Dark, the number becomes 1.
        if (entry.size() >= name.size() && text_equal(entry.substr(0, name.size()), name)) {
            skins.number = static_cast<int32_t>(i);
            break;
        }
    }
}

void SettingsSheet::read_main_extras(SettingsPage& p) {
    const std::string shortcut = shortcut_path(context_);
    // The box shows whether the shortcut file exists and can be read.
    p.control(kAutorunBox)->number = !shortcut.empty() && readable(shortcut);
    p.control(kManagerBox)->number = registered_manager(context_) == quoted_program(context_);
}

void SettingsSheet::apply_main_extras(SettingsPage& p) {
    const Control& skins = *p.control(kSkinList);
    const std::string skin = control_text(skins);
    // An empty choice leaves the skin alone, and Current_skin is written only when text_equal
    // finds it different.
    if (!skin.empty()) {
        const std::string path = "skins\\" + skin;
        if (!text_equal(path, context_.settings.Current_skin.view()))
            context_.settings.Current_skin = path;
    }

    // An existing shortcut is kept as it is; an unchecked box deletes it.
    const std::string shortcut = shortcut_path(context_);
    if (!shortcut.empty()) {
        if (p.control(kAutorunBox)->number) {
            // A readable shortcut is not rewritten.
            if (!readable(shortcut)) write_shortcut(context_, shortcut);
        } else {
            std::error_code error;
            // A failed removal is ignored.
            std::filesystem::remove(shortcut, error);
        }
    }

    // The key is opened, never created: a phone without it keeps no registration.
    platform::Registry* registry = context_.registry;
    if (!registry || !registry->key_exists(platform::RegistryRoot::LocalMachine, kManagerKey))
        return;
    const std::string mine = quoted_program(context_);
    // A checked box registers this program. An unchecked box restores kPhoneContactsProgram only
    // when this program is the one registered, so another manager's registration stays.
    if (p.control(kManagerBox)->number) {
        registry->write_string(platform::RegistryRoot::LocalMachine, kManagerKey, kManagerValue,
                               mine);
    } else if (registered_manager(context_) == mine) {
        registry->write_string(platform::RegistryRoot::LocalMachine, kManagerKey, kManagerValue,
                               kPhoneContactsProgram);
    }
}

}  // namespace kelvaro
