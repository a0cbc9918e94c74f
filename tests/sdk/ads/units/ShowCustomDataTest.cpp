#include "sdk/ads/units/ShowCustomData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using BrenmoorGames::TovaloModule::ShowCustomData;

namespace {

TEST(ShowCustomDataTest, ThisDeviceGivesTheThreeMembersInOrderAsAJsonObject) {
    const auto json = nlohmann::ordered_json::parse(ShowCustomData::ToJson(ShowCustomData::OfThisDevice()));
    ASSERT_EQ(json.size(), 3u);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) {
        keys.push_back(it.key());
        EXPECT_TRUE(it.value().is_string());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"app_version", "device_model", "os_version"}));
    EXPECT_FALSE(json["os_version"].get<std::string>().empty());
}

TEST(ShowCustomDataTest, TextThatIsNotUtf8IsReplacedSoTheShowStillCarriesValidJson) {
    const std::string text = ShowCustomData::ToJson({{"app_version", "1.0"}, {"device_model", "Pixel \xff\xfe"}});
    const auto json = nlohmann::json::parse(text);  // throws on invalid JSON
    EXPECT_EQ(json["app_version"], "1.0");
    EXPECT_EQ(json["device_model"].get<std::string>().rfind("Pixel ", 0), 0u);
}

}  // namespace
