/*
 * Opens the phone's cellular line and turns its events into the CallState of the call in progress,
 * plus a LineResult telling the screens what to do. line_event is the entry point. A new-call
 * event resets the state. Other events count only while a call is pending: connection,
 * disconnection, or caller-ID information. Caller-ID reads the call information with a record that
 * grows as needed, stores the shown number and matches a contact. The matched contact's current
 * phone is switched to the matched phone, and disconnection switches it back through
 * caller_contact.
 */
#include "telephony/cellular_line.h"

#include <string>
#include <utility>

#include "config/log.h"
#include "config/settings.h"
#include "config/utf8.h"
#include "contacts/contact_list.h"
#include "contacts/contact_record.h"
#include "contacts/phone_mask.h"
#include "telephony/call_state.h"

namespace kelvaro {

namespace {

using namespace platform;

// Compared exactly with each device's line name in find_line_device.
constexpr char kCellularLine[] = "Cellular Line";
constexpr char kAppName[] = "KELVARO";
// The first capability request, before the line says what the whole record needs.
constexpr uint32_t kDeviceCapsFirstSize = 292;

// line_app is zeroed as well, so the state no longer holds the shut-down handle.
void shut_line_down(CallState& call, Phone& phone) {
    phone.line_shutdown(call.line_app);
    call.line_app = 0;
}

// The store identifier lets caller_contact reject a different record found at the same address.
void set_caller_contact(CallState& call, ContactRecord* contact) {
    call.contact = contact;
    call.contact_id = contact ? contact->store_id : 0;
}

// Everything kept for the previous call is cleared, including taken, so the new call's caller-ID
// is read again.
void new_call(CallState& call, const LineContext& c, uint32_t device) {
    call.pending = 1;
    call.connected = call.taken = call.identified = 0;
    set_caller_contact(call, nullptr);
    call.number = TextString();
    call.marker = device;
    c.log->write(2, "CallerID: call handle = %i", static_cast<int>(device));
    call.photo.reset();
    call.picture = CallerPicture::kNone;
    c.log->write(2, "New Call");
}

LineResult connected(CallState& call, const LineContext& c) {
    call.pending = 0;
    call.connected = 1;
    LineResult result{LineOutcome::kDismiss, false};
    // The phone vibrates on connection only when the setting is on and no number was identified
    // for this call. identified is then cleared.
    result.vibrate = c.settings->Vibration_on_connect != 0 && !call.identified;
    c.log->write(2, "Connected");
    call.identified = 0;
    return result;
}

LineResult disconnected(CallState& call, const LineContext& c) {
    // The contact's phone is restored only if the contact is still in the list with the same store
    // identifier. A record that is gone is not touched.
    if (ContactRecord* contact = caller_contact(call, *c.contacts))
        contact->current_phone = call.previous_phone;
    c.log->write(2, "Disconnected");
    set_caller_contact(call, nullptr);
    call.pending = call.connected = call.identified = 0;
    call.marker = 0;
    return {LineOutcome::kDismiss, false};
}

// Asks for the call's information with a record that grows to the size the line needs. False
// when no record of the needed size could be had.
bool read_call_info(const LineContext& c, uint32_t device, LineCallInfo& info, uint32_t& result) {
    // The first try uses 328 bytes; after that the size the line asks for is used. For example, a
    // line needing 600 bytes is asked again with 600. Past 1 MiB the loop gives up.
    uint32_t size = kCallInfoFirstSize;
    for (;;) {
        if (size > kCallInfoMaxSize) {
            c.log->write(2, "CallerID: can't get call info");
            return false;
        }
        info = LineCallInfo();
        info.total_size = size;
        c.log->write(2, "CallerID: need size = %i", static_cast<int>(size));
        result = c.phone->line_get_call_info(device, info);
        // The record is too small either by the result code or by a needed size above the size
        // given.
        const bool too_small = result == kLineRecordTooSmall || info.total_size < info.needed_size;
        // A line that asks for no more than it was given would be asked forever.
        if (!too_small || info.needed_size <= size) return true;
        size = info.needed_size;
    }
}

// The caller's number: as many characters as the record's text holds.
std::string raw_number(const LineCallInfo& info) {
    // caller_id_size counts bytes at two per character, including the terminator. A size of 26
    // keeps 12 characters; 0 or 1 keeps none.
    const size_t characters = info.caller_id_size / 2;
    const size_t length = characters > 0 ? characters - 1 : 0;
    return std::string(cut_to_characters(repaired_utf8(info.caller_id), length));
}

void identify(CallState& call, const LineContext& c, const LineCallInfo& info) {
    const Settings& s = *c.settings;
    // taken is set before anything else, so later caller-ID events of this call are ignored.
    call.taken = 1;
    const std::string raw = raw_number(info);
    call.number = TextString(raw);
    if (s.CallerID_phone_with_mask == 1)
        call.number = apply_phone_mask(raw, s.Contact_phone_mask.view());
    c.log->write(2, "CallerID: phone identificated");
    call.identified = 1;
    call.previous_phone = 0;
    const NumberOwner owner = c.matcher.find_contact(*c.contacts, raw);
    set_caller_contact(call, owner.record);
    if (owner.record) {
        // The contact's own current phone is saved before it is switched, for disconnection to
        // restore.
        call.previous_phone = owner.record->current_phone;
        owner.record->current_phone = owner.phone_index;
        c.log->write(2, "CallerID: contact found");
    }
}

LineResult caller_id(CallState& call, const LineContext& c, uint32_t device) {
    // The previous caller is cleared first, so a failed read leaves no number and no contact.
    set_caller_contact(call, nullptr);
    call.number = TextString();
    c.log->write(2, "CallerID");
    LineCallInfo info;
    uint32_t result = kLineOk;
    // When the information cannot be read at all, the outcome is kNone and no screen is shown.
    if (!read_call_info(c, device, info, result)) return {};
    if (result != kLineOk) {
        c.log->write(2, "CallerID: call info request failed (0x%08X)", result);
    } else if (info.caller_id_flags & (kCallerIdUnavailable | kCallerIdUnknown)) {
        c.log->write(2, "CallerID: unknown || unavailable");
    } else if (info.caller_id_flags & kCallerIdAddress) {
        identify(call, c, info);
    }
    // The caller-ID screen is asked for even when the request failed or the caller is unknown.
    return {LineOutcome::kShowCallerId, false};
}

}  // namespace

// Every device is tried. A device is skipped when version negotiation or either capability request
// fails.
int32_t find_line_device(Phone& phone, uint32_t app, uint32_t count, uint32_t low, uint32_t high,
                         std::string_view name) {
    int32_t found = -1;
    for (uint32_t device = 0; device < count; ++device) {
        uint32_t version = 0;
        if (phone.line_negotiate_api_version(app, device, low, high, version) != kLineOk) continue;
        LineDeviceCaps caps;
        caps.total_size = kDeviceCapsFirstSize;
        // The first request uses a fixed size to learn needed_size; the second reads the whole
        // record, which includes the name.
        if (phone.line_get_device_caps(app, device, version, 0, caps) != kLineOk) continue;
        LineDeviceCaps full;
        full.total_size = caps.needed_size;
        if (phone.line_get_device_caps(app, device, version, 0, full) != kLineOk) continue;
        // There is no break, so the last matching device wins.
        if (full.line_name == name) found = static_cast<int32_t>(device);
    }
    return found;
}

int open_cellular_line(CallState& call, Phone& phone, Log& log, LineEventHandler handler) {
    uint32_t device_count = 0;
    // Passed in as the version asked for and updated by the initialisation.
    uint32_t api_version = kLineApiVersion;
    if (phone.line_initialize(std::move(handler), kAppName, kLineEventsThroughMessageLoop,
                              call.line_app, device_count, api_version) != kLineOk) {
        log.write(0, "Can't initialize cellular line");
        return 0;
    }
    const int32_t device = find_line_device(phone, call.line_app, device_count, kLineApiVersion,
                                            kLineApiVersion, kCellularLine);
    if (device < 0) {
        log.write(0, "Can't get cellular line device id");
        shut_line_down(call, phone);
        return 0;
    }
    const auto index = static_cast<uint32_t>(device);
    // The line is opened with monitor privilege, to watch calls rather than own them.
    if (phone.line_open(call.line_app, index, call.line, api_version, 0, 0, kLinePrivilegeMonitor,
                        0) != kLineOk) {
        log.write(0, "Can't open cellular line");
        shut_line_down(call, phone);
        return 0;
    }
    uint32_t extension = 0;
    if (phone.line_negotiate_extension_version(call.line_app, index, api_version,
                                               kLineExtensionVersion, kLineExtensionVersion,
                                               extension) != kLineOk) {
        log.write(0, "Can't negotiate tapi version");
        // The opened line is closed before the application is shut down.
        phone.line_close(call.line);
        call.line = 0;
        shut_line_down(call, phone);
        return 0;
    }
    return 1;
}

LineResult line_event(CallState& call, const LineContext& c, uint32_t device, uint32_t event,
                      uint32_t param1) {
    // A new call is taken whatever state the previous call left.
    if (event == kLineEventNewCall) {
        new_call(call, c, device);
        return {};
    }
    // Events are ignored while no call is pending. Connection and disconnection both clear
    // pending.
    if (!call.pending) return {};
    if (event == kLineEventCallState && param1 == kCallStateConnected) return connected(call, c);
    if (event == kLineEventCallState && param1 == kCallStateDisconnected)
        return disconnected(call, c);
    // Caller-ID information is read only once per call, until the next new call clears taken.
    if (event == kLineEventCallInfo && (param1 & kCallInfoCallerId) && !call.taken)
        return caller_id(call, c, device);
    return {};
}

// The whole list is walked. A pointer counts only if it still names a record in the list with the
// stored store identifier.
ContactRecord* caller_contact(const CallState& call, const ContactList& contacts) {
    if (!call.contact) return nullptr;
    for (ContactRecord* r = contacts.first(); r; r = r->next) {
        if (r == call.contact && r->store_id == call.contact_id) return r;
    }
    return nullptr;
}

}  // namespace kelvaro
