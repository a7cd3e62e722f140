#include "config/settings.h"

namespace kelvaro {

void build_settings_table(ParamTable& table, Settings& s, const DrawingArea& area) {
    table.allocate(kSettingsCount);
    set_reference_sizes(table, area);
    // The settings sheet writes templates, which may hold "#" (service codes such as *31#).
    table.doubled_hash = true;
#define SETTING(type, field, key, kind, ...) table.add(key, ValueKind::kind, &s.field);
#include "config/settings.def"
}

}  // namespace kelvaro
