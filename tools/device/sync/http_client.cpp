/*
 * Checks which URLs and redirects may carry the account's password, and sends single WebDAV
 * requests through one reused libcurl easy handle. url_allowed gates every send. redirect_allowed
 * is left to the caller, because send never follows a Location itself and only records that header
 * and the ETag in the HttpResponse. All the URL helpers go through libcurl's URL parser, so hosts,
 * schemes and ports are compared in the form that parser produces.
 */
#include "sync/http_client.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <cctype>
#include <memory>

namespace kelvaro::device::sync {

namespace {

// Lets a parsed CURLU handle be owned by std::unique_ptr, so every early return frees it.
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

// Gives an empty pointer when libcurl cannot allocate a handle or rejects the text as a URL, so
// callers test the pointer instead of a separate status.
Url parse(const std::string& text) {
    Url url(curl_url());
    if (!url || curl_url_set(url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return {};
    return url;
}

// Gives an empty string when the part is absent or cannot be read, so a URL without a user gives
// "" for that part; the libcurl-allocated copy is freed here.
std::string part(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, which, &value, flags) != CURLUE_OK) return {};
    std::string out(value ? value : "");
    curl_free(value);
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool loopback(std::string host) {
    host = lower(host);
    if (host == "localhost") return true;
    // Strips the brackets around an IPv6 literal such as [::1] so inet_pton can read it.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    // Other names are not looked up, even ones that would resolve to loopback, so they count as
    // remote.
    return false;
}

std::string port_of(CURLU* url) {
    return part(url, CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

size_t collect_body(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    // Reports every byte as taken; returning fewer would make libcurl abort the transfer.
    return size * count;
}

// Keeps the ETag and Location headers of the final response.
size_t collect_header(char* data, size_t size, size_t count, void* out) {
    auto* response = static_cast<HttpResponse*>(out);
    std::string line(data, size * count);
    // Lines without a colon, such as the status line and the blank line that ends the headers, are
    // skipped.
    const size_t colon = line.find(':');
    if (colon != std::string::npos) {
        const std::string name = lower(line.substr(0, colon));
        std::string value = line.substr(colon + 1);
        // Trims the space after the colon and the trailing CR LF, so the value is kept as the
        // server sent it.
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.front())))
            value.erase(0, 1);
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.pop_back();
        // A later header of the same name replaces an earlier one.
        if (name == "etag") response->etag = value;
        if (name == "location") response->location = value;
    }
    return size * count;
}

}  // namespace

bool url_allowed(const std::string& url, bool insecure, std::string& why) {
    Url parsed = parse(url);
    if (!parsed) {
        why = "not a URL: " + url;
        return false;
    }
    // Shown without its user part: what is after it may be a password.
    if (!part(parsed.get(), CURLUPART_USER).empty() ||
        !part(parsed.get(), CURLUPART_PASSWORD).empty()) {
        why = "the URL holds a user name or password; give the user with --user and the "
              "password with --password-stdin or --password-file";
        return false;
    }
    const std::string scheme = lower(part(parsed.get(), CURLUPART_SCHEME));
    if (scheme == "https") return true;
    if (scheme != "http") {
        why = "not an http or https URL: " + url;
        return false;
    }
    if (insecure || loopback(part(parsed.get(), CURLUPART_HOST))) return true;
    why = "plain http sends the password unencrypted; use https, or --insecure to accept that";
    return false;
}

std::string resolve_url(const std::string& base, const std::string& href) {
    Url url = parse(base);
    if (!url || curl_url_set(url.get(), CURLUPART_URL, href.c_str(), 0) != CURLUE_OK) return {};
    return part(url.get(), CURLUPART_URL);
}

std::string href_key(const std::string& href) {
    std::string path = href;
    if (Url url = parse(resolve_url("http://host/", href))) path = part(url.get(), CURLUPART_PATH);
    std::string out;
    for (size_t i = 0; i < path.size(); ++i) {
        // Only a % followed by two hex digits is decoded: "/a%20b.vcf" becomes "/a b.vcf", while
        // "%zz" stays as written.
        if (path[i] == '%' && i + 2 < path.size() && std::isxdigit(static_cast<unsigned char>(path[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(path[i + 2]))) {
            out += static_cast<char>(std::stoi(path.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += path[i];
        }
    }
    return out;
}

bool redirect_allowed(const std::string& from, const std::string& to, std::string& why) {
    Url a = parse(from), b = parse(to);
    if (!a || !b) {
        why = "the server redirected to something that is not a URL";
        return false;
    }
    const std::string scheme_a = lower(part(a.get(), CURLUPART_SCHEME));
    const std::string scheme_b = lower(part(b.get(), CURLUPART_SCHEME));
    // Hosts are compared case-insensitively, and a move to another host is refused whatever the
    // scheme.
    const bool same_host = lower(part(a.get(), CURLUPART_HOST)) == lower(part(b.get(), CURLUPART_HOST));
    if (!same_host) {
        why = "the server redirected to another host (" + part(b.get(), CURLUPART_HOST) +
              "); the password is not sent there";
        return false;
    }
    // Going from https down to http is refused. Going from http up to https on the same host
    // passes even when the port changes, because the port check below applies only when the scheme
    // stays the same.
    if (scheme_a == "https" && scheme_b != "https") {
        why = "the server redirected from https to plain http; the password is not sent there";
        return false;
    }
    if (scheme_a == scheme_b && port_of(a.get()) != port_of(b.get())) {
        why = "the server redirected to another port; the password is not sent there";
        return false;
    }
    return true;
}

// A null handle from curl_easy_init is kept here and reported by send.
HttpClient::HttpClient(std::string user, std::string password, bool insecure)
    : curl_(curl_easy_init()), user_(std::move(user)), password_(std::move(password)),
      insecure_(insecure) {}

HttpClient::~HttpClient() {
    curl_easy_cleanup(static_cast<CURL*>(curl_));
}

bool HttpClient::send(const HttpRequest& request, HttpResponse& response, std::string& error) {
    // Cleared first so a failed call leaves no status, body or headers from an earlier request.
    response = HttpResponse{};
    CURL* curl = static_cast<CURL*>(curl_);
    if (!curl) {
        error = "cannot start the HTTP library";
        return false;
    }
    if (!url_allowed(request.url, insecure_, error)) return false;
    // The handle is reused between calls; resetting drops every option the previous request set.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    // A server that stops answering ends the request instead of hanging the sync.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "kelvaro-device");
    // The method string is sent as written, which is how WebDAV methods such as PROPFIND and
    // REPORT go out.
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    if (request.method == "GET") {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "DELETE") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    } else {
        // Every method other than GET and DELETE sends request.body. libcurl keeps only the
        // pointer, so the body must stay unchanged until curl_easy_perform returns, which holds
        // because request outlives this call.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());
    // No "Expect: 100-continue" round trip before a body.
    headers = curl_slist_append(headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect_body);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collect_header);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode rc = curl_easy_perform(curl);
    curl_slist_free_all(headers);
    // Only transport failures return false; an HTTP error such as 404 or 412 returns true, with
    // its code in response.status.
    if (rc != CURLE_OK) {
        error = message[0] ? message : curl_easy_strerror(rc);
        return false;
    }
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    return true;
}

}  // namespace kelvaro::device::sync
