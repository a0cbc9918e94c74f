#include "sdk/notifications/Notification.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <utility>

using namespace BrenmoorGames::NotaraModule;

namespace {

TEST(NotificationTest, TextFormHasOneLinePerFieldAndEmptyAbsentSpans) {
    Notification n;
    n.Id = 3;
    n.Title = "T";
    n.DeliveryDate = ParseLocalDateTime("2027-01-05 09:05:07").value();
    // 26 hours is 1 day and 2 hours, so the text reads 1:02:00:00 followed by seven decimals.
    n.RepeatInterval = std::chrono::hours(26);
    EXPECT_EQ(n.ToString(),
              "ID: 3\nTitle: T\nSubtitle: \nBody: \nSmallIcon: \nLargeIcon: \nShowInForeground: False\n"
              "DeliveryDate: 01/05/2027 09:05:07\nRepeatInterval: 1:02:00:00.0000000\nDeliveryInterval: \nExtraData: ");
}

TEST(NotificationTest, EventDataReadsNameAndParametersAndRejectsWhatIsNoObject) {
    auto data = Notification::NotificationEventData::Parse(R"({"Name":"level_start","Parameters":{"level":3,"mode":"hand"}})");
    EXPECT_EQ(data.Name, "level_start");
    EXPECT_EQ(data.Parameters.at("level"), 3);
    EXPECT_EQ(data.Parameters.at("mode"), "hand");
    EXPECT_TRUE(Notification::NotificationEventData::Parse("null").Name.empty());
    // Each refusal says what is wrong in words, never a JSON library's exception text.
    const std::pair<const char*, const char*> bad[] = {
        {"{", "is not JSON"},
        {"[1]", "data is an array, not an object with \"Name\" and \"Parameters\""},
        {"\"text\"", "data is a string, not an object"},
        {R"({"Name": 5})", "member \"Name\" is a number, not a string"},
        {R"({"Name":"x","Parameters":[1]})", "member \"Parameters\" is an array, not an object"},
    };
    for (const auto& [text, message] : bad) {
        try {
            Notification::NotificationEventData::Parse(text);
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(message)) << text;
        }
    }
}

}  // namespace
