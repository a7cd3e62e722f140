#pragma once

#include <string>
#include <vector>

namespace kelvaro::device::sync {

struct HttpRequest {
    std::string method;
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
};

struct HttpResponse {
    long status = 0;
    std::string body;
    std::string etag;      // the ETag header, as sent
    std::string location;  // the Location header, as sent
};

// Which URLs may carry the account's password: HTTPS (certificates verified), or plain HTTP to
// a loopback address, or plain HTTP anywhere when the user said --insecure. URLs with a user or
// password in them are refused: those belong in the account, not in a URL that is stored and
// shown. False with the reason.
bool url_allowed(const std::string& url, bool insecure, std::string& why);

// `href` (absolute, or a path, or relative) resolved against `base`; "" when it cannot be.
std::string resolve_url(const std::string& base, const std::string& href);

// The path of a URL or href, percent-decoded, for comparing the names a server gives.
std::string href_key(const std::string& href);

// Whether a redirect from `from` to `to` may be followed with the password: same scheme, host
// and port, or the same host moving from HTTP to HTTPS. False with the reason.
bool redirect_allowed(const std::string& from, const std::string& to, std::string& why);

// WebDAV requests over libcurl with the account's user and password (HTTP basic). Redirects are
// never followed here; the caller decides with redirect_allowed.
class HttpClient {
public:
    HttpClient(std::string user, std::string password, bool insecure);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // False with the reason when there was no answer (no connection, refused URL, timeout).
    // The reason never holds the password.
    bool send(const HttpRequest& request, HttpResponse& response, std::string& error);

private:
    void* curl_;
    std::string user_;
    std::string password_;
    bool insecure_;
};

}  // namespace kelvaro::device::sync
