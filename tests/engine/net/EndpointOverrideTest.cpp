/*
 * Checks how a sandbox base address replaces the server part of default addresses. The sandbox is
 * static state shared by the whole process, so a test sets it, resolves addresses against it, and
 * the fixture clears it afterwards.
 */
#include "engine/net/EndpointOverride.h"

#include <gtest/gtest.h>

namespace {

using engine::EndpointOverride;

class EndpointOverrideTest : public ::testing::Test {
protected:
    // Without this, a sandbox set by one test would still redirect addresses in the next, and the
    // test that expects defaults would depend on the order of running.
    void TearDown() override { EndpointOverride::ClearSandbox(); }
};

TEST_F(EndpointOverrideTest, WithoutASandboxEveryAddressStaysItsDefault) {
    EXPECT_EQ(EndpointOverride::Resolve("https://geo.example.com/getconfig/pubvendors"),
              "https://geo.example.com/getconfig/pubvendors");
    EXPECT_FALSE(EndpointOverride::Sandbox());
}

TEST_F(EndpointOverrideTest, ASandboxTakesTheDefaultsPathAndQuery) {
    struct Case {
        const char* sandbox;
        const char* defaultUrl;
        const char* expected;
    };
    // A path in the base is kept as a prefix and its closing slash is not doubled: ".../sandbox/"
    // and "/promo/list.json#top" give ".../sandbox/promo/list.json", with the fragment dropped. A
    // default without a path gets "/".
    const Case cases[] = {
        {"http://127.0.0.1:8080", "https://geo.example.com/getconfig/pubvendors",
         "http://127.0.0.1:8080/getconfig/pubvendors"},
        {"http://127.0.0.1:8080/", "https://users.example.net/api/v1/user-lookup?app=1&v=2",
         "http://127.0.0.1:8080/api/v1/user-lookup?app=1&v=2"},
        {"http://localhost:9000/sandbox/", "https://cdn.example.org/promo/list.json#top",
         "http://localhost:9000/sandbox/promo/list.json"},
        {"https://sandbox.test", "https://docs.example.com", "https://sandbox.test/"},
        // Packaged files are not endpoints: they stay where they are.
        {"http://127.0.0.1:8080", "file:///opt/wrapling/assets/StreamingAssets/heralda-cache.json",
         "file:///opt/wrapling/assets/StreamingAssets/heralda-cache.json"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(EndpointOverride::SetSandbox(c.sandbox)) << c.sandbox;
        EXPECT_EQ(EndpointOverride::Resolve(c.defaultUrl), c.expected) << c.sandbox << " + " << c.defaultUrl;
    }
}

TEST_F(EndpointOverrideTest, ASandboxThatIsNotAnHttpBaseIsRefusedAndChangesNothing) {
    // A good sandbox is set first, so a refused one can be seen to leave it in place rather than
    // clear it.
    ASSERT_TRUE(EndpointOverride::SetSandbox("http://127.0.0.1:8080"));
    for (const char* bad : {"", "127.0.0.1:8080", "ftp://127.0.0.1/", "file:///tmp", "http://127.0.0.1/?x=1",
                            "http://127.0.0.1/#x", "http://"}) {
        EXPECT_FALSE(EndpointOverride::SetSandbox(bad)) << bad;
        EXPECT_EQ(EndpointOverride::Sandbox(), "http://127.0.0.1:8080") << bad;
    }
}

}  // namespace
