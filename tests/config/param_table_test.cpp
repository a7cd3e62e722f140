/*
 * Tests ParamTable, which binds keys to typed destinations through allocate and add, reads
 * key=value files into them, evaluates expressions over the drawing area and rewrites the file in
 * place. Tests build a table, write a scratch file, call read or write, and compare the
 * destinations or the bytes on disk. read returns kReadOk, kReadMissingKeys or kReadNoFile; write
 * returns kWriteOk or kWriteFailed and goes through a file named as the path plus "__tmp".
 * round_trip_difference returns an empty string when read, write and read again find the same
 * values.
 */
#include "config/param_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "config/settings.h"
#include "round_trip.h"
#include "support/scratch.h"

namespace kelvaro {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::scratch_dir;
using testing::write_file;

// The drawing area that expressions see: w=240 and h=294 are the window's area and W=240 and H=320
// the screen's, so "H-h" evaluates to 26.
ParamTable sized_table() {
    ParamTable table;
    table.w = 240;
    table.h = 294;
    table.W = 240;
    table.H = 320;
    return table;
}

// Unparseable text gives 0, division by zero keeps the accumulator, and "-7/2" truncates to -3.
// Sums and digit strings wrap modulo 2^32: 99999999999 - 23 * 4294967296 = 1215752191, and
// 4294967295 becomes -1. A trailing "!" or a lone "+" adds nothing.
TEST(ParamExpression, EvaluatesLeftToRightWithWrapAndSafeDivision) {
    const struct {
        const char* text;
        int32_t expected;
    } cases[] = {
        {"", 0},
        {"abc", 0},
        {"42", 42},
        {"-5", -5},
        {"w/2-5", 115},
        {"w-10/2", 115},  // no precedence: (240 - 10) / 2
        {"2*w", 480},
        {"H-h", 26},
        {"10 20+5", 30},  // 20 waits for the next operator, the trailing 5 has none
        {"7/0", 7},       // division by zero leaves the accumulator
        {"-7/2", -3},     // truncation toward zero
        {"2147483647+1", INT32_MIN},
        {"4294967295", -1},
        {"99999999999", 1215752191},               // digits wrap at 32 bits
        {"0-2147483647-1/4294967295", INT32_MIN},  // INT32_MIN / -1 wraps
        {"10,20", 10},                             // a comma is skipped like a blank
        {"50!", 50},
        {"+", 0},
    };
    ParamTable table = sized_table();
    for (const auto& c : cases) EXPECT_EQ(table.evaluate(c.text), c.expected) << c.text;
}

// Each case binds one key of one kind and reads " key =value\r\n", so lookup ignores case, the
// blanks around the key and the carriage return. Texts are trimmed and lose their comment, and an
// empty text leaves no buffer at all. Colour components are cut to bytes, with the first becoming
// the low byte: "256,257,-1" gives 0, 1 and 255, so 0xFF0100. Missing components are 0, while a
// single gradient value fills all three.
TEST(ParamRead, ConvertsEachValueKind) {
    struct Values {
        TextString text;
        uint32_t colour = 0;
        Rect rect;
        uint8_t byte = 0;
        int32_t integer = 0;
        uint32_t unsigned_value = 0;
    };
    const struct {
        const char* value;
        ValueKind kind;
        void (*check)(const Values&);
    } cases[] = {
        {"  Log text  # comment", ValueKind::Text,
         [](const Values& v) { EXPECT_STREQ(v.text.c_str(), "Log text"); }},
        {"", ValueKind::Text, [](const Values& v) { EXPECT_EQ(v.text.data(), nullptr); }},
        {"skins\\Blue", ValueKind::SkinFile,
         [](const Values& v) { EXPECT_STREQ(v.text.c_str(), "skins\\Blue"); }},
        {"0,128", ValueKind::Colour, [](const Values& v) { EXPECT_EQ(v.colour, 0x808000u); }},
        {"128", ValueKind::GradientColour, [](const Values& v) { EXPECT_EQ(v.colour, 0x808080u); }},
        {"255,0", ValueKind::Colour, [](const Values& v) { EXPECT_EQ(v.colour, 0x0000FFu); }},
        {"256,257,-1", ValueKind::Colour, [](const Values& v) { EXPECT_EQ(v.colour, 0xFF0100u); }},
        {"10,20,100,50!", ValueKind::Rectangle,
         [](const Values& v) {
             // A trailing "!" makes the last two numbers a width and a height: right = 10 + 100 -
             // 1 = 109 and bottom = 20 + 50 - 1 = 69.
             EXPECT_EQ(v.rect, (Rect{10, 20, 109, 69}));
         }},
        {"10,20,100,50", ValueKind::Rectangle,
         [](const Values& v) {
             // Without "!", the four numbers are taken as the edges themselves.
             EXPECT_EQ(v.rect, (Rect{10, 20, 100, 50}));
         }},
        {"0,0,w,h/2!", ValueKind::Rectangle,
         [](const Values& v) {
             // Expressions work inside rectangles: h/2 is 147, so bottom = 0 + 147 - 1 = 146, and
             // w gives right = 239.
             EXPECT_EQ(v.rect, (Rect{0, 0, 239, 146}));
         }},
        {"5", ValueKind::Rectangle,
         [](const Values& v) {
             // A single number fills all four edges.
             EXPECT_EQ(v.rect, (Rect{5, 5, 5, 5}));
         }},
        {"2 # level", ValueKind::Byte, [](const Values& v) { EXPECT_EQ(v.byte, 2); }},
        {"300", ValueKind::Byte, [](const Values& v) { EXPECT_EQ(v.byte, 44); }},
        {"-1", ValueKind::Byte, [](const Values& v) { EXPECT_EQ(v.byte, 255); }},
        {"w/2-5", ValueKind::Integer, [](const Values& v) { EXPECT_EQ(v.integer, 115); }},
        {"abc", ValueKind::Integer, [](const Values& v) { EXPECT_EQ(v.integer, 0); }},
        {"-1", ValueKind::Unsigned,
         [](const Values& v) { EXPECT_EQ(v.unsigned_value, 0xFFFFFFFFu); }},
    };
    const fs::path file = scratch_dir() / "kinds.cfg";
    for (const auto& c : cases) {
        Values values;
        // Presetting 99 lets the "abc" case show that a failed parse stores 0 rather than leaving
        // the old value.
        values.integer = 99;
        ParamTable table = sized_table();
        table.allocate(1);
        // Text and SkinFile share the text destination; every other kind gets the field of its own
        // type.
        ParamDestination destination = &values.text;
        if (c.kind == ValueKind::Colour || c.kind == ValueKind::GradientColour)
            destination = &values.colour;
        else if (c.kind == ValueKind::Rectangle)
            destination = &values.rect;
        else if (c.kind == ValueKind::Byte)
            destination = &values.byte;
        else if (c.kind == ValueKind::Integer)
            destination = &values.integer;
        else if (c.kind == ValueKind::Unsigned)
            destination = &values.unsigned_value;
        ASSERT_EQ(table.add("Key", c.kind, destination), 1);
        write_file(file, std::string(" key =") + c.value + "\r\n");
        SCOPED_TRACE(c.value);
        ASSERT_EQ(table.read(file.string()), ParamTable::kReadOk);
        c.check(values);
    }
}

// add returns 0 for a null destination, for a destination whose type does not match the kind, and
// for any entry beyond the count given to allocate. Refused entries take no slot, so count() is 2.
TEST(ParamTableAdd, RefusesNullMismatchedAndOverflowingEntries) {
    ParamTable table;
    table.allocate(2);
    int32_t number = 0;
    uint8_t byte = 0;
    EXPECT_EQ(table.add("A", ValueKind::Integer, static_cast<int32_t*>(nullptr)), 0);
    EXPECT_EQ(table.add("A", ValueKind::Text, &number), 0);
    EXPECT_EQ(table.add("A", ValueKind::Integer, &number), 1);
    EXPECT_EQ(table.add("B", ValueKind::Byte, &byte), 1);
    EXPECT_EQ(table.add("C", ValueKind::Byte, &byte), 0);
    EXPECT_EQ(table.count(), 2);
}

// Two integers and a text, bound to keys the way the owning tables bind them.
struct SmallTable {
    // The values -1 and "unchanged" mark destinations that no read has touched.
    int32_t mode = -1, delay = -1;
    TextString skin{"unchanged"};
    ParamTable table;

