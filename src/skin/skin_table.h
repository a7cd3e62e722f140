#pragma once

#include "config/drawing_area.h"
#include "config/param_table.h"
#include "skin/skin_data.h"

namespace kelvaro {

// Every key a skin.cfg may give, bound to its field of `skin`: 75 font and picture slots, 396
// element keys and 300 keys of the numbered buttons.
constexpr int kSkinTableEntries = 771;

// Allocates `table`, makes the drawing area its reference sizes and adds every skin key.
void build_skin_table(ParamTable& table, SkinData& skin, const DrawingArea& area);

}  // namespace kelvaro
