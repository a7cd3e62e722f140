#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "config/drawing_area.h"
#include "config/rect.h"
#include "config/text_string.h"

namespace kelvaro {

namespace platform {
class CodePage;
}

// How a value text is converted. Text kinds (0, 2, 3, 10, 11, 12) read alike, as do the colour
// kinds (1, 4); the codes tell the skin loader which entries name files and how to load them.
enum class ValueKind : uint8_t {
    Text = 0,
    GradientColour = 1,
    FontFile = 2,
    PictureFile = 3,
    Colour = 4,
    Rectangle = 5,
    Byte = 6,
    Integer = 7,
    Unsigned = 8,
    SkinFile = 10,
    BackgroundRef = 11,
    FullScreenPicture = 12,
};

bool is_text_kind(ValueKind kind);

// Where a value goes. The variant's alternative must fit the kind: text kinds TextString,
// colours and unsigned uint32_t (colour: red in bits 0-7, green 8-15, blue 16-23), rectangles
// Rect, byte uint8_t, integer int32_t.
using ParamDestination =
    std::variant<std::monostate, TextString*, uint32_t*, Rect*, uint8_t*, int32_t*>;

struct ParamEntry {
    TextString name;
    ValueKind kind = ValueKind::Text;
    ParamDestination destination;
    bool found = false;
};

// Binds configuration keys to program variables and reads or rewrites a key=value file.
class ParamTable {
public:
    enum ReadResult { kReadOk = 0, kReadNoFile = 1, kReadMissingKeys = 2 };
    enum WriteResult { kWriteOk = 0, kWriteFailed = 1 };
    static constexpr int kAllEntries = -1;
    // A line is read at most this many characters at a time; a longer one reads as several.
    static constexpr size_t kLinePiece = 1022;

    // Reference sizes that value expressions name as w, h, W, H.
    int32_t w = 0, h = 0, W = 0, H = 0;
    // In a value "#" starts a comment. A file the program writes itself doubles the "#" of its
    // texts instead, and reads "##" as one "#" of the value, so a template keeps its "#".
    bool doubled_hash = false;
    // The device code page the file is in unless it begins with the UTF-8 mark (config/file_text).
    const platform::CodePage* code_page = nullptr;

    void allocate(int32_t capacity);
    // 0 when the destination is null, does not fit the kind, or the table is full; else 1.
    int add(const char* name, ValueKind kind, ParamDestination destination);

    // 0 every entry found, 1 file cannot be opened, 2 at least one entry not found. `which` is
    // kAllEntries or the index of the one entry to read.
    int read(const std::string& path, int which = kAllEntries);
    // Rewrites an existing file with the current values, keeping every other line. A numeric
    // value whose text in the file still reads as the current value keeps its text (an
    // expression stays an expression); another is written in its text form. The new text goes to
    // a temporary file that replaces the original only once complete. 0 ok, 1 failed.
    int write(const std::string& path);

    int32_t evaluate(std::string_view text) const;
    void release();

    int32_t capacity() const { return capacity_; }
    int32_t count() const { return static_cast<int32_t>(entries_.size()); }
    const std::vector<ParamEntry>& entries() const { return entries_; }

    // The value of an entry in the form the writer gives it when the file's text no longer
    // gives that value.
    std::string value_text(const ParamEntry& entry) const;
    // Whether a numeric entry's value text, read now, gives the value its variable holds.
    bool reads_as_current(const ParamEntry& entry, std::string_view text) const;

private:
    void convert(ParamEntry& entry, std::string_view value) const;

    int32_t capacity_ = 0;
    std::vector<ParamEntry> entries_;
};

// The table's reference sizes become the drawing area.
inline void set_reference_sizes(ParamTable& table, const DrawingArea& area) {
    table.w = area.w;
    table.h = area.h;
    table.W = area.W;
    table.H = area.H;
}

// Blanks (space, tab, CR, LF) removed from both ends.
std::string_view trim_blanks(std::string_view text);

}  // namespace kelvaro
