// Key=value files through the settings, language and skin tables; then the writer's promise on a
// table of one key of every value kind: whatever a read finds, a read after each rewrite finds
// again with the same values.
#include <cstdio>
#include <cstdlib>

#include "config/language.h"
#include "config/param_table.h"
#include "config/round_trip.h"
#include "config/settings.h"
#include "fuzz_input.h"
#include "skin/skin_data.h"
#include "skin/skin_table.h"

using namespace kelvaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::write_scratch("tables.cfg", text);
    const DrawingArea area{240, 294, 240, 320};

    Settings settings;
    ParamTable settings_table;
    build_settings_table(settings_table, settings, area);
    settings_table.read(path);
    Language language;
    ParamTable language_table;
    build_language_table(language_table, language);
    language_table.read(path);
    prepare_keypad_strings(language);
    SkinData skin;
    ParamTable skin_table;
    build_skin_table(skin_table, skin, area);
    skin_table.read(path);

    // Keys the shipped files use, one of each kind.
    TextString skin_name;
    int32_t delay = 0;
    uint8_t mode = 0;
    uint32_t width = 0, colour = 0;
    Rect rect;
    ParamTable kinds;
    set_reference_sizes(kinds, area);
    kinds.allocate(6);
    kinds.add("Current_skin", ValueKind::Text, &skin_name);
    kinds.add("Tap.delay", ValueKind::Integer, &delay);
    kinds.add("Fullscreen_mode", ValueKind::Byte, &mode);
    kinds.add("Slide.min_width", ValueKind::Unsigned, &width);
    kinds.add("SplashScreen.progress.color", ValueKind::Colour, &colour);
    kinds.add("SplashScreen.progress.rect", ValueKind::Rectangle, &rect);
    const std::string difference = test::round_trip_difference(kinds, path, 2);
    if (!difference.empty()) {
        std::fprintf(stderr, "round trip: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