    // Entries are added in this order, so entries()[0] is Fullscreen_mode and entries()[2] is
    // Current_skin.
    SmallTable() {
        table.allocate(3);
        table.add("Fullscreen_mode", ValueKind::Integer, &mode);
        table.add("Tap.delay", ValueKind::Integer, &delay);
        table.add("Current_skin", ValueKind::Text, &skin);
    }
};

// An absent path or a folder gives kReadNoFile and leaves the destinations alone. Keys match
// whatever their case, and the first of duplicates wins: "TAP.DELAY=300" beats "tap.delay=400". A
// key absent from the file gives kReadMissingKeys, leaves its found flag false and leaves its
// destination alone.
TEST(ParamRead, ReportsNoFileMissingKeysAndFirstOfDuplicates) {
    const fs::path dir = scratch_dir();
    SmallTable t;
    EXPECT_EQ(t.table.read((dir / "absent.cfg").string()), ParamTable::kReadNoFile);
    EXPECT_EQ(t.table.read(dir.string()), ParamTable::kReadNoFile);  // a folder is no file
    EXPECT_EQ(t.mode, -1);

    write_file(dir / "some.cfg", "TAP.DELAY=300\ntap.delay=400\nFullscreen_mode=3\n");
    EXPECT_EQ(t.table.read((dir / "some.cfg").string()), ParamTable::kReadMissingKeys);
    EXPECT_EQ(t.delay, 300);
    EXPECT_EQ(t.mode, 3);
    EXPECT_STREQ(t.skin.c_str(), "unchanged");
    EXPECT_TRUE(t.table.entries()[0].found);
    EXPECT_FALSE(t.table.entries()[2].found);

    write_file(dir / "all.cfg", "Current_skin=skins\\Blue\nTap.delay=1\nFullscreen_mode=1\n");
    EXPECT_EQ(t.table.read((dir / "all.cfg").string()), ParamTable::kReadOk);
}

// Passing an entry index reads only that entry. It takes the first Fullscreen_mode line, 3,
// ignores the later 1 and leaves the other destinations untouched. The three-entry table still
// reports kReadMissingKeys, while a table whose only entry is that key reports kReadOk.
TEST(ParamRead, SingleEntryStopsAtItsKeyAndStillReportsTwo) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    write_file(file, "Tap.delay=300\nFullscreen_mode=3\nFullscreen_mode=1\nCurrent_skin=x\n");
    SmallTable t;
    EXPECT_EQ(t.table.read(file.string(), 0), ParamTable::kReadMissingKeys);
    EXPECT_EQ(t.mode, 3);
    EXPECT_EQ(t.delay, -1);
    EXPECT_STREQ(t.skin.c_str(), "unchanged");

