#include "app/settings_sheet.h"

#include "app/app.h"
#include "contacts/audio_chooser.h"
#include "contacts/contact_operations.h"
#include "platform/shell.h"
#include "settings_dialog/sheet_host.h"

namespace kelvaro {

namespace {

// A host without a sheet: it closes at once, as cancelled.
class NoSheet : public SheetHost {
public:
    SheetResult run(SettingsSheet&) override { return SheetResult::Cancel; }
};

}  // namespace

void open_settings_sheet(App& app) {
    platform::ContactStore* store = app.platform.contacts;
    SheetContext context{
        .settings = app.settings,
        .language = app.language,
        .area = app.area,
        .log = app.log,
        .rules = app.contacts.ringtone_rules,
        .contacts = app.contacts.list,
        .write_ringtone =
            [store](ContactRecord& record, const TextString& path) {
                // Without a contact store the ringtone write returns 0 and no record is touched.
                return store ? set_ringtone(*store, record, path) : 0;
            },
        .confirm = confirm(app),
        .choose_audio =
            [&app](TextString& path) {
                return choose_audio_file(*app.platform.shell, app.log, path);
            },
        .registry = app.platform.registry,
        .program_folder = app.main.program_folder,
        .program_path = app.main.program_path,
        .startup_folder = app.platform.shell ? app.platform.shell->startup_folder() : "",
        .code_page = app.platform.code_page,
    };
    // none lives in this stack frame, so it outlasts run_settings_sheet's use of it.
    NoSheet none;
    run_settings_sheet(context, app.settings_sheet ? *app.settings_sheet : none);
}

}  // namespace kelvaro
