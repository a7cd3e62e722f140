/*
 * Picks the skin folder for the current display and checks that its skin.cfg can be opened before
 * it touches anything. Only then does it replace the loaded skin: the key table is bound to the
 * skin's fields, the old fonts and pictures are freed, the file is read into place, and load_skin
 * finishes.
 */
#include "skin/skin_select.h"

#include <cstdio>

#include "config/path.h"
#include "platform/shell.h"
#include "skin/skin_references.h"
#include "skin/skin_table.h"

namespace kelvaro {

namespace {

// The file is opened only to test that it exists and is readable; the handle is closed at once.
bool can_open(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    std::fclose(file);
    return true;
}

// Font and picture slots are optional: a skin gives only those it uses.
bool reported_when_missing(ValueKind kind) {
    return kind != ValueKind::FontFile && kind != ValueKind::PictureFile &&
           kind != ValueKind::FullScreenPicture;
}

void report_missing_skin(const TextString& current_skin, const SkinContext& context,
                         platform::Shell& shell) {
    char text[256];
    std::snprintf(text, sizeof text, "No \"%s\" skin for %ix%i screens", current_skin.c_str(),
                  static_cast<int>(context.area.H), static_cast<int>(context.area.W));
    shell.message_box("Error", text, platform::MessageBoxButtons::Ok);
}

}  // namespace

const char* skin_variant_suffix(int32_t W, int32_t H) {
    // Example: 480×800 gives "_vga"; 800×480 is landscape and gives "".
    if (H < W) return "";
    switch (W) {
        case 240:
            return "_qvga";
        case 320:
            return "_x320";
        case 480:
            return "_vga";
        default:
            return "";
    }
}

std::string skin_folder(const std::string& program_folder, const TextString& current_skin,
                        int32_t W, int32_t H) {
    std::string folder =
        native_path(program_folder, current_skin.str() + skin_variant_suffix(W, H));
    // Guarantees a trailing slash so file names can be appended directly, as with folder +
    // "skin.cfg".
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

int select_and_load_skin(SkinData& skin, const std::string& program_folder,
                         const TextString& current_skin, const SkinContext& context,
                         platform::Shell& shell) {
    const std::string folder =
        skin_folder(program_folder, current_skin, context.area.W, context.area.H);
    const std::string file = folder + "skin.cfg";
    if (!can_open(file)) {
        report_missing_skin(current_skin, context, shell);
        return kSkinMissing;
    }

    ParamTable table;
    build_skin_table(table, skin, context.area);
    table.code_page = context.code_page;
    // The old tables are freed before the read because the read writes new values straight into
    // skin's fields through the table. splash_painted is cleared so that the new splash is painted
    // in full.
    release_skin_tables(skin);
    skin.splash_painted = false;
    const int read = table.read(file);
    if (read == ParamTable::kReadNoFile) context.log.write(0, "Can't load skin file");
    if (read == ParamTable::kReadMissingKeys)
        for (const ParamEntry& e : table.entries())
            if (!e.found && reported_when_missing(e.kind))
                context.log.write(1, "Missed skin param: %s", e.name.c_str());
    // load_skin runs even when the read failed or keys were missing; fields the file left out keep
    // their earlier values.
    return load_skin(skin, table, folder, context);
}

}  // namespace kelvaro
