/*
 * Sends requests through the web layer of a headless world to an HTTP server on the loopback
 * interface and to files on disk, and checks what is delivered, when, and with which error. SetUp
 * writes the files and registers the routes before it starts the server. Tests then call GetNow,
 * which blocks, or Get, whose answer is delivered only while frames are stepped, mostly by Drive.
 * Route handlers run on server threads and share two atomic flags with the tests, which use them
 * to hold a slow answer back and let it go.
 */
#include "engine/net/WebRequests.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "engine/platform/PlatformLog.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/HeadlessWorld.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::WebError;
using engine::WebRequest;
using engine::WebResponse;

class WebRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(assets.path() / "StreamingAssets");
        fs::create_directories(outside.path());
        std::ofstream(assets.path() / "StreamingAssets" / "heralda-cache.json") << R"({"streamingAssets":{}})";
        std::ofstream(assets.path() / "StreamingAssets" / "with space.txt") << "spaced";
        std::ofstream(outside.path() / "secret.txt") << "secret";
        // The link lies inside the folder but its target does not, so comparing the path's text
        // alone would accept it; the check has to follow links.
        fs::create_symlink(outside.path() / "secret.txt", assets.path() / "StreamingAssets" / "link-out.txt");

        auto& routes = server.server();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Sandbox", "yes");
            res.set_content("hello", "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        // Holds the answer back until released, or for 500 × 10 ms = 5 s at most; slowEntered
        // tells a test that the request has reached the server.
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            slowEntered = true;
            for (int i = 0; i < 500 && !released; ++i) std::this_thread::sleep_for(10ms);
            res.set_content("late", "text/plain");
        });
        routes.Get("/after-300ms", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(300ms);
            res.set_content("late", "text/plain");
        });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(4096, 'x'), "application/octet-stream");
        });
        // Sent in chunks without a length, so a limit can only trip while counting: with 512-byte
        // chunks, a limit of 1000 is passed by the second one, at 1024 bytes. /big announces its
        // length in the headers instead.
        routes.Get("/big-unannounced", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream",
                                             [](std::size_t offset, httplib::DataSink& sink) {
                                                 if (offset >= 4096) {
                                                     sink.done();
                                                     return true;
                                                 }
                                                 const std::string chunk(512, 'y');
                                                 return sink.write(chunk.data(), chunk.size());
                                             });
        });
        routes.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        routes.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/hello");
        });
        routes.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file://" + (outside.path() / "secret.txt").string());
        });
        server.Start();
    }
    // Runs before the members are destroyed, so a handler still held in /slow leaves at its next
    // 10 ms check and does not hold up the server's end.
    void TearDown() override { released = true; }

    engine::WebRequests& net() { return engine::WebRequests::Of(host->world()); }

    /// Steps frames until the request has been delivered (bounded by ten seconds).
    void Drive(const engine::WebOperation& operation) {
        // The pause gives the transfer wall time between frames, and 2000 turns of 5 ms make the
        // ten seconds. Giving up is not reported here, so callers check the operation or its
        // result themselves.
        for (int i = 0; i < 2000 && !operation.isDone(); ++i) {
            std::this_thread::sleep_for(5ms);
            host->Step();
        }
    }
    WebResponse Fetch(WebRequest request) {
        auto operation = net().Get(std::move(request));
        Drive(*operation);
        EXPECT_TRUE(operation->isDone());
        return operation->response();
    }
    std::string AssetFile(std::string_view name) const {
        return (assets.path() / "StreamingAssets" / name).string();
    }

    testsupport::TempDir assets, outside;
    // These stand before server because members are destroyed in reverse order: the flags have to
    // outlive the handlers that use them.
    std::atomic<bool> released = false, slowEntered = false;
    testsupport::LoopbackServer server;
    // Ends before the server, so the layer's kept-alive connections close first.
    std::unique_ptr<testsupport::HeadlessWorld> host =
        std::make_unique<testsupport::HeadlessWorld>(engine::PlayerPrefs::InMemory(), assets.path());
};

