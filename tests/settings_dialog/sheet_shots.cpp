// sheet-shots: PNGs of every page of the Qt settings sheet as the phone shows it, for looking at.
// Usage: sheet_shots DATA_DIR LANGUAGE_FILE WIDTHxHEIGHT SCALE OUT_PREFIX
// Reads the settings from DATA_DIR/Kelvaro.cfg and offers its skins; a few contacts and rules fill
// the Ringtones page. Writes OUT_PREFIX-N-PAGE.png, and OUT_PREFIX-N-PAGE-end.png scrolled to the
// end for a page taller than the screen.
#include <QApplication>
#include <QIcon>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <cstdio>
#include <memory>
#include <string>

#include "config/language.h"
#include "config/log.h"
#include "config/param_table.h"
#include "config/settings.h"
#include "contacts/contact_list.h"
#include "hosts/desktop/qt_sheet_dialog.h"
#include "hosts/device/folders.h"
#include "settings_dialog/sheet.h"

using namespace kelvaro;

namespace {

// Indexed by PageKind value, so the order must match the order of the page kinds.
const char* const kPageNames[kPageCount] = {"main",      "speed",     "format", "buttons",
                                            "ringtones", "tolerance", "about"};

// Events are processed first so the grab shows the page after its layout and painting. Each
// written path is printed to stdout.
bool save(QWidget& widget, const std::string& path) {
    QApplication::processEvents();
    if (widget.grab().save(QString::fromStdString(path), "PNG")) {
        std::printf("%s\n", path.c_str());
        return true;
    }
    std::fprintf(stderr, "sheet_shots: cannot write %s\n", path.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(QString::fromStdString(platform::icon_file())));
    int width = 0, height = 0, scale = 0;
    // "%dx%d" splits sizes such as "240x320" into 240 and 320. Wrong argument counts and
    // non-positive numbers exit with 2.
    if (argc != 6 || std::sscanf(argv[3], "%dx%d", &width, &height) != 2 ||
        std::sscanf(argv[4], "%d", &scale) != 1 || width <= 0 || height <= 0 || scale <= 0) {
        std::fprintf(stderr, "usage: sheet_shots DATA_DIR LANGUAGE_FILE WxH SCALE OUT_PREFIX\n");
        return 2;
    }
    // The slash is added so that file names can be appended directly, and the same string serves
    // as the program folder.
    const std::string data = std::string(argv[1]) + "/";
    const std::string prefix = argv[5];

    Settings settings;
    Language language;
    // The drawing area uses the phone's own size. Only the dialog is scaled.
    DrawingArea area{width, height, width, height};
    ParamTable table;
    build_settings_table(table, settings, area);
    table.read(data + "Kelvaro.cfg");
    ParamTable words;
    build_language_table(words, language);
    words.read(argv[2]);

    ContactList contacts;
    const char* const categories[] = {"Family", "Work", "Friends", "Football club"};
    // Each contact gets one category, so the Ringtones page lists these categories next to the two
    // rules.
    for (uint32_t i = 0; i < 4; ++i) {
        auto record = std::make_unique<ContactRecord>();
        record->store_id = i + 1;
        record->details.set_list(kCategoryList, {categories[i]});
        contacts.insert(std::move(record));
    }
    std::vector<RingtoneRule> rules(2);
    rules[0].category = "Family";
    rules[0].stored = "/home/me/Sounds/family.wav";
    rules[1].category = "Work";
    rules[1].stored = "/home/me/Sounds/Ringtones/office.ogg";

    Log log;
    // Every callback fails or declines. The sheet is never applied here, so nothing reaches the
    // contacts or the files.
    SheetContext context{.settings = settings,
                         .language = language,
                         .area = area,
                         .log = log,
                         .rules = rules,
                         .contacts = contacts,
                         .write_ringtone = [](ContactRecord&, const TextString&) { return 0; },
                         .confirm = [](const TextString&, const TextString&) { return 0; },
                         .choose_audio = [](TextString&) { return 0; },
                         .program_folder = data,
                         .program_path = "/usr/bin/kelvaro",
                         .startup_folder = ""};
    SettingsSheet sheet(context);
    QtSheetPlace place;
    place.scale = scale;
    // Every key maps to 0, since no key capture happens while taking shots.
    place.virtual_key = [](int) { return 0u; };
    SheetDialog dialog(sheet, place);
    // Text is sized for the scaled screen height before the dialog takes that size.
    dialog.size_text_for(height * scale);
    dialog.resize(width * scale, height * scale);
    dialog.show();

    bool written = true;
    // Selecting each tab in turn makes its page, and a page taller than the screen gets a second
    // shot scrolled to the bottom.
    for (int i = 0; i < kPageCount; ++i) {
        dialog.tabs()->setCurrentIndex(i);
        const std::string name = prefix + "-" + std::to_string(i) + "-" + kPageNames[i];
        // save is called before the && so every shot is still attempted after an earlier one
        // fails. The exit code is 1 if any save failed.
        written = save(dialog, name + ".png") && written;
        QScrollBar* bar = dialog.scroller(static_cast<PageKind>(i))->verticalScrollBar();
        if (bar->maximum() > 0) {
            bar->setValue(bar->maximum());
            written = save(dialog, name + "-end.png") && written;
        }
    }
    return written ? 0 : 1;
}
