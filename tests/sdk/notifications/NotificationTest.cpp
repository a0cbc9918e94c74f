/*
 * Pins the exact text form of a notification and the parsing of its event data from JSON, both
 * without a game world.
 */
#include "sdk/notifications/Notification.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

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
    // A JSON null parses to empty data without an exception, unlike the malformed text, the array
    // and the wrongly typed fields below.
    EXPECT_TRUE(Notification::NotificationEventData::Parse("null").Name.empty());
    for (const char* bad : {"{", "[1]", R"({"Name": 5})", R"({"Name":"x","Parameters":[1]})"})
        EXPECT_THROW(Notification::NotificationEventData::Parse(bad), nlohmann::json::exception) << bad;
}

}  // namespace
