/*
 * Sends each WebDAV and CardDAV request through one HttpClient and turns every failure into a
 * Fault plus a message in error_, which callers read after a false return. A request first goes
 * through exchange, where no answer means Network. Statuses outside 2xx then go through check,
 * where 401 means Password and anything else means Server. Bodies that are parsed as a multistatus
 * give Server when parsing fails. put and remove hand statuses other than 401 back in `out` for
 * the caller to judge. fault_ and error_ hold the last failure, and nothing here clears them.
 */
#include "sync/dav_session.h"

namespace kelvaro::device::sync {

namespace {
constexpr const char* kXml = "Content-Type: application/xml; charset=utf-8";
// Counted from 0, five redirects are followed, and a sixth 3xx answer ends propfind with a Server
// fault.
constexpr int kMostRedirects = 5;
}  // namespace

bool DavSession::exchange(const HttpRequest& request, HttpResponse& response) {
    std::string error;
    if (client_.send(request, response, error)) return true;
    fault_ = Fault::Network;
    error_ = "no answer from the server: " + error;
    return false;
}

bool DavSession::check(const HttpResponse& response, const std::string& what) {
    if (response.status >= 200 && response.status < 300) return true;
    if (response.status == 401) {
        fault_ = Fault::Password;
        error_ = "the server refused the user name or password (401)";
    } else {
        fault_ = Fault::Server;
        error_ = what + ": the server answered " + std::to_string(response.status);
    }
    return false;
}

bool DavSession::propfind(std::string& url, int depth, PropSet props, Multistatus& out) {
    HttpRequest request{
        "PROPFIND", url, propfind_body(props), {kXml, "Depth: " + std::to_string(depth)}};
    HttpResponse response;
    for (int redirects = 0;; ++redirects) {
        if (!exchange(request, response)) return false;
        // A 3xx answer without a Location also leaves the loop, and check then fails it as a
        // Server fault because it is not 2xx.
        if (response.status < 300 || response.status >= 400 || response.location.empty()) break;
        const std::string to = resolve_url(request.url, response.location);
        // At the limit the short-circuit skips redirect_allowed, so the message is set on the next
        // line; otherwise error_ is handed to redirect_allowed for its reason.
        if (redirects == kMostRedirects || !redirect_allowed(request.url, to, error_)) {
            if (redirects == kMostRedirects) error_ = "the server redirected too often";
            fault_ = Fault::Server;
            return false;
        }
        request.url = to;
    }
    if (!check(response, "looking at " + request.url)) return false;
    // The final location is written back only after a 2xx answer, so a failed discovery leaves the
    // caller's url unchanged.
    url = request.url;
    if (!parse_multistatus(response.body, request.url, out, error_)) {
        fault_ = Fault::Server;
        return false;
    }
    return true;
}

bool DavSession::sync_report(const std::string& book, const std::string& token, Multistatus& out,
                             bool& rejected) {
    rejected = false;
    HttpRequest request{"REPORT", book, sync_collection_body(token), {kXml, "Depth: 0"}};
    HttpResponse response;
    if (!exchange(request, response)) return false;
    // An expired or unknown token is refused with 403 (valid-sync-token) or 409 and similar;
    // a server without the report refuses it too. Either way a full comparison follows. Some
    // servers fail with 500 on a token they never gave (Xandikos, after the address book was
    // made again): with a token, that is taken for a refusal too, and a server that is really
    // failing fails the full comparison after it.
    const bool refused = response.status >= 400 && response.status < 500;
    // 401 is kept out so that check reports it as a Password fault rather than falling back to a
    // full comparison. For example, a 500 with token "abc" sets rejected, while a 500 with an
    // empty token goes on to check as a Server fault. A rejection returns false without setting
    // fault_.
    if (response.status != 401 && (refused || (!token.empty() && response.status >= 500))) {
        rejected = true;
        return false;
    }
    if (!check(response, "asking for the changes")) return false;
    if (!parse_multistatus(response.body, book, out, error_)) {
        fault_ = Fault::Server;
        return false;
    }
    return true;
}

bool DavSession::multiget(const std::string& book, const std::vector<std::string>& hrefs,
                          Multistatus& out) {
    HttpRequest request{"REPORT", book, multiget_body(hrefs), {kXml, "Depth: 1"}};
    HttpResponse response;
    if (!exchange(request, response) || !check(response, "fetching cards")) return false;
    if (!parse_multistatus(response.body, book, out, error_)) {
        fault_ = Fault::Server;
        return false;
    }
    return true;
}

bool DavSession::get(const std::string& url, HttpResponse& out) {
    return exchange({"GET", url, "", {"Accept: text/vcard"}}, out) && check(out, "fetching a card");
}

bool DavSession::put(const std::string& url, const std::string& card, const std::string& etag,
                     HttpResponse& out) {
    HttpRequest request{"PUT", url, card, {"Content-Type: text/vcard; charset=utf-8"}};
    // If-None-Match: * makes the PUT fail if a card already exists at url; If-Match makes it fail
    // if the card changed since `etag`.
    request.headers.push_back(etag.empty() ? "If-None-Match: *" : "If-Match: " + etag);
    if (!exchange(request, out)) return false;
    // check is called here only to record the Password fault; a 412 or 5xx still returns true with
    // the status in `out`.
    if (out.status == 401) return check(out, "");
    return true;
}

bool DavSession::remove(const std::string& url, const std::string& etag, HttpResponse& out) {
    HttpRequest request{"DELETE", url, "", {}};
    // With no etag the DELETE is unconditional.
    if (!etag.empty()) request.headers.push_back("If-Match: " + etag);
    if (!exchange(request, out)) return false;
    if (out.status == 401) return check(out, "");
    return true;
}

}  // namespace kelvaro::device::sync