TEST_F(WebRequestsTest, ASuccessfulGetCompletesOnTheMainThreadInALaterFrame) {
    const auto mainThread = std::this_thread::get_id();
    int calls = 0;
    std::thread::id calledOn;
    WebResponse seen;
    auto operation = net().Get({.url = server.Url("/hello")}, [&](const WebResponse& response) {
        ++calls;
        calledOn = std::this_thread::get_id();
        seen = response;
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(operation->isDone());
    Drive(*operation);

    ASSERT_EQ(calls, 1);
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_TRUE(seen.ok()) << seen.message;
    EXPECT_EQ(seen.httpCode, 200);
    EXPECT_EQ(seen.body, "hello");
    // The server set X-Sandbox, so the lookup has to ignore case.
    EXPECT_EQ(seen.Header("x-sandbox"), "yes");
    EXPECT_EQ(seen.Header("Content-Type"), "text/plain");
    EXPECT_EQ(net().pendingCount(), 0u);
}

// Headless frames take no wall time: while a real request is on its way they wait for it
// (up to its own time-out), so no time-out counted in game time runs out before the answer.
TEST_F(WebRequestsTest, AHeadlessRunWaitsInWallTimeForARequestInFlightUpToItsTimeOut) {
    const struct {
        const char* path;
        double timeoutSeconds;
        bool ok;
    } cases[] = {{"/after-300ms", 5, true}, {"/slow", 0.2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto operation = net().Get({.url = server.Url(c.path), .timeoutSeconds = c.timeoutSeconds});
        engine::HeadlessRun run;
        run.frames = 2;
        const auto started = std::chrono::steady_clock::now();
        run.Run(host->world());
        ASSERT_TRUE(operation->isDone());
        EXPECT_EQ(operation->response().ok(), c.ok) << operation->response().message;
        // Three seconds is below both the 5 s time-out of the first case and the 5 s that /slow
        // can hold, so the wait must have ended with the answer or the 0.2 s time-out.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    }
    released = true;
}

TEST_F(WebRequestsTest, FailuresSayWhatKindTheyAre) {
    struct Case {
        std::string name;
        WebRequest request;
        WebError error;
        long httpCode;
    };
    // The code is that of the last HTTP response whose headers arrived: 200 for a body over the
    // limit, 302 for a redirect that was refused, and 0 where no response came at all. An address
    // without a scheme is BadAddress, while a well-formed one with a scheme such as ftp is
    // BadScheme.
    const Case cases[] = {
        {"http error", {.url = server.Url("/missing")}, WebError::Http, 404},
        {"time-out", {.url = server.Url("/slow"), .timeoutSeconds = 0.2}, WebError::Timeout, 0},
        {"announced too large", {.url = server.Url("/big"), .maxResponseBytes = 1000}, WebError::TooLarge, 200},
        {"unannounced too large", {.url = server.Url("/big-unannounced"), .maxResponseBytes = 1000},
         WebError::TooLarge, 200},
        {"redirect to ftp", {.url = server.Url("/to-ftp")}, WebError::BadScheme, 302},
        {"redirect to a file", {.url = server.Url("/to-file")}, WebError::BadScheme, 302},
        {"ftp", {.url = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/hello"}, WebError::BadScheme, 0},
        {"no scheme", {.url = "127.0.0.1/hello"}, WebError::BadAddress, 0},
        {"nobody listening", {.url = "http://127.0.0.1:1/"}, WebError::Network, 0},
    };
    for (const auto& c : cases) {
        const WebResponse response = Fetch(c.request);
        EXPECT_EQ(response.error, c.error) << c.name << ": " << response.message;
        EXPECT_EQ(response.httpCode, c.httpCode) << c.name;
        EXPECT_FALSE(response.message.empty()) << c.name;
        if (c.error == WebError::TooLarge) {
            EXPECT_TRUE(response.body.empty()) << c.name;
        }
    }
    // An HTTP error still carries the page the server sent with it, unlike a body over the limit,
    // which is dropped whole.
    EXPECT_EQ(Fetch({.url = server.Url("/missing")}).body, "no such page");
}

TEST_F(WebRequestsTest, RedirectsWithinHttpAreFollowed) {
    const WebResponse response = Fetch({.url = server.Url("/moved")});
    EXPECT_TRUE(response.ok()) << response.message;
    EXPECT_EQ(response.body, "hello");
    // /moved sets no such header itself, so it can only come from the final response.
    EXPECT_EQ(response.Header("x-sandbox"), "yes");
    EXPECT_EQ(Fetch({.url = server.Url("/moved"), .maxRedirects = 0}).httpCode, 302);
}

TEST_F(WebRequestsTest, PackagedFilesAreReadOnlyInsideTheAssetsFolder) {
    struct Case {
        std::string url;
        WebError error;
        std::string body;
    };
    const std::string root = assets.path().string();
    // Plain absolute paths and file URLs are both accepted, the latter percent-decoded and with no
    // host or localhost. A missing file inside the folder is Network, whereas a path leading
    // outside is BadAddress even though the file exists. The %2e%2e case decodes to two steps up,
    // from StreamingAssets past the assets root to its neighbour, so containment has to be judged
    // after decoding.
    const Case cases[] = {
        {"file://" + AssetFile("heralda-cache.json"), WebError::None, R"({"streamingAssets":{}})"},
        {AssetFile("heralda-cache.json"), WebError::None, R"({"streamingAssets":{}})"},
        {"file://" + AssetFile("with%20space.txt"), WebError::None, "spaced"},
        {"file://localhost" + AssetFile("with%20space.txt"), WebError::None, "spaced"},
        {AssetFile("not-there.json"), WebError::Network, ""},
        {(outside.path() / "secret.txt").string(), WebError::BadAddress, ""},
        {"file://" + (outside.path() / "secret.txt").string(), WebError::BadAddress, ""},
        {AssetFile("../../" + outside.path().filename().string() + "/secret.txt"), WebError::BadAddress, ""},
        {"file://" + root + "/StreamingAssets/%2e%2e/%2e%2e/" + outside.path().filename().string() + "/secret.txt",
         WebError::BadAddress, ""},
        {AssetFile("link-out.txt"), WebError::BadAddress, ""},
        {"file://elsewhere" + AssetFile("heralda-cache.json"), WebError::BadAddress, ""},
        {"StreamingAssets/heralda-cache.json", WebError::BadAddress, ""},
        {"file://" + AssetFile("heralda-cache.json"), WebError::TooLarge, ""},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        WebRequest request{.url = c.url};
        // The last case repeats the first URL with a limit of 4 bytes against a 22-byte file, so
        // new cases go before it.
        if (i + 1 == std::size(cases)) request.maxResponseBytes = 4;
        const WebResponse response = Fetch(request);
        EXPECT_EQ(response.error, c.error) << c.url << ": " << response.message;
        EXPECT_EQ(response.body, c.body) << c.url;
    }
}

TEST_F(WebRequestsTest, GetNowBlocksUntilTheAnswerIsThere) {
    const WebResponse file = net().GetNow({.url = AssetFile("heralda-cache.json")});
    EXPECT_TRUE(file.ok()) << file.message;
    EXPECT_EQ(file.body, R"({"streamingAssets":{}})");
    const WebResponse remote = net().GetNow({.url = server.Url("/hello")});
    EXPECT_EQ(remote.body, "hello");
    EXPECT_EQ(net().GetNow({.url = (outside.path() / "secret.txt").string()}).error, WebError::BadAddress);
}

TEST_F(WebRequestsTest, RequestsInFlightWhenTheWorldEndsAreCancelledWithoutTheirCompletion) {
    int calls = 0;
    auto operation = net().Get({.url = server.Url("/slow")}, [&](const WebResponse&) { ++calls; });
    // Already answered, but not yet delivered.
    auto refused = net().Get({.url = "ftp://127.0.0.1/x"}, [&](const WebResponse&) { ++calls; });
    // Waits up to 5 s for the handler to start, so that the world ends with a request really under
    // way.
    for (int i = 0; i < 1000 && !slowEntered; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(slowEntered);
    // The server still holds the request here: released is set only afterwards, so the layer has
    // to cancel it rather than wait for an answer. The operations are held by the test and stay
    // readable after the world is gone.
    host.reset();
    released = true;
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(operation->isDone());
    EXPECT_FALSE(refused->isDone());
}

TEST_F(WebRequestsTest, ACompletionThatThrowsDoesNotKeepTheOthersFromTheirs) {
    int calls = 0;
    auto first = net().Get({.url = server.Url("/hello")}, [](const WebResponse&) { throw std::runtime_error("boom"); });
    auto second = net().Get({.url = server.Url("/hello")}, [&](const WebResponse&) { ++calls; });
    // Completions run inside frames, so a capture begun before the first Drive sees the error
    // logged for the throw.
    engine::PlatformLog::ScopedCapture log;
    Drive(*first);
    Drive(*second);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "completion threw: boom"));
}

// A server whose certificate nobody vouches for: with verification on, nothing is exchanged.
TEST_F(WebRequestsTest, HttpsRefusesAServerWhoseCertificateIsNotTrusted) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same and the certificate is signed with its own key, so no chain
    // leads to a trusted root. Signing comes last because the signature covers the fields set
    // above.
    X509_set_issuer_name(certificate, X509_get_subject_name(certificate));
    ASSERT_GT(X509_sign(certificate, key, EVP_sha256()), 0);
    testsupport::LoopbackServer tls(std::make_unique<httplib::SSLServer>(certificate, key), "https");
    // OpenSSL counts references to both objects; the server's context holds its own, so the test
    // can drop these at once.
    X509_free(certificate);
    EVP_PKEY_free(key);
    std::atomic<int> served = 0;
    tls.server().Get("/hello", [&](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.set_content("hello", "text/plain");
    });
    tls.Start();

    const WebResponse response = Fetch({.url = tls.Url("/hello")});
    EXPECT_EQ(response.error, WebError::Network);
    EXPECT_NE(response.message.find("certificate"), std::string::npos) << response.message;
    // The handshake fails before a request is sent, so the handler is not reached.
    EXPECT_EQ(served, 0);
}

}  // namespace
