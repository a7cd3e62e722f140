#include "skin/skin_data.h"

#include "render/bitmap_font.h"
#include "render/picture.h"

namespace kelvaro {

// Out of line: the tables own fonts and pictures, whose types the header only declares.
SkinData::SkinData() = default;
SkinData::~SkinData() = default;

}  // namespace kelvaro
