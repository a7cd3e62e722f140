// Opening and closing the sheet: what is applied, and the settings file written or restored.
#include <cstdio>
#include <fstream>

#include "settings_dialog/sheet.h"
#include "settings_dialog/sheet_host.h"

namespace kelvaro {

namespace {

// Copies the file through a temporary one, so a failed copy never leaves half a file.
bool copy_file(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return false;
    const std::string temporary = to + "__tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << in.rdbuf();
        out.flush();
        if (!out || in.bad()) {
            out.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), to.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

// The file keeps the configured list spacing, which cycle scrolling zeroes while it runs.
void write_settings(SheetContext& c) {
    Settings& s = c.settings;
    ParamTable table;
    build_settings_table(table, s, c.area);
    table.code_page = c.code_page;
    s.ContactList_top_space = s.saved_top_space;
    s.ContactList_bottom_space = s.saved_bottom_space;
    const std::string path = c.program_folder + "Kelvaro.cfg";
    if (table.write(path) != ParamTable::kWriteOk)
        c.log.write(0, "Can't save config %s", path.c_str());
    if (s.Cycle_scroll) s.ContactList_top_space = s.ContactList_bottom_space = 0;
    table.release();
}

}  // namespace

SheetResult run_settings_sheet(SheetContext& context, SheetHost& host) {
    SettingsSheet sheet(context);
    sheet.show_page(PageKind::Main);
    const SheetResult result = host.run(sheet);
    if (result == SheetResult::Ok && !sheet.defaults()) sheet.apply();
    if (sheet.defaults()) {
        // The running program keeps its values until the next start.
        if (!copy_file(context.program_folder + "Kelvaro_default.cfg",
                       context.program_folder + "Kelvaro.cfg"))
            context.log.write(0, "Can't restore default config");
    } else {
        write_settings(context);
    }
    return result;
}

}  // namespace kelvaro