    ParamTable alone;
    int32_t mode = 0;
    alone.allocate(1);
    alone.add("Fullscreen_mode", ValueKind::Integer, &mode);
    EXPECT_EQ(alone.read(file.string(), 0), ParamTable::kReadOk);
    EXPECT_EQ(mode, 3);
}

// A damaged file does not stop the read with the full settings table. Found values are stored, a
// text value ends at a 0 byte (here after 8 characters), keys absent from the file keep their
// initial values, and the result is kReadMissingKeys.
TEST(ParamRead, SurvivesDamagedFileWithTheSettingsTable) {
    Settings settings;
    ParamTable table;
    build_settings_table(table, settings, DrawingArea{240, 294, 240, 320});
    const std::string path = std::string(KELVARO_FIXTURES) + "/config/bad_settings.cfg";
    EXPECT_EQ(table.read(path), ParamTable::kReadMissingKeys);
    EXPECT_EQ(settings.Log_level, 2);
    EXPECT_EQ(settings.Tap_delay, 0);
    EXPECT_EQ(settings.Timer_resolution, 25);
    EXPECT_EQ(settings.Slide_min_width, 60u);
    EXPECT_EQ(settings.Start_window, 4);
    EXPECT_EQ(settings.Cycle_scroll, 0);
    EXPECT_EQ(settings.Max_history_size, -1);
    EXPECT_EQ(settings.Current_skin.length(), 8);  // the value ends at the 0 byte
    EXPECT_STREQ(settings.Current_skin.c_str(), "skins\\Bl");
    EXPECT_EQ(settings.CallerID, 1);  // missing keys keep their initial values
}

