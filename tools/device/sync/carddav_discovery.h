#pragma once

#include <string>
#include <vector>

#include "sync/dav_session.h"

namespace kelvaro::device::sync {

struct AddressBook {
    std::string url;
    std::string name;
};

// The user's address books, found as CardDAV clients find them: the URL itself when it is an
// address book, else its current-user-principal (from the URL or /.well-known/carddav), the
// principal's addressbook-home-set and the address books in it. False with the session's fault
// when the server cannot be asked.
bool discover_books(DavSession& session, const std::string& url, std::vector<AddressBook>& books);

}  // namespace kelvaro::device::sync
