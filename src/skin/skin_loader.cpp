/*
 * Two passes over the bound table turn a freshly read skin into drawable data: the first converts
 * colours in place, counts fonts and marks pictures that backgrounds name as full-screen; the
 * second loads fonts and pictures into the skin's tables in entry order. Captions, references,
 * style reports and rectangle placement run only after every file has loaded.
 */
#include "skin/skin_loader.h"
#include "skin/skin_captions.h"

#include <memory>
#include <vector>

#include "config/path.h"
#include "render/bitmap_font.h"
#include "render/image_fit.h"
#include "render/picture.h"
#include "render/surface.h"
#include "skin/skin_rects.h"
#include "skin/skin_references.h"

namespace kelvaro {

namespace {

TextString& text_of(const ParamEntry& e) {
    return *std::get<TextString*>(e.destination);
}

bool is_picture_kind(ValueKind kind) {
    return kind == ValueKind::PictureFile || kind == ValueKind::FullScreenPicture;
}

// A background names a picture key; that picture is loaded at full-screen size. Only picture
// entries change kind: a background naming a font key must not turn the font into a picture.
void mark_full_screen(const ParamTable& table, std::vector<ValueKind>& kinds,
                      const TextString& name) {
    for (size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i] == ValueKind::PictureFile &&
            text_equal(table.entries()[i].name.view(), name.view()))
            kinds[i] = ValueKind::FullScreenPicture;
}

}  // namespace

std::string skin_file_path(const std::string& folder, const TextString& name) {
    return native_path(folder, name.str());
}

int load_skin(SkinData& skin, const ParamTable& table, const std::string& folder,
              const SkinContext& context) {
    const std::vector<ParamEntry>& entries = table.entries();
    std::vector<ValueKind> kinds;
    // A per-index copy of each entry's kind, so full-screen marks never change the table.
    for (const ParamEntry& e : entries) kinds.push_back(e.kind);

    int fonts = 0;
    for (const ParamEntry& e : entries) {
        if (!e.found) continue;
        if (e.kind == ValueKind::Colour) {
            uint32_t& colour = *std::get<uint32_t*>(e.destination);
            colour = convert_colour(context.back, colour);
        } else if (e.kind == ValueKind::FontFile) {
            ++fonts;
        } else if (e.kind == ValueKind::BackgroundRef) {
            // Marking finishes before any picture loads, so a picture listed before its background
            // still loads full-screen.
            mark_full_screen(table, kinds, text_of(e));
        }
    }
    // Checked before any file is opened.
    if (fonts == 0) {
        context.log.write(0, "No fonts to load");
        return kSkinFatal;
    }

    skin.fonts.reserve(static_cast<size_t>(fonts));
    for (size_t i = 0; i < entries.size(); ++i) {
        const ParamEntry& e = entries[i];
        const ValueKind kind = kinds[i];
        if (!e.found) continue;
        // Uses kinds[i], not e.kind, so marked pictures take the full-screen path.
        if (kind == ValueKind::FontFile) {
            const std::string path = skin_file_path(folder, text_of(e));
            auto font = std::make_unique<BitmapFont>();
            // The first failure ends the load; files already pushed stay in the skin's tables.
            if (load_font(path, *font) != 0) {
                context.log.write(0, "Can't load font: %s", path.c_str());
                return kSkinFatal;
            }
            // Named after its key, e.g. "Font2", the name a font field refers to.
            font->name = e.name;
            skin.fonts.push_back(std::move(font));
        } else if (kind == ValueKind::SkinFile) {
            // Other skin files are only turned into native paths, in place.
            text_of(e) = skin_file_path(folder, text_of(e));
        } else if (is_picture_kind(kind)) {
            const std::string path = skin_file_path(folder, text_of(e));
            SkinPictureSlot slot;
            slot.picture = load_skin_picture(context.images, path, context.back,
                                             kind == ValueKind::FullScreenPicture, &context.log);
            if (!slot.picture) {
                // This message names the key, not the path.
                context.log.write(0, "Can't load picture: %s", e.name.c_str());
                return kSkinFatal;
            }
            slot.name = e.name;
            skin.pictures.push_back(std::move(slot));
        }
    }

    // Without a language, captions keep their '@' text.
    if (context.language) resolve_skin_captions(table, *context.language, context.log);
    resolve_skin_references(skin);
    report_unknown_styles(skin, table, context.log);
    // Runs last; it reads found flags from the table.
    make_skin_rects_absolute(skin, context.area, table);
    return kSkinLoaded;
}

}  // namespace kelvaro
