#pragma once

#include <cstdint>
#include <string>

#include "config/text_string.h"
#include "skin/skin_data.h"
#include "skin/skin_loader.h"

namespace kelvaro {

namespace platform {
class Shell;
}

// The variant folder suffix for a display W × H: portrait (or square) displays 240, 320 and 480
// wide have their own variants; any other width, and every landscape display, has none.
const char* skin_variant_suffix(int32_t W, int32_t H);

// The skin folder as a native path ending in '/': the program folder, Current_skin (written
// the phone's way, "skins\Default") and the variant suffix.
std::string skin_folder(const std::string& program_folder, const TextString& current_skin,
                        int32_t W, int32_t H);

inline constexpr int kSkinMissing = 1;

// Finds the skin for the display (context.area's W and H) and loads it in place of the current
// one. kSkinLoaded; kSkinMissing when the folder has no skin.cfg: an "Error" box has said so and
// the current skin is untouched; or kSkinFatal (see load_skin).
int select_and_load_skin(SkinData& skin, const std::string& program_folder,
                         const TextString& current_skin, const SkinContext& context,
                         platform::Shell& shell);

}  // namespace kelvaro
