#pragma once

#include <QColor>
#include <QPoint>
#include <string_view>

class QPainter;

namespace kelvaro::platform {

// A small dot-matrix font of the emulated phone's own screens: 7 rows high, drawn at an integer
// scale without any font file, so the simulator draws exactly what the desktop shows. It holds
// the dialling signs (digits, + * # - ( ) and space), ':' and '.', and the letters of the call
// screen's words; other characters draw as a blank.
class PixelFont {
public:
    static constexpr int kRows = 7;

    // Width in font pixels of the text, its last letter's gap included.
    static int width(std::string_view text);
    // Draws the text with its top-left corner at `at`, each font pixel a scale × scale square.
    static void draw(QPainter& p, QPoint at, std::string_view text, int scale, QColor colour);
};

}  // namespace kelvaro::platform