// After the filler, "Tap.delay=5" starts exactly on a piece boundary and is still found. The next
// line is longer than a piece, so its value is cut at the piece's end: "Current_skin=" takes 13
// characters, leaving kLinePiece - 13 for the value.
TEST(ParamRead, ReadsAHugeLineInPieces) {
    const fs::path file = scratch_dir() / "huge.cfg";
    // 100 pieces of filler, then a key that starts exactly at a piece boundary.
    std::string text(ParamTable::kLinePiece * 100, 'x');
    text += "Tap.delay=5\nCurrent_skin=" + std::string(100 * 1024, 's') + "\n";
    write_file(file, text);
    SmallTable t;
    EXPECT_EQ(t.table.read(file.string()), ParamTable::kReadMissingKeys);
    EXPECT_EQ(t.delay, 5);
    EXPECT_EQ(t.skin.length(), static_cast<int32_t>(ParamTable::kLinePiece - 13));
}

// With all permissions removed, the file normally cannot be opened and reads as kReadNoFile. The
// ifstream probe decides which result to expect.
TEST(ParamRead, UnreadableFileReadsAsMissing) {
    const fs::path file = scratch_dir() / "locked.cfg";
    write_file(file, "Tap.delay=5\n");
    fs::permissions(file, fs::perms::none);
    // Root reads through permissions; the result then has to be an ordinary read.
    const bool readable = static_cast<bool>(std::ifstream(file));
    SmallTable t;
    EXPECT_EQ(t.table.read(file.string()),
              readable ? ParamTable::kReadMissingKeys : ParamTable::kReadNoFile);
    EXPECT_EQ(t.delay, readable ? 5 : -1);
}

// Lines without a key of the table are copied unchanged, including comments, blank lines and the
// carriage return of a CRLF line. Every key=value line loses the blanks around its key and before
// "=", and an unknown key keeps its value text as it was. Each duplicate of an owned key is
// rewritten whatever its case, and a trailing comment stays after the new value. The last line
// gets a line feed, absent keys are appended, and no temporary file remains.
TEST(ParamWrite, KeepsEverythingElseAndRewritesEveryDuplicate) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    write_file(file,
               "# Settings\n"
               "\n"
               "Tap.delay=300 # ms\r\n"
               "  Unknown.key =  keep me  \n"
               "fullscreen_mode = 1\n"
               "Fullscreen_mode=0\n"
               "last line without line feed");
    SmallTable t;
    t.mode = 3;
    t.delay = 500;
    t.skin = "skins\\Blue";
    ASSERT_EQ(t.table.write(file.string()), ParamTable::kWriteOk);
    EXPECT_EQ(read_file(file),
              "# Settings\n"
              "\n"
              "Tap.delay=500 # ms\r\n"
              "Unknown.key=  keep me  \n"
              "fullscreen_mode=3\n"
              "Fullscreen_mode=3\n"
              "last line without line feed\n"
              "Current_skin=skins\\Blue\n");
    EXPECT_FALSE(fs::exists(file.string() + "__tmp"));
}

