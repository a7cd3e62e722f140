/*
 * Builds the call-history list from the phone's call log. Each log entry first passes the kind
 * filter from the settings, then has its number repaired and cut. node_for decides whether the
 * entry joins an existing row or starts a new one. A new row gets its contact from find_owner and
 * its label text from row_text and time_part. One Lookup lives for the whole build and is shared
 * by every entry: it indexes the rows made so far and, built on first need, every contact number.
 * The phone's missed-call count is deleted at the end whether or not the log opened.
 */
#include "telephony/call_history.h"

#include <cstdio>
#include <string>

#include "config/language.h"
#include "config/settings.h"
#include "config/time_convert.h"
#include "config/utf8.h"
#include "contacts/contact_model.h"
#include "contacts/groups.h"
#include "contacts/number_index.h"
#include "contacts/number_match.h"
#include "platform/phone.h"
#include "platform/registry.h"

namespace kelvaro {

namespace {

// A log number is kept to at most this many bytes of repaired UTF-8.
constexpr size_t kMaxNumberBytes = 128;

// Any kind other than missed, incoming and outgoing is always listed. Each of those three is
// listed only while its setting is nonzero.
bool listed(const Settings& s, int32_t kind) {
    switch (kind) {
        case kCallMissed:
            return s.History_missed != 0;
        case kCallIncoming:
            return s.History_incoming != 0;
        case kCallOutgoing:
            return s.History_outgoing != 0;
        default:
            return true;
    }
}

// The history's rows and the contacts' numbers, each bucketed by the digits numbers are
// compared on, so that a call is compared with the few numbers that could match it.
struct Lookup {
    // Both indexes bucket with the same matcher, so rows and contact numbers are compared by the
    // same rule.
    explicit Lookup(const NumberMatcher& matcher) : rows(matcher), owners(matcher) {}
    NumberIndex<HistoryNode*> rows;
    NumberIndex<StoredNumber> owners;
    bool owners_added = false;  // the contacts' numbers are added on the first lookup
};

// The node a call of this number and kind joins, or none for a new row.
HistoryNode* node_for(const GroupState& g, const Lookup& lookup, const TextString& number,
                      int32_t kind, const HistoryEnv& env) {
    const NumberMatcher& numbers = env.contacts->matcher;
    HistoryNode* tail = g.history.tail();
    // A call joins the last row when its kind and number match, even without History_unique. For
    // example, two missed calls in a row from one number become one row counting 2.
    if (tail && tail->call_kind == kind && numbers.matches(tail->number.view(), number.view()))
        return tail;
    // With History_unique, any earlier row with a matching number is searched for. The kind is not
    // passed to that search.
    if (env.settings->History_unique) return numbers.find_history_row(lookup.rows, number.view());
    return nullptr;
}

// A new row takes the contact of the first row with a matching number, else looks it up.
void find_owner(Lookup& lookup, HistoryNode& node, const HistoryEnv& env) {
    const NumberMatcher& numbers = env.contacts->matcher;
    // A row without an owner holds the placeholder contact, set by build_history. So a number
    // already found without an owner reuses the placeholder and skips the contact search below.
    if (HistoryNode* first = numbers.find_history_row(lookup.rows, node.number.view())) {
        node.contact = first->contact;
        node.phone_index = first->phone_index;
    }
    if (node.contact) return;
    // The index of contact numbers is filled once per build, on the first row that needs it. Each
    // phone is stored with its record and its position in that record's phone list.
    if (!lookup.owners_added) {
        // Most contacts have one to four numbers.
        lookup.owners.reserve(3 * static_cast<size_t>(env.contacts->list.size()));
        for (ContactRecord* r = env.contacts->list.first(); r; r = r->next) {
            int32_t j = 0;
            for (const PhoneEntry phone : r->phones())
                lookup.owners.add(phone.number, StoredNumber{{r, j++}, phone.number});
        }
        lookup.owners_added = true;
    }
    const NumberOwner owner = numbers.find_contact(lookup.owners, node.number.view());
    node.contact = owner.record;
    // The phone index is 0 when no contact owns the number.
    node.phone_index = owner.record ? owner.phone_index : 0;
}

// A row without a contact, or whose contact has store_id 0, shows the bare number. Otherwise the
// contact's current phone is pointed at the row's phone, so the template expands for that phone.
// It is then restored, so other views keep the contact's own current phone.
TextString row_text(const HistoryNode& node, const HistoryEnv& env) {
    ContactRecord* r = node.contact;
    if (!r || r->store_id == 0) return node.number;
    const int32_t kept = r->current_phone;
    r->current_phone = node.phone_index;
    TextString text = expand_template(*r, env.settings->Contact_phone_format.view(), kStartCurrent,
                                      env.templates);
    r->current_phone = kept;
    return text;
}

// Today's calls show their time, older ones their day and month.
std::string time_part(uint64_t start, const HistoryEnv& env) {
    const CivilTime t = civil_from_file_time(start, env.utc_offset_minutes);
    char text[32];
    // The call's local date is compared with today's. A call at 14:05 today gives "14:05 "; one on
    // 3 March gives "03.03 ".
    if (t.year == env.year && t.month == env.month && t.day == env.day)
        std::snprintf(text, sizeof text, "%02d:%02d ", t.hour, t.minute);
    else
        std::snprintf(text, sizeof text, "%02d.%02d ", t.day, t.month);
    return text;
}

TextString label(const std::string& time, int32_t count, const TextString& row) {
    std::string text = time;
    // A single call uses "| " as the separator, more calls "[n] ". For example, "14:05 " with 3
    // calls and row "+123" gives "14:05 [3] +123".
    text += count == 1 ? "| " : "[" + std::to_string(count) + "] ";
    text += row.view();
    return TextString(text);
}

// Without a registry, nothing is reset.
void reset_missed_calls(const HistoryEnv& env) {
    if (env.registry)
        env.registry->delete_value(platform::RegistryRoot::CurrentUser, "System\\State\\Phone",
                                   "Missed Call Count");
}

}  // namespace

void build_history(GroupState& g, const HistoryEnv& env) {
    // The list is cleared first, so a log that cannot be opened leaves the history empty.
    g.history.clear();
    if (env.phone && env.phone->open_call_log()) {
        const Settings& s = *env.settings;
        std::string last_time;
        TextString last_row;
        int32_t included = 0;
        Lookup lookup(env.contacts->matcher);
        platform::CallLogEntry entry;
        while (env.phone->next_call_log_entry(entry) == platform::kCallLogEntry) {
            if (!listed(s, entry.kind)) continue;
            // An entry without a number shows the language's unknown text in its place.
            TextString number = env.language->History_unknown;
            if (!entry.number.empty())
                number = TextString(cut_to_bytes(repaired_utf8(entry.number), kMaxNumberBytes));
            HistoryNode* node = node_for(g, lookup, number, entry.kind, env);
            const bool created = node == nullptr;
            if (created) {
                node = g.history.append();
                node->call_kind = static_cast<int8_t>(entry.kind);
            }
            // Every included call is recorded on its row, whether the row is new or joined.
            node->calls.push_back({entry.start, entry.end});
            if (created) {
                node->number = number;
                lookup.rows.add(node->number.view(), node);
                find_owner(lookup, *node, env);
                // last_row and last_time change only when a row is created. A call folded into the
                // last row therefore keeps the time of that row's first (newest) call.
                last_row = row_text(*node, env);
                last_time = time_part(entry.start, env);
            }
            // With History_unique, a call can join a row other than the last, so last_row and
            // last_time may describe another row. Only a new row is labelled then.
            if (!s.History_unique || node->call_count() == 1)
                node->label = label(last_time, node->call_count(), last_row);
            // After this step a row's contact is never null; rows without an owner point at the
            // placeholder.
            if (!node->contact) node->contact = &env.contacts->placeholder;
            // The limit counts included calls, not rows. With 50, reading stops after 50 listed
            // calls, however few rows they made.
            if (++included >= s.Max_history_size) break;
        }
        env.phone->close_call_log();
    }
    reset_missed_calls(env);
}

}  // namespace kelvaro
