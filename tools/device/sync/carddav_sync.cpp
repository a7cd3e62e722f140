/*
 * Runs one two-way sync between the phone's contact store and the account's CardDAV address book.
 * run_sync takes the folder lock, sync_once loads the account and its password, and SyncRun::run
 * lists what changed on the server. It fetches changed cards in batches and applies them, applies
 * server deletions, then sends the phone's deletions, edits and new contacts, in that order.
 * SyncRun mirrors the stored links (by href key and by object id) and the phone's change revisions
 * in maps, updating them with each write it makes. A link's revision is the phone revision the
 * server already holds, and 0 marks a contact still to be uploaded.
 */
#include "sync/carddav_sync.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "hosts/device/device_database.h"
#include "hosts/device/sqlite_contact_store.h"
#include "hosts/device/sync_status.h"
#include "platform/contact_store.h"
#include "sync/dav_session.h"
#include "sync/password_store.h"
#include "sync/sync_lock.h"
#include "sync/sync_state.h"
#include "vcard_duplicates.h"
#include "vcard_export.h"

namespace kelvaro::device::sync {

namespace {

namespace prop = platform::prop;
using Access = DeviceDatabase::Access;

// Cards asked per multiget; each batch is applied in one database transaction.
constexpr size_t kFetchBatch = 50;
// A sync that would delete more contacts than this on the phone first writes a backup.
constexpr int kDeletesBeforeBackup = 10;

// Local time as year-month-day-hourminutesecond for backup and conflict file names; two calls in
// the same second give the same text.
std::string stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// The name used in reports: the first non-empty of file-as, last name, first name and company,
// else the object id.
std::string who(const ContactItem& item) {
    for (uint32_t id : {prop::kFileAs, prop::kLastName, prop::kFirstName, prop::kCompany})
        if (auto t = item.texts.find(id); t != item.texts.end() && !t->second.empty())
            return t->second;
    return "contact " + std::to_string(item.object_id);
}

// A file in the device folder's `folder`, written whole before it gets its name.
bool write_file(const std::filesystem::path& path, const std::string& text) {
    // A failure to create the directory is not checked here; it shows up as the write failing.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written under a ".new" name and then renamed over the target, so the target name only
    // appears once the text is complete.
    const std::filesystem::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

// A change the listing reports for one card.
struct Listed {
    std::string href;
    std::string etag;
    // Set for cards the report gave as 404; such entries carry no etag.
    bool gone = false;
};

// One sync pass: the session, the mirrored links and changes, and the report it fills.
class SyncRun {
public:
    SyncRun(DeviceDatabase& db, SqliteContactStore& store, const SyncOptions& options,
            SyncReport& report, Account account, const std::string& password)
        : db_(db),
          store_(store),
          state_(db),
          options_(options),
          report_(report),
          account_(std::move(account)),
          session_(account_.user, password, account_.insecure) {}

    int run();
    Fault fault() const { return session_.fault(); }

private:
    // Records the reason in the report and returns false, so callers can write `return stop(...)`.
    bool stop(const std::string& why) {
        report_.error = why;
        return false;
    }
    bool stop_with_session() { return stop(session_.error()); }

    bool list(std::map<std::string, Listed>& listed, bool& full, std::string& token);
    bool report_all(const std::string& from, std::map<std::string, Listed>& listed,
                    std::string& token, bool& rejected);
    bool reload();
    bool backup(const char* why);
    std::string url_of(const std::string& href) const { return resolve_url(account_.book, href); }
    Link* link_of(uint32_t oid);
    // A contact exists when the change list holds it and it is not a tombstone.
    bool contact_exists(uint32_t oid) const {
        auto c = changes_.find(oid);
        return c != changes_.end() && !c->second.deleted;
    }
    // For example, a change at revision 7 against a link revision of 5 means the phone edited the
    // contact after the server last saw it.
    bool phone_changed(const Link& link) const {
        auto c = changes_.find(link.oid);
        return c != changes_.end() && c->second.revision > link.revision;
    }
    std::string keep_conflict(const ContactItem& item, const std::string& side,
                              const std::string& text);

    bool fetch(const std::vector<std::string>& hrefs);
    void apply_server_card(const std::string& href, const std::string& etag,
                           const std::string& text);
    void apply_to_linked(Link link, const std::string& etag, const std::string& text,
                         const ContactItem& server);
    void apply_new_card(const std::string& href, const std::string& etag, const std::string& text,
                        const ContactItem& server);
    void apply_server_delete(Link link);
    bool send_phone_delete(Link link);
    bool send_edit(uint32_t oid, bool retry);
    bool send_new(uint32_t oid);
    bool refetch(Link& link);
    bool save_linked(ContactItem* item, Link link);

    DeviceDatabase& db_;
    SqliteContactStore& store_;
    SyncState state_;
    const SyncOptions& options_;
    SyncReport& report_;
    Account account_;
    DavSession session_;
    // Each stored link, keyed by href_key.
    std::map<std::string, Link> links_;  // by href_key
    // Object id to its key in links_.
    std::map<uint32_t, std::string> link_keys_;
    // Each phone contact's latest revision and whether it was deleted.
    std::map<uint32_t, Change> changes_;
    // Built on the first new server card of a run, from the phone contacts that have no link.
    std::optional<DuplicateIndex> unlinked_;
    // Keeps a run to at most one backup.
    bool backed_up_ = false;
};

// The pointer points into links_ and is no longer valid once that entry is erased.
Link* SyncRun::link_of(uint32_t oid) {
    auto key = link_keys_.find(oid);
    if (key == link_keys_.end()) return nullptr;
    auto link = links_.find(key->second);
    return link == links_.end() ? nullptr : &link->second;
}

// Replaces both maps from the database and rebuilds the object-id index.
bool SyncRun::reload() {
    if (!state_.links(links_) || !state_.changes(changes_))
        return stop("cannot read the device database");
    link_keys_.clear();
    for (const auto& [key, link] : links_) link_keys_[link.oid] = key;
    return true;
}

// Exports every phone contact as vCard 3.0 to backups/contacts-STAMP.vcf; a failure stops the
// sync, naming `why` and the path.
bool SyncRun::backup(const char* why) {
    if (backed_up_) return true;
    const std::filesystem::path path = std::filesystem::path(options_.device_folder) / "backups" /
                                       ("contacts-" + stamp() + ".vcf");
    std::string cards;
    FieldTally not_written;
    std::string error;
    if (export_vcards(store_, {}, VcardVersion::V30, cards, not_written, error) < 0 ||
        !write_file(path, cards))
        return stop(std::string("cannot write the backup ") + why + ": " + path.string());
    report_.backup = path.string();
    backed_up_ = true;
    return true;
}

// Writes the losing version to conflicts/STAMP-ID-SIDE.vcf and returns its relative path for the
// report; on failure it records the failure and returns "", and the sync goes on.
std::string SyncRun::keep_conflict(const ContactItem& item, const std::string& side,
                                   const std::string& text) {
    const std::string name = stamp() + "-" + std::to_string(item.object_id) + "-" + side + ".vcf";
    const std::filesystem::path path =
        std::filesystem::path(options_.device_folder) / "conflicts" / name;
    if (!write_file(path, text)) {
        report_.failed.push_back("cannot keep the losing version in " + path.string());
        return {};
    }
    report_.kept_conflict = "conflicts/" + name;
    return report_.kept_conflict;
}

bool SyncRun::report_all(const std::string& from, std::map<std::string, Listed>& listed,
                         std::string& token, bool& rejected) {
    // An empty `from` asks for every card; a saved token asks only for changes since it.
    token = from;
    // A truncated report (507) is asked again from the token it brought.
    for (int round = 0; round < 10000; ++round) {
        // Rounds are capped at 10000, so a server that keeps answering with a truncated report
        // cannot hold the sync forever.
        Multistatus part;
        if (!session_.sync_report(account_.book, token, part, rejected)) return false;
        const std::string book_key = href_key(account_.book);
        for (const DavResource& r : part.resources) {
            const std::string key = href_key(r.href);
            // The address book's own entry is not a card.
            if (key == book_key) continue;
            // 404 entries become deletions; entries with neither a 404 status nor an etag are
            // dropped.
            if (r.status == 404)
                listed[key] = {r.href, "", true};
            else if (!r.etag.empty())
                listed[key] = {r.href, r.etag, false};
        }
        // The loop ends on a missing token, an untruncated answer, or a token that did not move,
        // which would only repeat the same request.
        if (part.sync_token.empty()) break;
        const bool same = part.sync_token == token;
        token = part.sync_token;
        if (!part.truncated || same) break;
    }
    return true;
}

// Tries in turn an incremental report from the saved token, a full report, and a depth-1 etag
// PROPFIND; `full` is true unless the incremental report worked.
bool SyncRun::list(std::map<std::string, Listed>& listed, bool& full, std::string& token) {
    bool rejected = false;
    if (!account_.sync_token.empty()) {
        full = false;
        if (report_all(account_.sync_token, listed, token, rejected)) return true;
        // Only a rejected token or report falls back; any other session fault stops the sync.
        if (!rejected) return stop_with_session();
        // The token expired or the server forgot it: every card is compared instead.
        listed.clear();
    }
    full = true;
    if (report_all("", listed, token, rejected)) return true;
    if (!rejected) return stop_with_session();
    // No sync reports: the etags of every card.
    listed.clear();
    // Without sync reports no token is kept, so the next sync lists every card again.
    token.clear();
    std::string url = account_.book;
    Multistatus all;
    if (!session_.propfind(url, 1, PropSet::Etags, all)) return stop_with_session();
    for (const DavResource& r : all.resources) {
        const std::string key = href_key(r.href);
        if (key == href_key(account_.book)) continue;
        if (!r.etag.empty()) listed[key] = {r.href, r.etag, false};
    }
    return true;
}

// Saves the item, if any, and then the link in one transaction, and a new item gets its object id
// from save_item. A nonzero link revision is replaced by the contact's revision after this save,
// so the sync's own write does not count as a phone change; 0 stays and marks an upload still to
// come. The maps are then updated: the old key is dropped when the href changed, and the contact
// is recorded as existing at its current revision.
bool SyncRun::save_linked(ContactItem* item, Link link) {
    const int ok = db_.transaction(Access::Write, "sync a contact", [&](sqlite3*) {
        if (item) {
            if (store_.save_item(*item) != 1) return -1;
            link.oid = item->object_id;
            if (link.revision != 0) link.revision = state_.revision(link.oid);
        }
        return state_.save_link(link) ? 1 : -1;
    });
    if (ok != 1) {
        report_.failed.push_back(link.href + ": cannot write the device database");
        return false;
    }
    if (Link* old = link_of(link.oid); old && href_key(old->href) != href_key(link.href))
        links_.erase(href_key(old->href));
    links_[href_key(link.href)] = link;
    link_keys_[link.oid] = href_key(link.href);
    changes_[link.oid] = {state_.revision(link.oid), false};
    return true;
}

void SyncRun::apply_server_card(const std::string& href, const std::string& etag,
                                const std::string& text) {
    ContactItem server;
    std::string refusal;
    // A card that card_item refuses is reported and the phone is left untouched; any other card
    // goes to its linked contact or is treated as new.
    if (!card_item(text, options_.numbers, server, refusal)) {
        report_.refused.push_back(href + ": " + refusal);
        return;
    }
    auto link = links_.find(href_key(href));
    if (link != links_.end())
        apply_to_linked(link->second, etag, text, server);
    else
        apply_new_card(href, etag, text, server);
}

void SyncRun::apply_to_linked(Link link, const std::string& etag, const std::string& text,
                              const ContactItem& server) {
    const uint32_t oid = link.oid;
    if (!contact_exists(oid)) {
        // Deleted on the phone, changed on the server.
        std::vector<std::string> none;
        ContactItem lost = server;
        lost.object_id = oid;
        // The server wins here: the card comes back as a new contact with id 0, and the old id's
        // tombstone and map entries are dropped. The link revision of 1 is replaced in save_linked
        // by the new contact's revision.
        if (options_.prefer == Prefer::Server) {
            ContactItem again = server;
            again.object_id = 0;
            const Link old = link;
            link.etag = etag;
            link.confirmed = true;
            link.card = text;
            link.revision = 1;
            if (!save_linked(&again, link)) return;
            state_.drop_tombstone(old.oid);
            changes_.erase(old.oid);
            link_keys_.erase(old.oid);
            ++report_.phone_added;
            report_.conflicts.push_back(who(server) +
                                        ": deleted on the phone, changed on the server; the "
                                        "server's card is back on the phone");
        } else {
            // The phone wins: the server card goes to a conflict file and the link takes the new
            // etag and card, so the tombstone, still present, sends the deletion later in this
            // run.
            const std::string file = keep_conflict(lost, "server", text);
            link.etag = etag;
            link.confirmed = true;
            link.card = text;
            save_linked(nullptr, link);
            report_.conflicts.push_back(who(server) +
                                        ": deleted on the phone, changed on the server; deleted "
                                        "(the server's version is in " +
                                        file + ")");
        }
        return;
    }
    ContactItem phone;
    if (store_.load_item(oid, phone) != 1) {
        report_.failed.push_back(link.href + ": cannot read the phone's contact");
        return;
    }
    ContactItem base;
    std::string refusal;
    // `base` is the last synced card; with no stored card it stays empty, and a refusal here is
    // ignored.
    if (!link.card.empty()) card_item(link.card, options_.numbers, base, refusal);
    const bool changed = phone_changed(link);
    std::vector<std::string> conflicts;
    ContactItem merged = merge_items(base, phone, server, changed, options_.prefer, conflicts);
    merged.object_id = oid;
    if (!conflicts.empty()) {
        std::string fields;
        for (const std::string& f : conflicts) fields += (fields.empty() ? "" : ", ") + f;
        FieldTally ignored;
        const bool server_wins = options_.prefer == Prefer::Server;
        // The losing side is kept whole: the phone's contact written as vCard 3.0 when the server
        // wins, else the server's card text; both files are named by the phone's object id.
        const std::string file =
            server_wins
                ? keep_conflict(phone, "phone", write_vcard(phone, VcardVersion::V30, ignored))
                : keep_conflict(phone, "server", text);
        report_.conflicts.push_back(who(merged) + " (" + fields + "): the " +
                                    (server_wins ? "server's" : "phone's") + " values kept; the " +
                                    (server_wins ? "phone's" : "server's") + " version is in " +
                                    file);
    }
    // The phone still has something to send when the merge kept values the server lacks.
    const bool upload = !same_fields(merged, server);
    // For example, when the merge equals the server's card but not the phone's contact, the merged
    // contact is written and revision 1 becomes its new revision; when it equals both, the link
    // takes the current revision and no edit is sent.
    const bool phone_differs = !same_fields(merged, phone);
    link.etag = etag;
    link.confirmed = true;
    link.card = text;
    // 0 leaves the contact to be sent; a contact written now gets its new revision.
    link.revision = upload ? 0 : phone_differs ? 1 : changes_[oid].revision;
    if (!save_linked(phone_differs ? &merged : nullptr, link)) return;
    if (phone_differs) ++report_.phone_changed;
}

void SyncRun::apply_new_card(const std::string& href, const std::string& etag,
                             const std::string& text, const ContactItem& server) {
    Link link;
    link.href = href;
    link.etag = etag;
    link.confirmed = true;
    link.card = text;
    // Built once per run and reused for every later new card.
    if (!unlinked_) {
        unlinked_.emplace(options_.numbers);
        for (const auto& [oid, change] : changes_) {
            if (change.deleted || link_of(oid)) continue;
            ContactItem item;
            if (store_.load_item(oid, item) == 1) unlinked_->add(item);
        }
    }
    // The same person on the phone, not yet on the server: one contact.
    const uint32_t same = unlinked_->find(server);
    // The match must still be unlinked, since an earlier card in this run may have taken it, and
    // it must not be deleted.
    if (same && !link_of(same) && contact_exists(same)) {
        ContactItem existing;
        if (store_.load_item(same, existing) == 1 &&
            merge_card_into(existing, text, options_.numbers)) {
            link.revision = 0;  // what the phone adds is sent after
            if (save_linked(&existing, link)) ++report_.merged;
            return;
        }
    }
    // No match: the card becomes a new phone contact.
    ContactItem item = server;
    item.object_id = 0;
    link.revision = 1;
    if (save_linked(&item, link)) ++report_.phone_added;
}

bool SyncRun::fetch(const std::vector<std::string>& hrefs) {
    // For example, 120 hrefs are fetched as 50, 50 and 20.
    for (size_t start = 0; start < hrefs.size(); start += kFetchBatch) {
        const std::vector<std::string> batch(
            hrefs.begin() + start, hrefs.begin() + std::min(hrefs.size(), start + kFetchBatch));
        Multistatus cards;
        if (!session_.multiget(account_.book, batch, cards)) return stop_with_session();
        // One commit for the batch (each card a savepoint of it): a commit is a disk flush.
        const int applied = db_.transaction(Access::Write, "sync fetched cards", [&](sqlite3*) {
            for (const DavResource& r : cards.resources) {
                // A card deleted since the listing is missed now and listed as gone next time.
                if (r.status == 404 || r.address_data.empty()) continue;
                apply_server_card(r.href, r.etag, r.address_data);
            }
            return 1;
        });
        // A failed transaction stops the sync; batches committed before it stay.
        if (applied != 1) return stop("cannot write the device database");
        if (options_.progress)
            options_.progress("cards fetched", static_cast<int>(start + batch.size()),
                              static_cast<int>(hrefs.size()));
    }
    return true;
}

void SyncRun::apply_server_delete(Link link) {
    const uint32_t oid = link.oid;
    // The phone deleted it too: only the link and the tombstone are left to drop.
    if (!contact_exists(oid)) {
        // Deleted on both sides.
        state_.drop_link(oid);
        state_.drop_tombstone(oid);
        return;
    }
    if (phone_changed(link)) {
        ContactItem phone;
        store_.load_item(oid, phone);
        // The phone wins: dropping the link leaves the contact unlinked, so this run collects it
        // as new and uploads it.
        if (options_.prefer == Prefer::Phone) {
            // Sent again as a new card.
            state_.drop_link(oid);
            links_.erase(href_key(link.href));
            link_keys_.erase(oid);
            report_.conflicts.push_back(who(phone) +
                                        ": deleted on the server, changed on the phone; sent "
                                        "to the server again");
            return;
        }
        FieldTally ignored;
        // The server wins: the phone's version goes to a conflict file and the contact is deleted
        // below.
        const std::string file =
            keep_conflict(phone, "phone", write_vcard(phone, VcardVersion::V30, ignored));
        report_.conflicts.push_back(who(phone) +
                                    ": deleted on the server, changed on the phone; deleted (the "
                                    "phone's version is in " +
                                    file + ")");
    }
    // The contact, its link and its tombstone are removed in one transaction, so a failure leaves
    // all three as they were.
    const int ok = db_.transaction(Access::Write, "delete a contact", [&](sqlite3*) {
        if (store_.delete_item(oid) != 1) return -1;
        return state_.drop_link(oid) && state_.drop_tombstone(oid) ? 1 : -1;
    });
    if (ok != 1) {
        report_.failed.push_back(link.href + ": cannot delete the phone's contact");
        return;
    }
    links_.erase(href_key(link.href));
    link_keys_.erase(oid);
    changes_.erase(oid);
    ++report_.phone_deleted;
}

// Downloads the card and applies it as a server change, then reloads the link, which that may have
// changed; false only when the GET fails.
bool SyncRun::refetch(Link& link) {
    HttpResponse got;
    if (!session_.get(url_of(link.href), got)) return false;
    apply_server_card(link.href, got.etag, got.body);
    if (Link* now = link_of(link.oid)) link = *now;
    return true;
}

bool SyncRun::send_phone_delete(Link link) {
    HttpResponse answer;
    // A card whose upload was never confirmed is deleted without an etag.
    const std::string etag = link.confirmed ? link.etag : "";
    if (!session_.remove(url_of(link.href), etag, answer)) return false;
    if (answer.status == 412) {
        // Changed on the server since: the server's card comes back, unless the phone wins.
        if (options_.prefer == Prefer::Server) {
            HttpResponse got;
            if (!session_.get(url_of(link.href), got)) return false;
            ContactItem server;
            std::string refusal;
            if (card_item(got.body, options_.numbers, server, refusal)) {
                apply_to_linked(link, got.etag, got.body, server);
                return true;
            }
        }
        // When the phone wins, or the server's card cannot be read, the deletion is sent again
        // without an etag.
        if (!session_.remove(url_of(link.href), "", answer)) return false;
    }
    // 404 counts as done: the card is gone either way.
    if ((answer.status >= 200 && answer.status < 300) || answer.status == 404) {
        state_.drop_link(link.oid);
        state_.drop_tombstone(link.oid);
        links_.erase(href_key(link.href));
        link_keys_.erase(link.oid);
        ++report_.server_deleted;
    } else {
        report_.failed.push_back(link.href + ": the server refused the deletion (" +
                                 std::to_string(answer.status) + ")");
    }
    return true;
}

// Returns false only on a session failure; other outcomes are recorded in the report or the link.
bool SyncRun::send_edit(uint32_t oid, bool retry) {
    Link* found = link_of(oid);
    if (!found) return true;
    Link link = *found;
    const int64_t revision = state_.revision(oid);
    ContactItem phone;
    if (store_.load_item(oid, phone) != 1) return true;
    ContactItem base;
    std::string refusal;
    card_item(link.card, options_.numbers, base, refusal);
    // Nothing the card holds differs from the phone: only the revision is recorded, and nothing is
    // sent.
    if (same_fields(base, phone)) {
        link.revision = revision;
        state_.save_link(link);
        *found = link;
        return true;
    }
    // patch_card changes only the fields that differ from `base`; the fresh UID is used only when
    // the card text is empty.
    const std::string card = patch_card(link.card, base, phone, new_uid());
    HttpResponse answer;
    // Sent against the link's etag, so a 412 answer means the server's card changed since the last
    // sync.
    if (!session_.put(url_of(link.href), card, link.etag, answer)) return false;
    if (answer.status >= 200 && answer.status < 300) {
        link.etag = answer.etag;
        link.card = card;
        link.revision = revision;
        state_.save_link(link);
        *found = link;
        ++report_.server_changed;
        return true;
    }
    if (answer.status == 412 && retry) {
        // Changed on the server too: merged field by field, then sent once more.
        if (!refetch(link)) return false;
        Link* now = link_of(oid);
        // Revision 0 after the merge means the phone still holds values the server lacks. They are
        // sent with `retry` false, so a second 412 is reported as a failure.
        if (now && now->revision == 0) return send_edit(oid, false);
        return true;
    }
    if (answer.status == 404) {
        // Gone from the server meanwhile: sent again as a new card.
        state_.drop_link(oid);
        links_.erase(href_key(link.href));
        link_keys_.erase(oid);
        return send_new(oid);
    }
    report_.failed.push_back(who(phone) + ": the server did not take the change (" +
                             std::to_string(answer.status) + ")");
    return true;
}

bool SyncRun::send_new(uint32_t oid) {
    ContactItem phone;
    if (store_.load_item(oid, phone) != 1) return true;
    // A pending link means an earlier run stored this card's href, and maybe sent it.
    Link* pending = link_of(oid);
    Link link;
    if (pending) {
        link = *pending;
    } else {
        // Its name on the server is kept before it is sent: a sync stopped after the upload
        // finds the card again by it and never sends the contact twice.
        const std::string uid = new_uid();
        link.oid = oid;
        link.href = href_key(resolve_url(account_.book, uid + ".vcf"));
        link.confirmed = false;
        link.revision = state_.revision(oid);
        link.card = patch_card("", ContactItem{}, phone, uid);
        if (!state_.save_link(link)) {
            report_.failed.push_back(who(phone) + ": cannot write the device database");
            return true;
        }
        links_[href_key(link.href)] = link;
        link_keys_[oid] = href_key(link.href);
    }
    const int64_t revision = state_.revision(oid);
    if (revision > link.revision) {
        // Changed since the card was made: made again, with the same UID.
        std::string uid;
        // The UID is the href's last segment without ".vcf".
        const size_t slash = link.href.rfind('/');
        uid = link.href.substr(slash + 1);
        if (uid.ends_with(".vcf")) uid.resize(uid.size() - 4);
        link.card = patch_card("", ContactItem{}, phone, uid);
        link.revision = revision;
        state_.save_link(link);
    }
    HttpResponse answer;
    // Sent with no etag.
    if (!session_.put(url_of(link.href), link.card, "", answer)) return false;
    if (answer.status >= 200 && answer.status < 300) {
        link.confirmed = true;
        link.etag = answer.etag;
        state_.save_link(link);
        links_[href_key(link.href)] = link;
        ++report_.server_added;
        return true;
    }
    if (answer.status == 412) {
        // An earlier, stopped sync sent it already.
        link.confirmed = true;
        links_[href_key(link.href)] = link;
        // refetch merges the server's card into the contact as a linked card.
        if (!refetch(link)) return false;
        Link* now = link_of(oid);
        if (now && now->revision == 0) return send_edit(oid, false);
        return true;
    }
    report_.failed.push_back(who(phone) + ": the server did not take the new contact (" +
                             std::to_string(answer.status) + ")");
    return true;
}

int SyncRun::run() {
    if (!state_.open() || !reload()) return 2;
    std::map<std::string, Listed> listed;
    bool full = false;
    std::string token;
    if (!list(listed, full, token)) return 2;
    // The first sync of an account writes a backup before anything changes.
    if (!account_.synced && !backup("before the first sync")) return 2;

    std::vector<std::string> to_fetch;
    std::vector<Link> server_gone;
    for (const auto& [key, entry] : listed) {
        auto link = links_.find(key);
        if (entry.gone) {
            if (link != links_.end() && link->second.confirmed) server_gone.push_back(link->second);
            continue;
        }
        // A card is fetched when it has no link, its upload was never confirmed, or its etag
        // changed.
        if (link == links_.end() || !link->second.confirmed || link->second.etag != entry.etag)
            to_fetch.push_back(entry.href);
    }
    // In a full listing, a confirmed link missing from the listing is a card the server deleted.
    if (full) {
        bool empty = true;
        for (const auto& [key, entry] : listed) empty = empty && entry.gone;
        for (const auto& [key, link] : links_) {
            if (listed.count(key) || !link.confirmed) continue;
            // An address book with no cards never empties the phone: its contacts go up again.
            if (empty) {
                state_.drop_link(link.oid);
                continue;
            }
            server_gone.push_back(link);
        }
        // The dropped links are read back, so those contacts count as unlinked and are sent as new
        // below.
        if (empty && !reload()) return 2;
    }
    int deletes = 0;
    for (const Link& link : server_gone) deletes += contact_exists(link.oid) ? 1 : 0;
    // For example, 11 contacts to delete force a backup first; 10 do not.
    if (deletes > kDeletesBeforeBackup && !backup("before deleting contacts")) return 2;

    if (!fetch(to_fetch)) return 2;
    for (const Link& link : server_gone) apply_server_delete(link);

    // The phone's side: deletions, changes, new contacts.
    std::vector<Link> deleted;
    std::vector<uint32_t> edited, added;
    // Tombstones with a link become deletions; contacts without a confirmed link become new cards;
    // others whose revision passed the link's become edits.
    for (const auto& [oid, change] : changes_) {
        Link* link = link_of(oid);
        if (change.deleted) {
            if (link) deleted.push_back(*link);
        } else if (!link || !link->confirmed) {
            added.push_back(oid);
        } else if (change.revision > link->revision) {
            edited.push_back(oid);
        }
    }
    const int total = static_cast<int>(deleted.size() + edited.size() + added.size());
    int done = 0;
    auto step = [&] {
        if (options_.progress) options_.progress("changes sent", ++done, total);
    };
    for (const Link& link : deleted) {
        // Records the session's error and returns 2; what was already sent stays sent.
        if (!send_phone_delete(link)) return stop_with_session(), 2;
        step();
    }
    for (uint32_t oid : edited) {
        if (!send_edit(oid, true)) return stop_with_session(), 2;
        step();
    }
    for (uint32_t oid : added) {
        if (!send_new(oid)) return stop_with_session(), 2;
        step();
    }
    state_.drop_unlinked_tombstones();
    // The token is saved only after all changes were sent; a run that stops earlier keeps the old
    // token and lists those changes again next time.
    if (!state_.set_progress(token, "")) {
        stop("cannot write the device database");
        return 2;
    }
    return report_.exit_code();
}

}  // namespace

// 2 when the sync stopped, 1 when any card was refused or failed, else 0.
int SyncReport::exit_code() const {
    if (!error.empty()) return 2;
    return refused.empty() && failed.empty() ? 0 : 1;
}

namespace {

// What the status line says of a failed or partial sync; "" when it went through.
std::string status_error(const SyncReport& report, Fault fault) {
    // A password or network fault replaces any other text in the status line.
    if (fault == Fault::Password) return "wrong password";
    if (fault == Fault::Network) return "no answer from the server";
    if (!report.error.empty()) return report.error;
    if (!report.refused.empty() || !report.failed.empty())
        return "not everything went through (kelvaro-device sync tells what)";
    return "";
}

int sync_once(DeviceDatabase& db, SqliteContactStore& store, const SyncOptions& options,
              SyncReport& report, Fault& fault) {
    SyncState state(db);
    if (!state.open()) {
        report.error = "cannot open the device database";
        return 2;
    }
    std::optional<Account> account = state.account();
    if (!account) {
        report.error = "no account; add one with kelvaro-device account add";
        return 2;
    }
    PasswordPlace place;
    std::string password, error;
    if (!place_from_name(account->password_place, place) ||
        !load_password(options.device_folder, account->url, account->user, place, password,
                       error)) {
        report.error = error.empty() ? "the account's password is missing" : error;
        return 2;
    }
    // The run runs to its end before the session's fault is read for the status line.
    SyncRun run(db, store, options, report, *account, password);
    const int code = run.run();
    fault = run.fault();
    return code;
}

}  // namespace

int run_sync(DeviceDatabase& db, SqliteContactStore& store, const SyncOptions& options,
             SyncReport& report) {
    // The report starts empty, even when the lock is busy.
    report = SyncReport{};
    SyncLock lock(options.device_folder);
    if (!lock.held()) {
        report.busy = true;
        report.error = "a sync is running";
        return 2;
    }
    Fault fault = Fault::None;
    const int code = sync_once(db, store, options, report, fault);
    // Every run that got the lock records its time, with status_error's text and the last conflict
    // file, whether it succeeded or not.
    write_last_sync(db, static_cast<int64_t>(std::time(nullptr)), status_error(report, fault),
                    report.kept_conflict);
    return code;
}

}  // namespace kelvaro::device::sync
