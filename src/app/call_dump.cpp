/*
 * Writes the telephony part of the JSON dump as four members of the object the caller has open.
 * call and phone_app are nested objects written by two helpers, followed by the plain members
 * silence and missed_count. The App is only read. Values that are absent are written as null, not
 * left out, so every dump has the same keys.
 */
#include "app/call_dump.h"

#include "app/app.h"
#include "app/json_writer.h"
#include "platform/registry.h"
#include "telephony/cellular_line.h"

namespace kelvaro {

namespace {

// Names each picture source. kNone and any other value give nullptr, which the caller writes as
// null.
const char* picture_name(CallerPicture picture) {
    switch (picture) {
        case CallerPicture::kContact:
            return "contact";
        case CallerPicture::kNoPhoto:
            return "no_photo";
        case CallerPicture::kNoContact:
            return "no_contact";
        case CallerPicture::kUnknown:
            return "unknown";
        default:
            return nullptr;
    }
}

void dump_call_state(JsonWriter& json, const App& app) {
    const CallState& call = app.call;
    json.key("call").begin_object();
    json.key("pending").value(call.pending != 0);
    json.key("connected").value(call.connected != 0);
    json.key("taken").value(call.taken != 0);
    json.key("identified").value(call.identified != 0);
    json.key("marker").value(call.marker);
    json.key("number").value(std::string(call.number.view()));
    json.key("contact");
    // The caller's record, written as its list text, or null when caller_contact finds none.
    if (const ContactRecord* r = caller_contact(call, app.contacts.list)) {
        json.value(std::string(r->list_text.view()));
    } else {
        json.null();
    }
    json.key("previous_phone").value(call.previous_phone);
    json.key("photo");
    // With no photo held, the picture counts as kNone, so a stored source is never reported
    // without a photo.
    if (const char* name = picture_name(call.photo ? call.picture : CallerPicture::kNone)) {
        json.value(name);
    } else {
        json.null();
    }
    json.end_object();
}

void dump_phone_app(JsonWriter& json, const App& app) {
    const PhoneWindows& w = app.phone_windows;
    json.key("phone_app").begin_object();
    json.key("caller_window").value(w.caller_window.load());
    json.key("dialer_window").value(w.dialer_window.load());
    // True whenever a saved procedure is held, that is, anything other than kNoProcedure.
    json.key("silenced").value(w.saved_procedure.load() != platform::kNoProcedure);
    json.end_object();
}

}  // namespace

void dump_call(JsonWriter& json, const App& app) {
    dump_call_state(json, app);
    dump_phone_app(json, app);
    json.key("silence").value(app.screens.silence != 0);
    json.key("missed_count");
    uint32_t count = 0;
    platform::Registry* registry = app.platform.registry;
    // Null when there is no registry or the value cannot be read.
    if (registry &&
        registry->read_dword(platform::RegistryRoot::CurrentUser, platform::kPhoneStateKey,
                             platform::kMissedCallCountValue, count)) {
        json.value(count);
    } else {
        json.null();
    }
}

}  // namespace kelvaro
