#pragma once

#include <string>
#include <vector>

namespace kelvaro::device::sync {

// One <response> of a WebDAV multistatus, with the properties this client asks for.
struct DavResource {
    std::string href;
    int status = 0;  // the response's own status (404 for a member a sync report says is gone)
    std::string etag;
    std::string address_data;  // the card, from addressbook-multiget
    bool addressbook = false;
    std::string display_name;
    std::string principal;        // current-user-principal's href
    std::vector<std::string> homes;  // addressbook-home-set's hrefs
    std::string ctag;
    bool sync_reports = false;  // supported-report-set names sync-collection
};

struct Multistatus {
    std::vector<DavResource> resources;
    std::string sync_token;
    // A response for the requested collection itself with 507: the server sent only part of
    // the report; the sync token continues it.
    bool truncated = false;
};

// The bodies of the requests, built with libxml2.
enum class PropSet { Discovery, Books, Etags };
std::string propfind_body(PropSet props);
std::string sync_collection_body(const std::string& token);
std::string multiget_body(const std::vector<std::string>& hrefs);

// Reads a multistatus body; false with the reason for anything else. `request_href` tells a
// 507 for the collection (truncation) from one for a member.
bool parse_multistatus(const std::string& body, const std::string& request_href, Multistatus& out,
                       std::string& error);

}  // namespace kelvaro::device::sync
