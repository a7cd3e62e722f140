#pragma once

#include <string>

#include "config/drawing_area.h"
#include "config/log.h"
#include "config/param_table.h"
#include "skin/skin_data.h"

namespace kelvaro {

struct Language;
struct Surface;
namespace platform {
class CodePage;
class Images;
}  // namespace platform

// What loading a skin needs from the rest of the program.
struct SkinContext {
    Log& log;
    platform::Images& images;
    // Colours are converted to its pixel format, pictures made in it, and full-screen pictures
    // fitted to its size.
    const Surface& back;
    DrawingArea area;
    // The code page of "skin.cfg" (config/file_text.h).
    const platform::CodePage* code_page = nullptr;
    // Captions written "@Section.key" take their text from it; null leaves them as written.
    const Language* language = nullptr;
};

// Results of loading. A fatal failure has been logged; the program must run its shut-down
// clean-up and end with exit code 1 (at start-up and on a reload at run time alike).
inline constexpr int kSkinLoaded = 0;
inline constexpr int kSkinFatal = 2;

// Turns what `table` (just read from skin.cfg, bound to `skin`) found into drawable data:
// colours become pixel values, fonts and pictures are loaded in table order, references are
// resolved and rectangles made absolute. `folder` is the skin folder (native path). The previous
// tables must have been released.
int load_skin(SkinData& skin, const ParamTable& table, const std::string& folder,
              const SkinContext& context);

// A file a skin names, as a native path in the skin folder.
std::string skin_file_path(const std::string& folder, const TextString& name);

}  // namespace kelvaro
