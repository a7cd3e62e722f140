// WebDAV and CardDAV XML, built and read with libxml2 (namespaces compared by URI, never by
// prefix; no DTDs, external entities or network access while parsing).
#include "sync/dav_xml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

#include "sync/http_client.h"

namespace kelvaro::device::sync {

namespace {

// Element namespaces are compared against these URIs with strcmp on node->ns->href, so the
// prefixes a server picks do not matter.
constexpr const char* kDav = "DAV:";
constexpr const char* kCardDav = "urn:ietf:params:xml:ns:carddav";
constexpr const char* kCalServer = "http://calendarserver.org/ns/";

const xmlChar* x(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}

// Doc frees the whole tree, including every node built through Request.
struct DocDeleter {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using Doc = std::unique_ptr<xmlDoc, DocDeleter>;

// A request document with DAV: as "d", CardDAV as "c" and the calendar server's as "cs".
class Request {
public:
    // All three namespaces are declared on the root first, so any child can point at them; the
    // root takes its own namespace only after those declarations exist.
    Request(const char* root_ns, const char* root_name) : doc_(xmlNewDoc(x("1.0"))) {
        root_ = xmlNewDocNode(doc_.get(), nullptr, x(root_name), nullptr);
        xmlDocSetRootElement(doc_.get(), root_);
        dav_ = xmlNewNs(root_, x(kDav), x("d"));
        card_ = xmlNewNs(root_, x(kCardDav), x("c"));
        cs_ = xmlNewNs(root_, x(kCalServer), x("cs"));
        xmlSetNs(root_, ns(root_ns));
    }
    xmlNode* root() const { return root_; }
    // Any URI other than CardDAV or the calendar server's falls back to DAV:, so ns("DAV:") and an
    // unknown URI both give "d".
    xmlNs* ns(const char* uri) const {
        if (!std::strcmp(uri, kCardDav)) return card_;
        if (!std::strcmp(uri, kCalServer)) return cs_;
        return dav_;
    }
    // xmlNewTextChild escapes the text, and a null text gives an empty element such as
    // <d:getetag/>.
    xmlNode* add(xmlNode* parent, const char* uri, const char* name, const std::string* text = nullptr) {
        return xmlNewTextChild(parent, ns(uri), x(name), text ? x(text->c_str()) : nullptr);
    }
    std::string text() const {
        xmlChar* out = nullptr;
        int size = 0;
        // The output carries an XML declaration with UTF-8 encoding, and `size` bytes are copied
        // before libxml2's buffer is freed.
        xmlDocDumpMemoryEnc(doc_.get(), &out, &size, "UTF-8");
        std::string s(reinterpret_cast<const char*>(out), size);
        xmlFree(out);
        return s;
    }

private:
    Doc doc_;
    xmlNode* root_;
    xmlNs* dav_;
    xmlNs* card_;
    xmlNs* cs_;
};

// Only element nodes that have a namespace match, by URI and local name; a null node gives false,
// which lets lookups pass through missing nodes.
bool is(const xmlNode* node, const char* uri, const char* name) {
    return node && node->type == XML_ELEMENT_NODE && node->ns && node->ns->href &&
           !std::strcmp(reinterpret_cast<const char*>(node->ns->href), uri) &&
           !std::strcmp(reinterpret_cast<const char*>(node->name), name);
}

// Returns only the first matching direct child; a null parent gives null, so calls can nest
// without checks.
const xmlNode* child(const xmlNode* node, const char* uri, const char* name) {
    for (const xmlNode* c = node ? node->children : nullptr; c; c = c->next)
        if (is(c, uri, name)) return c;
    return nullptr;
}

// xmlNodeGetContent joins the text of all descendants; a null node or text gives "".
std::string content(const xmlNode* node) {
    if (!node) return {};
    xmlChar* text = xmlNodeGetContent(node);
    std::string s(text ? reinterpret_cast<const char*>(text) : "");
    xmlFree(text);
    return s;
}

std::string trimmed(std::string s) {
    while (!s.empty() && std::strchr(" \t\r\n", s.front())) s.erase(0, 1);
    while (!s.empty() && std::strchr(" \t\r\n", s.back())) s.pop_back();
    return s;
}

// "HTTP/1.1 404 Not Found" -> 404.
int status_code(const xmlNode* node) {
    const std::string text = trimmed(content(node));
    const size_t space = text.find(' ');
    // With no space the code is 0, and atoi also gives 0 when no number follows the space, so
    // "HTTP/1.1" alone gives 0.
    if (space == std::string::npos) return 0;
    return std::atoi(text.c_str() + space + 1);
}

void read_prop(const xmlNode* prop, DavResource& r) {
    // Properties not listed here are ignored, and a repeated property overwrites the earlier
    // value, except homes, which are appended.
    for (const xmlNode* p = prop->children; p; p = p->next) {
        if (is(p, kDav, "getetag")) {
            r.etag = trimmed(content(p));
        } else if (is(p, kCardDav, "address-data")) {
            r.address_data = content(p);
        } else if (is(p, kDav, "resourcetype")) {
            r.addressbook = child(p, kCardDav, "addressbook") != nullptr;
        } else if (is(p, kDav, "displayname")) {
            r.display_name = trimmed(content(p));
        } else if (is(p, kDav, "current-user-principal")) {
            r.principal = trimmed(content(child(p, kDav, "href")));
        } else if (is(p, kCardDav, "addressbook-home-set")) {
            for (const xmlNode* h = p->children; h; h = h->next)
                if (is(h, kDav, "href")) r.homes.push_back(trimmed(content(h)));
        } else if (is(p, kCalServer, "getctag")) {
            r.ctag = trimmed(content(p));
        } else if (is(p, kDav, "supported-report-set")) {
            // Each child of supported-report-set is searched for d:report/d:sync-collection, and
            // any one match sets sync_reports.
            for (const xmlNode* s = p->children; s; s = s->next) {
                const xmlNode* report = child(child(s, kDav, "report"), kDav, "sync-collection");
                if (report) r.sync_reports = true;
            }
        }
    }
}

}  // namespace

std::string propfind_body(PropSet props) {
    Request doc(kDav, "propfind");
    xmlNode* prop = doc.add(doc.root(), kDav, "prop");
    // resourcetype is asked for in every set, so the parser can always tell address books from
    // other resources.
    doc.add(prop, kDav, "resourcetype");
    switch (props) {
        case PropSet::Discovery:
            doc.add(prop, kDav, "current-user-principal");
            doc.add(prop, kCardDav, "addressbook-home-set");
            break;
        case PropSet::Books:
            doc.add(prop, kDav, "displayname");
            doc.add(prop, kCalServer, "getctag");
            doc.add(prop, kDav, "supported-report-set");
            break;
        case PropSet::Etags:
            doc.add(prop, kDav, "getetag");
            doc.add(prop, kCalServer, "getctag");
            break;
    }
    return doc.text();
}

std::string sync_collection_body(const std::string& token) {
    Request doc(kDav, "sync-collection");
    doc.add(doc.root(), kDav, "sync-token", &token);
    const std::string level = "1";
    // Level 1 asks only for the book's direct members. Only getetag is requested, so changed cards
    // are fetched afterwards with multiget. An empty token gives an empty sync-token element.
    doc.add(doc.root(), kDav, "sync-level", &level);
    xmlNode* prop = doc.add(doc.root(), kDav, "prop");
    doc.add(prop, kDav, "getetag");
    return doc.text();
}

std::string multiget_body(const std::vector<std::string>& hrefs) {
    Request doc(kCardDav, "addressbook-multiget");
    xmlNode* prop = doc.add(doc.root(), kDav, "prop");
    doc.add(prop, kDav, "getetag");
    doc.add(prop, kCardDav, "address-data");
    // Each href becomes its own d:href after the prop, in the order given.
    for (const std::string& h : hrefs) doc.add(doc.root(), kDav, "href", &h);
    return doc.text();
}

bool parse_multistatus(const std::string& body, const std::string& request_href, Multistatus& out,
                       std::string& error) {
    // out is reset first, so a failed parse leaves it empty. NONET keeps the parser off the
    // network, NOERROR and NOWARNING silence libxml2's output, and HUGE lifts its size limits for
    // large address books.
    out = Multistatus{};
    Doc doc(xmlReadMemory(body.data(), static_cast<int>(body.size()), "multistatus.xml", nullptr,
                          XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING |
                              XML_PARSE_HUGE));
    // A body that is not well-formed gives a null doc and fails like a wrong root element.
    const xmlNode* root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    if (!is(root, kDav, "multistatus")) {
        error = "the server's answer is not a WebDAV multistatus";
        return false;
    }
    // Both hrefs go through href_key before they are compared, so the collection's own response
    // can be recognised.
    const std::string request_key = href_key(request_href);
    for (const xmlNode* node = root->children; node; node = node->next) {
        if (is(node, kDav, "sync-token")) {
            out.sync_token = trimmed(content(node));
            continue;
        }
        if (!is(node, kDav, "response")) continue;
        DavResource r;
        r.href = trimmed(content(child(node, kDav, "href")));
        // Without its own status element a response keeps status 0.
        if (const xmlNode* status = child(node, kDav, "status")) r.status = status_code(status);
        for (const xmlNode* ps = node->children; ps; ps = ps->next) {
            if (!is(ps, kDav, "propstat")) continue;
            const int code = status_code(child(ps, kDav, "status"));
            // Only 2xx propstats are read, so properties the server answers with 404 keep their
            // defaults.
            if (code >= 200 && code < 300)
                if (const xmlNode* prop = child(ps, kDav, "prop")) read_prop(prop, r);
        }
        // A 507 on the requested collection only marks truncation and is not returned as a
        // resource; a 507 on a member is kept.
        if (r.status == 507 && href_key(r.href) == request_key) {
            out.truncated = true;
            continue;
        }
        out.resources.push_back(std::move(r));
    }
    return true;
}

}  // namespace kelvaro::device::sync
