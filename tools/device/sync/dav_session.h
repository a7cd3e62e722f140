#pragma once

#include <string>
#include <vector>

#include "sync/dav_xml.h"
#include "sync/http_client.h"

namespace kelvaro::device::sync {

// Why a request gave no usable answer.
enum class Fault { None, Password, Network, Server };

// The WebDAV and CardDAV requests of discovery and sync on one connection, with the answer's
// faults made into messages for the user.
class DavSession {
public:
    DavSession(std::string user, std::string password, bool insecure)
        : client_(std::move(user), std::move(password), insecure) {}

    // PROPFIND; redirects the password may follow are followed (discovery only: `url` becomes
    // where the answer came from).
    bool propfind(std::string& url, int depth, PropSet props, Multistatus& out);
    // sync-collection REPORT. `rejected` is set when the server refused the token (expired or
    // unknown) or does not offer the report.
    bool sync_report(const std::string& book, const std::string& token, Multistatus& out,
                     bool& rejected);
    bool multiget(const std::string& book, const std::vector<std::string>& hrefs, Multistatus& out);
    bool get(const std::string& url, HttpResponse& out);
    // PUT of a card: with If-Match on `etag`, or If-None-Match: * for a new card (etag "").
    // The status is in `out`; false only when there was no answer.
    bool put(const std::string& url, const std::string& card, const std::string& etag,
             HttpResponse& out);
    bool remove(const std::string& url, const std::string& etag, HttpResponse& out);

    Fault fault() const { return fault_; }
    const std::string& error() const { return error_; }

private:
    bool exchange(const HttpRequest& request, HttpResponse& response);
    // A status that is no answer to work with becomes the fault and its message.
    bool check(const HttpResponse& response, const std::string& what);

    HttpClient client_;
    Fault fault_ = Fault::None;
    std::string error_;
};

}  // namespace kelvaro::device::sync