// A value the file's text still gives keeps the text, so expressions over the drawing area
// follow the screen after a rotation; a changed value is written as a number.
TEST(ParamWrite, KeepsTheTextOfUnchangedValues) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    write_file(file,
               "ContactList.top_space = h/8 # a row\n"
               "ContactList.bottom_space=h/8\n"
               "Tap.max_width=w/12\n"
               "Log_level=258\n"
               "Tap.delay=0300\n");
    Settings settings;
    ParamTable portrait;
    build_settings_table(portrait, settings, DrawingArea{240, 294, 240, 320});
    portrait.read(file.string());
    // With h=294, h/8 is 36.
    ASSERT_EQ(settings.ContactList_top_space, 36u);
    // These two now differ from what their text evaluates to, so they will be written as plain
    // numbers.
    settings.ContactList_bottom_space = 40;
    settings.Tap_max_width = 21;
    ASSERT_EQ(portrait.write(file.string()), ParamTable::kWriteOk);
    // "Log_level=258" and "Tap.delay=0300" keep their text, because read as a byte and as an
    // integer they still give 2 and 300.
    const std::string kept =
        "ContactList.top_space=h/8 # a row\n"
        "ContactList.bottom_space=40\n"
        "Tap.max_width=21\n"
        "Log_level=258\n"
        "Tap.delay=0300\n";
    EXPECT_EQ(read_file(file).substr(0, kept.size()), kept);  // the missing keys follow

    // The phone turned: the next start reads the expression over the landscape area.
    Settings turned;
    ParamTable landscape;
    build_settings_table(landscape, turned, DrawingArea{320, 214, 320, 240});
    landscape.read(file.string());
    // In landscape, h is 214, and 214 / 8 truncates to 26, while the number written for
    // bottom_space stays 40.
    EXPECT_EQ(turned.ContactList_top_space, 26u);
    EXPECT_EQ(turned.ContactList_bottom_space, 40u);
    EXPECT_EQ(turned.Log_level, 2);
    EXPECT_EQ(turned.Tap_delay, 300);
}

// The settings file doubles "#" in its values so that templates keep it; other files read "#"
// as the start of a comment wherever it stands.
TEST(ParamRead, DoubledHashSignsAreOneHashSignOfTheValue) {
    const fs::path file = scratch_dir() / "some.cfg";
    // With doubled_hash, "##" is one literal "#" and a single "#" starts a comment, with the
    // blanks before it trimmed: "a## #c" gives "a#" and "###" gives "#". Without doubled_hash, the
    // first "#" always starts a comment.
    const struct {
        const char* value;
        bool doubled;
        const char* text;
    } cases[] = {
        {"*##31##%p", true, "*#31#%p"}, {"a#b", true, "a"},
        {"a## #c", true, "a#"},         {"###", true, "#"},
        {"x ## ", true, "x #"},         {"##", true, "#"},
        {"*##31##%p", false, "*"},      {"a#b", false, "a"},
    };
    for (const auto& c : cases) {
        write_file(file, std::string("Current_skin=") + c.value + "\n");
        SmallTable t;
        t.table.doubled_hash = c.doubled;
        t.table.read(file.string());
        EXPECT_STREQ(t.skin.c_str(), c.text) << c.value << (c.doubled ? " doubled" : "");
    }
}

