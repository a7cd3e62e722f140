#pragma once

#include "config/drawing_area.h"
#include "config/param_table.h"
#include "skin/skin_data.h"

namespace kelvaro {

// Skins may place rectangles from the right or bottom edge (negative coordinates), inside a
// list row, or inside a container rectangle. This makes them absolute, containers first:
// coordinates of the drawing area for screen elements, of the row for row elements. Already
// absolute values are left as they are, so a key the new skin file leaves out keeps its value;
// for that reason a rectangle placed inside a container is rewritten only when `table` (just
// read) found its key. Ends with the list photo box, the extent of Contact.photo.rect.
void make_skin_rects_absolute(SkinData& skin, const DrawingArea& area, const ParamTable& table);

// Both edges of the contact list and the row width they leave (after the edge rule).
inline int32_t contact_row_width(const SkinData& skin) {
    return static_cast<int32_t>(skin.ContactList_right - skin.ContactList_left + 1u);
}

}  // namespace kelvaro
