/*
 * Feeds raw reply bodies to `GeolocationReply::Parse` and checks what comes back: an `Area` when
 * the reply can be read, or a string saying why it was refused. One table covers both endpoints,
 * since each of them looks for its own field. A second test sends a reply nested so deeply that it
 * could only be refused cheaply if parsing does not use stack for each level.
 */
#include "sdk/consent/GeolocationReply.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using BrenmoorGames::ConsentModule::GeolocationReply;
using Area = GeolocationReply::Area;
using EEAUrl = GeolocationReply::EEAUrl;

// `reason` is compared only when `area` is empty, so the rows that expect an area leave it at its
// default.
struct ReplyCase {
    EEAUrl endpoint;
    std::string body;
    std::optional<Area> area;  // none: the reply is refused
    std::string reason{};
};

TEST(GeolocationReplyTest, ReadsTheAreaOrSaysWhyNot) {
    const ReplyCase cases[] = {
        {EEAUrl::Google, R"({"is_request_in_eea_or_unknown":true})", Area::EuropeEconomicArea},
        {EEAUrl::Google, R"({"is_request_in_eea_or_unknown":false,"other":[1,2]})", Area::Safe},
        {EEAUrl::Engine, R"({"identifier":"GDPR","country":"DE","region":"BE","ageGateLimit":16})", Area::EuropeEconomicArea},
        {EEAUrl::Engine, R"({"identifier":"ccpa","country":"US","region":"CA","ageGateLimit":13})", Area::California},
        {EEAUrl::Engine, R"({"identifier":"gDpR"})", Area::EuropeEconomicArea},
        {EEAUrl::Engine, R"({"identifier":"none"})", Area::Safe},
        {EEAUrl::Engine, R"({"identifier":""})", Area::Safe},
        // Only identifier is read: the other fields may be anything.
        {EEAUrl::Engine, R"({"identifier":"CCPA","ageGateLimit":"old"})", Area::California},
        {EEAUrl::Engine, R"({"country":"DE"})", std::nullopt, "the reply has no identifier"},
        {EEAUrl::Engine, R"({"identifier":7})", std::nullopt, "identifier is not a string"},
        {EEAUrl::Google, R"({})", std::nullopt, "the reply has no is_request_in_eea_or_unknown"},
        {EEAUrl::Google, R"({"is_request_in_eea_or_unknown":"true"})", std::nullopt,
         "is_request_in_eea_or_unknown is not a boolean"},
        {EEAUrl::Google, "", std::nullopt, "the reply is not JSON"},
        {EEAUrl::Google, "<html>503</html>", std::nullopt, "the reply is not JSON"},
        {EEAUrl::Engine, "[\"GDPR\"]", std::nullopt, "the reply is not a JSON object"},
        {EEAUrl::Engine, "\"GDPR\"", std::nullopt, "the reply is not a JSON object"},
        {EEAUrl::Engine, "{\"identifier\":\"GD\xff\xfePR\"}", std::nullopt, "the reply is not JSON"},
        {EEAUrl::Google, R"({"is_request_in_eea_or_unknown":true)", std::nullopt, "the reply is not JSON"},
    };
    for (const auto& c : cases) {
        const auto outcome = GeolocationReply::Parse(c.endpoint, c.body);
        if (c.area) {
            // The text after `<<` is evaluated only when the assertion fails, which is when the
            // outcome holds the string, so this `std::get` does not throw on the good path.
            ASSERT_TRUE(std::holds_alternative<Area>(outcome)) << c.body << ": " << std::get<std::string>(outcome);
            EXPECT_EQ(std::get<Area>(outcome), *c.area) << c.body;
        } else {
            // ASSERT leaves the test at the first wrong kind of outcome, because the `std::get`
            // below would throw on it; a wrong value under EXPECT lets the remaining rows run.
            ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << c.body;
            EXPECT_EQ(std::get<std::string>(outcome), c.reason) << c.body;
        }
    }
}

TEST(GeolocationReplyTest, DeeplyNestedReplyIsRefusedWithoutExhaustingTheStack) {
    // The brackets balance, so this is well-formed JSON of 400000 characters. The expected reason
    // is therefore the one for an array, as with `["GDPR"]`, and not the one for text that cannot
    // be parsed.
    const std::string nested = std::string(200000, '[') + std::string(200000, ']');
    const auto outcome = GeolocationReply::Parse(EEAUrl::Google, nested);
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    EXPECT_EQ(std::get<std::string>(outcome), "the reply is not a JSON object");
}

}  // namespace
