#include "app/shutdown.h"

#include "app/app.h"
#include "app/call_events.h"
#include "app/orientation.h"
#include "contacts/photo_thread.h"
#include "platform/contact_store.h"
#include "platform/device.h"
#include "platform/display.h"
#include "skin/skin_references.h"

namespace kelvaro {

void shut_down(App& app) {
    // The photo thread reads the store and the skin's sizes: it ends before anything goes.
    stop_photo_thread(app.contacts);
    if (app.platform.contacts) app.platform.contacts->notify_changes(nullptr);
    app.platform.led->set_led(app.settings.Vibration_channel, false);
    release_telephony(app);
    release_skin_tables(app.skin);
    app.platform.display->close_input();
    restore_orientation(app);
    app.log.write(2, "*** END ***");
}

}  // namespace kelvaro
