/*
 * Finds the CardDAV address books reachable from a user-given URL by a chain of PROPFIND requests
 * on one DavSession. The URL is asked first at depth 0. Unless it is an address book itself, the
 * principal comes from its answer or from /.well-known/carddav, then the principal's home sets,
 * and finally each home at depth 1. add_books merges every answer into one list without
 * duplicates.
 */
#include "sync/carddav_discovery.h"

#include <set>

namespace kelvaro::device::sync {

namespace {

// Keys already in `books` seed `known`, so a book seen under two homes is listed once; hrefs that
// do not resolve are skipped, and each kept URL gets a trailing slash.
void add_books(const std::string& base, const Multistatus& found, std::vector<AddressBook>& books) {
    std::set<std::string> known;
    for (const AddressBook& b : books) known.insert(href_key(b.url));
    for (const DavResource& r : found.resources) {
        if (!r.addressbook) continue;
        std::string url = resolve_url(base, r.href);
        if (url.empty() || !known.insert(href_key(url)).second) continue;
        if (!url.ends_with('/')) url += '/';
        books.push_back({url, r.display_name});
    }
}

}  // namespace

bool discover_books(DavSession& session, const std::string& url, std::vector<AddressBook>& books) {
    books.clear();
    std::string start = url;
    Multistatus here;
    if (!session.propfind(start, 0, PropSet::Discovery, here)) return false;
    for (const DavResource& r : here.resources) {
        if (r.addressbook) {
            // When the start itself is an address book, only this depth-0 answer is used and no
            // home set is asked.
            add_books(start, here, books);
            return true;
        }
    }
    std::string principal;
    std::vector<std::string> homes;
    for (const DavResource& r : here.resources) {
        if (!r.principal.empty()) principal = resolve_url(start, r.principal);
        for (const std::string& h : r.homes) homes.push_back(resolve_url(start, h));
    }
    // The well-known probe runs only when the first answer named neither a principal nor a home,
    // and its failure is ignored.
    if (principal.empty() && homes.empty()) {
        std::string well_known = resolve_url(start, "/.well-known/carddav");
        Multistatus found;
        if (session.propfind(well_known, 0, PropSet::Discovery, found))
            for (const DavResource& r : found.resources)
                if (!r.principal.empty()) principal = resolve_url(well_known, r.principal);
    }
    if (homes.empty() && !principal.empty()) {
        Multistatus found;
        // A failing principal lookup ends discovery with false, unlike the well-known probe.
        if (!session.propfind(principal, 0, PropSet::Discovery, found)) return false;
        for (const DavResource& r : found.resources)
            for (const std::string& h : r.homes) homes.push_back(resolve_url(principal, h));
    }
    // Without a home set, the address books may be right below the given URL.
    if (homes.empty()) homes.push_back(start);
    // One failing home makes the whole search return false, though books added from earlier homes
    // stay in `books`.
    for (std::string home : homes) {
        Multistatus found;
        if (!session.propfind(home, 1, PropSet::Books, found)) return false;
        add_books(home, found, books);
    }
    return true;
}

}  // namespace kelvaro::device::sync
