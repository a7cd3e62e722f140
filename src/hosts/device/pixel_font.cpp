/*
 * Draws text in a tiny bitmap font without any font files: each glyph is a table of strings, one
 * per row, where '#' marks ink. width and draw step through text the same way, each character
 * taking its glyph's columns plus one blank gap, so a measured width times the scale matches what
 * draw covers. Characters missing from the table are drawn and measured as a space.
 */
#include "hosts/device/pixel_font.h"

#include <QPainter>
#include <array>

namespace kelvaro::platform {

namespace {

struct Glyph {
    char code;
    std::array<const char*, PixelFont::kRows> rows;  // '#' is ink; every row is equally wide
};

// clang-format off
constexpr Glyph kGlyphs[] = {
    {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
    {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
    {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
    {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
    {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
    {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
    {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
    {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
    {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
    {'+', {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "}},
    {'*', {"     ", "  #  ", "# # #", " ### ", "# # #", "  #  ", "     "}},
    {'#', {" # # ", " # # ", "#####", " # # ", "#####", " # # ", " # # "}},
    {'-', {"    ", "    ", "    ", "####", "    ", "    ", "    "}},
    {'(', {"  #", " # ", "#  ", "#  ", "#  ", " # ", "  #"}},
    {')', {"#  ", " # ", "  #", "  #", "  #", " # ", "#  "}},
    {' ', {"   ", "   ", "   ", "   ", "   ", "   ", "   "}},
    {':', {" ", " ", "#", " ", "#", " ", " "}},
    {'p', {"    ", "    ", "### ", "#  #", "### ", "#   ", "#   "}},  // a pause before an extension
    {'.', {" ", " ", " ", " ", " ", " ", "#"}},
    {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
    {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
    {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
    {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    {'I', {"###", " # ", " # ", " # ", " # ", " # ", "###"}},
    {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
    {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    {'N', {"#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"}},
    {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"}},
};
// clang-format on

constexpr int kGap = 1;  // blank columns after each letter

// Linear search; an unknown character falls back to the space glyph, and the recursion ends
// because space is in the table.
const Glyph& glyph(char code) {
    for (const Glyph& g : kGlyphs) {
        if (g.code == code) return g;
    }
    return glyph(' ');
}

// The width comes from row 0 alone, so a longer later row would be partly ignored.
int glyph_width(const Glyph& g) {
    return static_cast<int>(std::char_traits<char>::length(g.rows[0]));
}

}  // namespace

// Counts unscaled columns, trailing gap included: "12" gives 5 + 1 + 5 + 1 = 12, which at scale 2
// matches draw's 24-pixel advance.
int PixelFont::width(std::string_view text) {
    int total = 0;
    for (char c : text) total += glyph_width(glyph(c)) + kGap;
    return total;
}

// at is the top-left corner; each ink cell becomes a scale-by-scale square, so the text stands
// kRows × scale pixels tall.
void PixelFont::draw(QPainter& p, QPoint at, std::string_view text, int scale, QColor colour) {
    int x = at.x();
    for (char c : text) {
        const Glyph& g = glyph(c);
        int columns = glyph_width(g);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < columns; ++column) {
                // Any character other than '#', space included, leaves the cell unpainted.
                if (g.rows[row][column] != '#') continue;
                p.fillRect(x + column * scale, at.y() + row * scale, scale, scale, colour);
            }
        }
        // The gap is scaled too, keeping draw in step with width.
        x += (columns + kGap) * scale;
    }
}

}  // namespace kelvaro::platform