// Writing the settings table doubles each "#" in a text value and keeps the line's comment: "Desk
// #2 [%j]" is written as "Desk ##2 [%j]" in front of " # first block". The old mask value was all
// comment, so the new value goes before "# none" with a blank between them. Reading the file back
// undoes the doubling.
TEST(ParamWrite, SettingsTextsKeepTheirHashSigns) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    write_file(file, "ContactInfo.info.format=[%j] # first block\nContact.phone.mask=# none\n");
    Settings settings;
    ParamTable table;
    build_settings_table(table, settings, DrawingArea{240, 294, 240, 320});
    settings.ContactInfo_info_format = "Desk #2 [%j]";
    settings.Contact_phone_mask = "*#31#???";
    settings.Contact_phone_format = "[%p #]";
    ASSERT_EQ(table.write(file.string()), ParamTable::kWriteOk);
    const std::string start =
        "ContactInfo.info.format=Desk ##2 [%j] # first block\nContact.phone.mask=*##31##??? # "
        "none\n";
    EXPECT_EQ(read_file(file).substr(0, start.size()), start);
    Settings again;
    ParamTable reread;
    build_settings_table(reread, again, DrawingArea{240, 294, 240, 320});
    EXPECT_EQ(reread.read(file.string()), ParamTable::kReadOk);
    EXPECT_STREQ(again.ContactInfo_info_format.c_str(), "Desk #2 [%j]");
    EXPECT_STREQ(again.Contact_phone_mask.c_str(), "*#31#???");
    EXPECT_STREQ(again.Contact_phone_format.c_str(), "[%p #]");
}

// An empty file gets every key appended in table order. A byte is written signed, so 255 becomes
// -1, an unsigned value is written in full, and rectangle fields are written unsigned, so -1
// becomes 4294967295. An empty text writes nothing after "=".
TEST(ParamWrite, AppendsMissingKeysInTableOrderWithTheirTextForms) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    write_file(file, "");
    uint8_t byte = 255;
    uint32_t unsigned_value = 4000000000u;
    int32_t integer = -7;
    Rect rect{-1, 2, 3, 4};
    TextString empty;
    ParamTable table;
    table.allocate(5);
    table.add("Byte", ValueKind::Byte, &byte);
    table.add("Unsigned", ValueKind::Unsigned, &unsigned_value);
    table.add("Integer", ValueKind::Integer, &integer);
    table.add("Rect", ValueKind::Rectangle, &rect);
    table.add("Empty", ValueKind::Text, &empty);
    ASSERT_EQ(table.write(file.string()), ParamTable::kWriteOk);
    EXPECT_EQ(read_file(file),
              "Byte=-1\nUnsigned=4000000000\nInteger=-7\nRect=4294967295,2,3,4\nEmpty=\n");

    // What was written reads back to the same values.
    byte = 0, unsigned_value = 0, integer = 0, rect = {};
    EXPECT_EQ(table.read(file.string()), ParamTable::kReadOk);
    EXPECT_EQ(byte, 255);
    EXPECT_EQ(unsigned_value, 4000000000u);
    EXPECT_EQ(integer, -7);
    EXPECT_EQ(rect, (Rect{-1, 2, 3, 4}));
}

// A carriage return and a line feed in a text are each written as a blank, so the value stays on
// its line. The "Fullscreen_mode=2" inside it never becomes a key, and mode stays 0.
TEST(ParamWrite, LineBreaksInATextCannotSplitTheLine) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    write_file(file, "Current_skin=x\n");
    SmallTable t;
    t.skin = "[%c]\r\nFullscreen_mode=2";  // typed into a multi-line edit
    t.mode = 0;
    t.delay = 0;
    ASSERT_EQ(t.table.write(file.string()), ParamTable::kWriteOk);
    EXPECT_EQ(t.table.read(file.string()), ParamTable::kReadOk);
    EXPECT_STREQ(t.skin.c_str(), "[%c]  Fullscreen_mode=2");
    EXPECT_EQ(t.mode, 0);
}

TEST(ParamWrite, KeepsAHugeLineByteForByte) {
    const fs::path file = scratch_dir() / "huge.cfg";
    // The filler line is 100 pieces long; write copies it whole, adds no line feed inside it, and
    // puts the changed Tap.delay and the appended keys after it.
    const std::string filler(ParamTable::kLinePiece * 100, 'x');
    write_file(file, filler + "\nTap.delay=1\n");
    SmallTable t;
    t.delay = 2;
    t.mode = 0;
    ASSERT_EQ(t.table.write(file.string()), ParamTable::kWriteOk);
    EXPECT_EQ(read_file(file),
              filler + "\nTap.delay=2\nFullscreen_mode=0\nCurrent_skin=unchanged\n");
}

