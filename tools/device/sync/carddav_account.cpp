/*
 * Adds, lists and removes the one sync account kept in the device database. add_account checks the
 * URL, discovers the user's address books over DAV with the given password and picks one. It then
 * stores the password, and writes the sync interval, a cleared last-sync record and the account.
 * If any of those database writes fails, the stored password is forgotten again. Each function
 * opens its own SyncState on the database before it reads the account, and remove_account drops
 * the account before forgetting the password at the place the account recorded.
 */
#include "sync/carddav_account.h"

#include <optional>

#include "sync/carddav_discovery.h"
#include "sync/password_store.h"
#include "sync/sync_state.h"

namespace kelvaro::device::sync {

int add_account(DeviceDatabase& db, const std::string& device_folder, const NewAccount& request,
                std::vector<std::string>& notes, std::string& error) {
    SyncState state(db);
    if (!state.open()) {
        error = "cannot open the device database";
        return 2;
    }
    // Only one account may exist; a second add is refused with code 2 rather than replacing the
    // first.
    if (std::optional<Account> existing = state.account()) {
        error = "there is an account already (" + existing->name +
                "); remove it first with kelvaro-device account remove";
        return 2;
    }
    // url_allowed fills `error` itself when it refuses the URL.
    if (!url_allowed(request.url, request.insecure, error)) return 2;
    if (request.insecure && request.url.starts_with("http:"))
        notes.push_back(
            "--insecure: the password and the contacts travel unencrypted over plain http, "
            "readable by anyone on the way");

    // The session carries the user's credentials for every discovery request that follows.
    DavSession session(request.user, request.password, request.insecure);
    std::vector<AddressBook> books;
    if (!discover_books(session, request.url, books)) {
        error = session.error();
        // A rejected password returns 2, like the other local problems; any other session fault
        // returns 1 as a server fault.
        return session.fault() == Fault::Password ? 2 : 1;
    }
    const AddressBook* chosen = nullptr;
    if (!request.book.empty()) {
        // The requested book is resolved against the account URL and compared by href_key, with or
        // without a trailing slash, since discovered book URLs always end in one; if several
        // match, the last one wins.
        const std::string wanted = href_key(resolve_url(request.url, request.book));
        for (const AddressBook& b : books)
            if (href_key(b.url) == wanted || href_key(b.url) == wanted + "/") chosen = &b;
        if (!chosen) {
            error = "no address book " + request.book + " on the server";
            for (const AddressBook& b : books) error += "\n  " + href_key(b.url);
            return 1;
        }
    } else if (books.size() == 1) {
        chosen = &books[0];
    } else if (books.empty()) {
        error = "the server has no address book for " + request.user;
        return 1;
    } else {
        error = "the server has several address books; choose one with --book:";
        for (const AddressBook& b : books)
            error += "\n  " + href_key(b.url) + (b.name.empty() ? "" : "  (" + b.name + ")");
        return 1;
    }

    // store_password sets `place` to where the password ended up: the Secret Service or the
    // password file.
    PasswordPlace place;
    if (!store_password(device_folder, request.url, request.user, request.password, place, error))
        return 2;
    Account account;
    account.url = request.url;
    account.user = request.user;
    // An empty name falls back to the user name.
    account.name = request.name.empty() ? request.user : request.name;
    account.book = chosen->url;
    account.insecure = request.insecure;
    account.password_place = place_name(place);
    // The schedule starts anew: no last sync, nothing from an account removed before.
    if (!write_sync_interval(db, request.interval_seconds) || !write_last_sync(db, 0, "", "") ||
        !state.save_account(account)) {
        // Undoes store_password, so a failed add leaves no password behind for an account that was
        // never saved.
        forget_password(device_folder, request.url, request.user, place);
        error = "cannot write the device database";
        return 2;
    }
    notes.push_back("address book: " + chosen->url);
    if (place == PasswordPlace::File)
        notes.push_back("no Secret Service answered: the password is stored unencrypted in " +
                        password_file(device_folder) + " (readable by you only)");
    else
        notes.push_back("the password is kept by the Secret Service");
    return 0;
}

bool list_accounts(DeviceDatabase& db, std::vector<std::string>& lines) {
    // Cleared first, so true with no lines means there is no account.
    lines.clear();
    SyncState state(db);
    if (!state.open()) return false;
    if (std::optional<Account> a = state.account())
        lines.push_back(a->name + "\t" + a->user + "\t" + a->url + "\t" + a->book);
    return true;
}

bool remove_account(DeviceDatabase& db, const std::string& device_folder, std::string& error) {
    SyncState state(db);
    if (!state.open()) {
        error = "cannot open the device database";
        return false;
    }
    std::optional<Account> account = state.account();
    if (!account) {
        error = "there is no account";
        return false;
    }
    // The account is removed before the password, so a failed write leaves both in place.
    if (!state.remove_account()) {
        error = "cannot write the device database";
        return false;
    }
    PasswordPlace place;
    // An unknown place name leaves the password where it is, and the removal still reports
    // success.
    if (place_from_name(account->password_place, place))
        forget_password(device_folder, account->url, account->user, place);
    return true;
}

}  // namespace kelvaro::device::sync
