/*
 * Starts a real sandbox server on a local port and fetches from it with the engine's own web
 * requests. The server hands out files from one temporary folder, while a second folder holds a
 * file that must stay out of reach. Tests check the status, body, content type and log line of the
 * answers. Requests advance only while the headless world is stepped, so the fetch helper drives
 * that world until the answer is in.
 */
#include "tools/sandbox/SandboxServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/net/EndpointOverride.h"
#include "engine/net/WebRequests.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::WebError;
using engine::WebResponse;

class SandboxServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root.path() / "getconfig");
        fs::create_directories(outside.path());
        std::ofstream(root.path() / "index.md") << "# Sandbox";
        std::ofstream(root.path() / "getconfig" / "pubvendors") << R"({"is_request_in_eea_or_unknown":true})";
        std::ofstream(root.path() / "promo list.json") << "[]";
        std::ofstream(outside.path() / "secret.txt") << "secret";
        // A link inside the served folder that points out of it, so a check of the path's text
        // alone would let it through.
        fs::create_symlink(outside.path() / "secret.txt", root.path() / "link-out.txt");
        // Port 0 asks the system for any free port; the tests read the real one from `port()` or
        // `url()`.
        ASSERT_TRUE(sandbox.Start(0));
    }
    // The override is static state, so it would otherwise still redirect requests in the next
    // test.
    void TearDown() override { engine::EndpointOverride::ClearSandbox(); }

    WebResponse Fetch(const std::string& url) {
        auto operation = engine::WebRequests::Of(host->world()).Get({.url = url});
        // At most 2000 rounds of 5 ms, so a request that never ends fails after about 10 seconds
        // instead of hanging.
        for (int i = 0; i < 2000 && !operation->isDone(); ++i) {
            std::this_thread::sleep_for(5ms);
            host->Step();
        }
        EXPECT_TRUE(operation->isDone()) << url;
        return operation->response();
    }

    testsupport::TempDir root, outside, assets;
    // The lock and the log come before `sandbox`, whose callback uses both, so they are destroyed
    // after it.
    std::mutex logLock;
    std::vector<std::string> log;
    tools::SandboxServer sandbox{root.path(), [this](const std::string& line) {
                                     std::lock_guard lock(logLock);
                                     log.push_back(line);
                                 }};
    std::unique_ptr<testsupport::HeadlessWorld> host =
        std::make_unique<testsupport::HeadlessWorld>(engine::PlayerPrefs::InMemory(), assets.path());
};

TEST_F(SandboxServerTest, AnEndpointSentToTheSandboxIsAnsweredFromItsFolder) {
    ASSERT_GT(sandbox.port(), 0);
    ASSERT_TRUE(engine::EndpointOverride::SetSandbox(sandbox.url()));
    const WebResponse response =
        Fetch(engine::EndpointOverride::Resolve("https://geo.example.com/getconfig/pubvendors?app=wrapling"));
    // The sandbox replaces the host and the path picks the file. The query plays no part in the
    // lookup and is missing from the log line.
    EXPECT_TRUE(response.ok()) << response.message;
    EXPECT_EQ(response.body, R"({"is_request_in_eea_or_unknown":true})");
    EXPECT_EQ(response.Header("content-type"), "application/octet-stream");
    std::lock_guard lock(logLock);
    EXPECT_EQ(log, std::vector<std::string>{"GET /getconfig/pubvendors 200"});
}

TEST_F(SandboxServerTest, OnlyFilesInsideTheFolderAreServed) {
    struct Case {
        std::string path;
        long status;
        std::string body;
    };
    // "/" is answered from index.md. The last two paths hide ".." or its slashes behind percent
    // codes, so the climb out appears only after decoding.
    const Case cases[] = {
        {"/", 200, "# Sandbox"},
        {"/promo%20list.json", 200, "[]"},
        {"/getconfig/", 404, ""},  // a folder without an index
        {"/nothing-here.json", 404, ""},
        {"/link-out.txt", 404, ""},
        {"/%2e%2e/" + outside.path().filename().string() + "/secret.txt", 404, ""},
        {"/..%2f" + outside.path().filename().string() + "%2fsecret.txt", 404, ""},
    };
    for (const auto& c : cases) {
        const WebResponse response = Fetch(sandbox.url() + c.path);
        EXPECT_EQ(response.httpCode, c.status) << c.path;
        if (c.status == 200) {
            EXPECT_EQ(response.body, c.body) << c.path;
        } else {
            // Checked apart from the status, so a 404 that still carried the file's text would
            // fail too.
            EXPECT_NE(response.body, "secret") << c.path;
        }
    }
}

TEST(SandboxServerContentTest, FilesAreServedWithTheTypeOfTheirExtension) {
    EXPECT_EQ(tools::SandboxServer::ContentType("privacy.md"), "text/markdown; charset=utf-8");
    // The capitals show that the extension's case doesn't matter.
    EXPECT_EQ(tools::SandboxServer::ContentType("catalogue.JSON"), "application/json");
    EXPECT_EQ(tools::SandboxServer::ContentType("promo.mp4"), "video/mp4");
    EXPECT_EQ(tools::SandboxServer::ContentType("pubvendors"), "application/octet-stream");
}

TEST(SandboxServerPortTest, APortThatIsTakenIsReported) {
    testsupport::TempDir root;
    tools::SandboxServer first(root.path());
    ASSERT_TRUE(first.Start(0));
    tools::SandboxServer second(root.path());
    // `first` is still running and holds the port, so Start has to return false.
    EXPECT_FALSE(second.Start(first.port()));
}

}  // namespace