// A long line is read in pieces, each a line of its own. A rewritten piece that changes length
// must not shift where the pieces after it are cut: here "Tap.delay=5" would land inside the
// comment once "Current_skin = x    " is written back as "Current_skin=x".
TEST(ParamWrite, PiecesOfALongLineReadAlikeAfterARewrite) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    // The first piece is padded to exactly kLinePiece bytes, so "Tap.delay=5" begins the second
    // piece and is read as a key of its own.
    std::string first_piece = "Current_skin = x    # ";
    first_piece.resize(ParamTable::kLinePiece, 'c');
    write_file(file, first_piece + "Tap.delay=5\nFullscreen_mode=1\n");
    SmallTable t;
    ASSERT_EQ(t.table.read(file.string()), ParamTable::kReadOk);
    ASSERT_EQ(t.delay, 5);
    EXPECT_EQ(test::round_trip_difference(t.table, file.string(), 3), "");
    EXPECT_EQ(t.delay, 5);
    EXPECT_STREQ(t.skin.c_str(), "x");

    // A longer value pushes the end of a long comment onto a line of its own.
    std::string comment = "Tap.delay=1 # ";
    // One byte short of a piece, the line fits in one piece. Writing 123456 over 1 adds five
    // characters, so the comment, from its "#" onwards, moves to a line of its own. Current_skin
    // becomes "x", the value from the earlier read, and the key inside Fullscreen_mode's comment
    // is never read.
    comment.resize(ParamTable::kLinePiece - 1, 'c');
    write_file(file, comment + "\nFullscreen_mode=1 # Tap.delay=7\nCurrent_skin=y\n");
    t.delay = 123456;
    ASSERT_EQ(t.table.write(file.string()), ParamTable::kWriteOk);
    EXPECT_EQ(read_file(file), "Tap.delay=123456\n" + comment.substr(12) +
                                   "\nFullscreen_mode=1 # Tap.delay=7\nCurrent_skin=x\n");
    EXPECT_EQ(test::round_trip_difference(t.table, file.string(), 2), "");
}

// A value ends at a 0 byte as it does at a comment: trailing blanks before either are trimmed.
TEST(ParamRead, AValueEndsAtAZeroByte) {
    const fs::path file = scratch_dir() / "Kelvaro.cfg";
    using namespace std::string_literals;
    // The s suffix keeps the 0 bytes inside the literal. What follows each 0 byte is not part of
    // the value, and "7 " trims to 7.
    write_file(file, "Current_skin=skins\\Default   \0  # folder\nTap.delay=7 \0 8\n"s);
    SmallTable t;
    t.table.read(file.string());
    EXPECT_STREQ(t.skin.c_str(), "skins\\Default");
    EXPECT_EQ(t.delay, 7);
    EXPECT_EQ(test::round_trip_difference(t.table, file.string(), 2), "");
}

