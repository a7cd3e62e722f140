// The sync's WebDAV side that a well-behaved test server never shows: which URLs and redirects
// may carry the password, and multistatus answers as other servers write them.
#include <gtest/gtest.h>

#include "sync/dav_xml.h"
#include "sync/http_client.h"

namespace kelvaro::device::sync {
namespace {

TEST(SyncUrls, PasswordGoesOnlyWhereItIsSafe) {
    struct Case {
        const char* url;
        bool insecure;
        bool allowed;
    } cases[] = {
        {"https://dav.example.org/", false, true},
        {"http://127.0.0.1:5232/", false, true},
        {"http://127.1.2.3/", false, true},
        {"http://[::1]:8080/", false, true},
        {"http://localhost/", false, true},
        {"http://dav.example.org/", false, false},
        {"http://dav.example.org/", true, true},
        {"http://10.0.0.1/", false, false},
        {"https://user:secret@dav.example.org/", false, false},
        {"ftp://dav.example.org/", true, false},
        {"not a url", true, false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(url_allowed(c.url, c.insecure, why), c.allowed) << c.url;
        EXPECT_EQ(why.find("secret"), std::string::npos) << why;
    }
}

TEST(SyncUrls, RedirectsKeepThePasswordOnItsHost) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"https://a.example/.well-known/carddav", "https://a.example/dav/", true},
        {"http://a.example/", "https://a.example/dav/", true},
        {"https://a.example/", "http://a.example/dav/", false},
        {"https://a.example/", "https://b.example/dav/", false},
        {"http://127.0.0.1:5232/", "http://127.0.0.1:5233/", false},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(redirect_allowed(c.from, c.to, why), c.allowed) << c.from << " -> " << c.to;
    }
}

TEST(SyncUrls, HrefsCompareByTheirDecodedPath) {
    EXPECT_EQ(href_key("http://h:1/a%20b/c.vcf"), "/a b/c.vcf");
    EXPECT_EQ(href_key("/a%20b/c.vcf"), href_key("/a b/c.vcf"));
    EXPECT_EQ(resolve_url("http://h:1/book/", "x.vcf"), "http://h:1/book/x.vcf");
    EXPECT_EQ(resolve_url("http://h:1/book/", "/other/"), "http://h:1/other/");
}

TEST(SyncXml, MultistatusWithPrefixesTruncationAndGoneMembers) {
    const std::string body =
        "<?xml version='1.0'?><D:multistatus xmlns:D='DAV:' xmlns:X='urn:other'>"
        "<D:sync-token>tok-2</D:sync-token>"
        "<D:response><D:href>/book/a.vcf</D:href><D:propstat><D:prop><D:getetag>\"1\""
        "</D:getetag></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>"
        "<D:response><D:href>/book/b.vcf</D:href><D:status>HTTP/1.1 404 Not Found</D:status>"
        "</D:response>"
        "<D:response><D:href>/book/</D:href><D:status>HTTP/1.1 507 Insufficient Storage"
        "</D:status></D:response>"
        "<D:response><D:href>/book/c.vcf</D:href><D:propstat><D:prop><X:getetag>\"x\""
        "</X:getetag></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>"
        "<D:propstat><D:prop><D:getetag/></D:prop><D:status>HTTP/1.1 404 Not Found"
        "</D:status></D:propstat></D:response></D:multistatus>";
    Multistatus out;
    std::string error;
    ASSERT_TRUE(parse_multistatus(body, "http://h/book/", out, error)) << error;
    EXPECT_TRUE(out.truncated);
    EXPECT_EQ(out.sync_token, "tok-2");
    ASSERT_EQ(out.resources.size(), 3u);
    EXPECT_EQ(out.resources[0].etag, "\"1\"");
    EXPECT_EQ(out.resources[1].status, 404);
    // Another namespace's element of the same name is not the etag.
    EXPECT_EQ(out.resources[2].etag, "");
}

TEST(SyncXml, RefusesWhatIsNotAMultistatus) {
    Multistatus out;
    std::string error;
    for (const char* body :
         {"", "<html>no</html>", "<multistatus>no namespace</multistatus>",
          "<?xml version='1.0'?><!DOCTYPE m [<!ENTITY e SYSTEM 'file:///etc/passwd'>]>"
          "<m:multistatus xmlns:m='DAV:'><m:response><m:href>&e;</m:href></m:response>"
          "</m:multistatus>"}) {
        if (parse_multistatus(body, "/", out, error)) {
            // An external entity is never read.
            for (const DavResource& r : out.resources) EXPECT_EQ(r.href.find("root"), std::string::npos);
        }
    }
    EXPECT_FALSE(parse_multistatus("<html/>", "/", out, error));
}

TEST(SyncXml, RequestsAreWellFormedWithTheTextEscaped) {
    const std::string body = multiget_body({"/book/a&b<c>.vcf"});
    EXPECT_NE(body.find("a&amp;b&lt;c&gt;.vcf"), std::string::npos) << body;
    EXPECT_NE(sync_collection_body("t\"1").find("sync-token"), std::string::npos);
}

}  // namespace
}  // namespace kelvaro::device::sync
