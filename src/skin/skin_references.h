#pragma once

#include <string_view>

#include "config/param_table.h"
#include "skin/skin_data.h"

namespace kelvaro {

class Log;

// Points every element's picture and font at the loaded tables by name (case-insensitive) and
// splits the style bytes into style and level.
// A picture name that matches no slot, or a slot whose picture was freed, gives null; a font
// name that matches nothing (also an empty one) gives the first font, so text never lacks a
// font while any font is loaded.
void resolve_skin_references(SkinData& skin);

// A level-0 log line for every style byte the table read whose code paints nothing known (an
// element's beyond 10, a background's beyond 4); such a style paints nothing.
void report_unknown_styles(SkinData& skin, const ParamTable& table, Log& log);

// Frees the fonts and pictures and clears every reference into them.
void release_skin_tables(SkinData& skin);

// The picture of the first slot with this name, or null.
const Picture* find_skin_picture(const SkinData& skin, std::string_view name);

}  // namespace kelvaro
