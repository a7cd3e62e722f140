#pragma once

#include "settings_dialog/sheet.h"

namespace kelvaro {

// What shows the settings sheet: the Qt sheet on the desktop, the script in the simulator.
class SheetHost {
public:
    virtual ~SheetHost() = default;
    // Shows the sheet modally, starting on the Main page (already shown), and returns how it was
    // closed. The host shows pages through the sheet as the user opens them and puts what the
    // user did into their controls; the Buttons and Ringtones pages' commands go to the sheet as
    // they happen. Default closes as Cancel after sheet.choose_defaults().
    virtual SheetResult run(SettingsSheet& sheet) = 0;
};

}  // namespace kelvaro
