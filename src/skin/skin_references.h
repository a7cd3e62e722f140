#pragma once

#include <string_view>

#include "skin/skin_data.h"

namespace kelvaro {

// Points every element's picture and font at the loaded tables by name (case-insensitive).
// A picture name that matches no slot, or a slot whose picture was freed, gives null; a font
// name that matches nothing (also an empty one) gives the first font, so text never lacks a
// font while any font is loaded.
void resolve_skin_references(SkinData& skin);

// Frees the fonts and pictures and clears every reference into them.
void release_skin_tables(SkinData& skin);

// The picture of the first slot with this name, or null.
const Picture* find_skin_picture(const SkinData& skin, std::string_view name);

}  // namespace kelvaro