// Read, write, read finds the same values in generated files: keys of every value kind in any
// case, blanks, comments, expressions, carriage returns, 0 bytes, and long lines whose pieces
// are cut anywhere, keys included.
TEST(ParamWrite, RoundTripOfGeneratedFiles) {
    const fs::path file = scratch_dir() / "generated.cfg";
    // The fragments mix keys in any case, separators, comment starts, every line ending, a 0 byte,
    // operators, boundary numbers, drawing-area names, bytes outside ASCII, and runs of 300 and
    // 1021 characters. Joined lines therefore cross piece boundaries at arbitrary points.
    const std::vector<std::string> fragments = {"Text",
                                                "tEXT",
                                                "Colour",
                                                "Rect",
                                                "Byte",
                                                "Integer",
                                                "Unsigned",
                                                "Unknown",
                                                "=",
                                                "=",
                                                " ",
                                                "\t",
                                                "#",
                                                "# Text=1",
                                                "##",
                                                "\n",
                                                "\n",
                                                "\r\n",
                                                "\r",
                                                std::string(1, '\0'),
                                                ",",
                                                "!",
                                                "-",
                                                "+",
                                                "*",
                                                "/",
                                                "0",
                                                "7",
                                                "-2147483648",
                                                "4294967295",
                                                "w",
                                                "H",
                                                "x y",
                                                "\xA8\xB8",
                                                std::string(300, 'f'),
                                                std::string(1021, 'g')};
    // A fixed seed generates the same 300 files on every run, so a failure can be reproduced.
    std::mt19937 random(5);
    for (int n = 0; n < 300; ++n) {
        std::string text;
        // Each file is made of 1 to 60 fragments.
        const size_t parts = 1 + random() % 60;
        for (size_t i = 0; i < parts; ++i) text += fragments[random() % fragments.size()];
        write_file(file, text);

        TextString text_value{"initial"};
        uint32_t colour = 1, unsigned_value = 2;
        Rect rect{1, 2, 3, 4};
        uint8_t byte = 3;
        int32_t integer = 4;
        ParamTable table = sized_table();
        table.doubled_hash = n % 2 == 1;  // as the settings file has it
        table.allocate(6);
        table.add("Text", ValueKind::Text, &text_value);
        table.add("Colour", ValueKind::Colour, &colour);
        table.add("Rect", ValueKind::Rectangle, &rect);
        table.add("Byte", ValueKind::Byte, &byte);
        table.add("Integer", ValueKind::Integer, &integer);
        table.add("Unsigned", ValueKind::Unsigned, &unsigned_value);
        const std::string difference = test::round_trip_difference(table, file.string(), 3);
        EXPECT_EQ(difference, "") << "file " << n << ":\n" << text;
        // Stopping at the first difference keeps the output to a single file's text.
        if (!difference.empty()) break;
    }
}

// write never creates a missing file and never replaces a folder. When the temporary file cannot
// be created, or writing it fails because /dev/full takes no data, the original stays byte for
// byte. The temporary, even when it is a symbolic link, is removed. Once the temporary path is
// free, the write succeeds and keeps the line's comment.
TEST(ParamWrite, FailureNeverTouchesTheOriginal) {
    const fs::path dir = scratch_dir();
    const std::string original = "Tap.delay=300 # ms\nCurrent_skin=skins\\Default\n";
    const fs::path file = dir / "Kelvaro.cfg";
    const std::string temporary = file.string() + "__tmp";
    SmallTable t;
    t.delay = 1;

    // No file: nothing is created.
    EXPECT_EQ(t.table.write((dir / "absent.cfg").string()), ParamTable::kWriteFailed);
    EXPECT_FALSE(fs::exists(dir / "absent.cfg"));

    // A folder is not a settings file.
    fs::create_directory(dir / "folder.cfg");
    EXPECT_EQ(t.table.write((dir / "folder.cfg").string()), ParamTable::kWriteFailed);
    EXPECT_TRUE(fs::is_directory(dir / "folder.cfg"));

    // The temporary file cannot be created.
    write_file(file, original);
    fs::create_directory(temporary);
    EXPECT_EQ(t.table.write(file.string()), ParamTable::kWriteFailed);
    EXPECT_EQ(read_file(file), original);
    fs::remove(temporary);

    // The disk fills up while the new text is written.
    fs::create_symlink("/dev/full", temporary);
    EXPECT_EQ(t.table.write(file.string()), ParamTable::kWriteFailed);
    EXPECT_EQ(read_file(file), original);
    EXPECT_FALSE(fs::exists(fs::symlink_status(temporary)));

    // And once the disk has room again, the write goes through.
    EXPECT_EQ(t.table.write(file.string()), ParamTable::kWriteOk);
    EXPECT_EQ(read_file(file).substr(0, 19), "Tap.delay=1 # ms\nCu");
}

}  // namespace
}  // namespace kelvaro
