// Every kind of packaged asset, given a member of the wrong type, reports it with the file
// and the member's path and carries on: nothing throws, nothing aborts.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "engine/core/Assets.h"
#include "engine/platform/PlatformLog.h"
#include "game/GameComponents.h"
#include "game/level/LevelOrder.h"
#include "sdk/core/logging/LoggerConfig.h"
#include "sdk/localization/LanguageConfig.h"
#include "support/HeadlessWorld.h"
#include "support/TempDir.h"

namespace {

/// How a kind of asset is read: the template, configuration asset or level order at `path`.
using Reader = void (*)(testsupport::HeadlessWorld&, const char* path, std::string* error);

void BuildTemplate(testsupport::HeadlessWorld& headless, const char* path, std::string*) {
    headless.world().InstantiateResource(path);
    headless.Step(3);
}
template <class Config>
void LoadConfig(testsupport::HeadlessWorld& headless, const char* path, std::string*) {
    (void)engine::LoadAsset<Config>(headless.resources(), path);
}
void ParseOrder(testsupport::HeadlessWorld& headless, const char* path, std::string* error) {
    EXPECT_FALSE(game::LevelOrder::Parse(*headless.resources().LoadText(path), error));
}

struct WrongType {
    const char* file;      // packaged resource, changed in a copy of the assets
    const char* pointer;   // JSON pointer of the member given the wrong type
    const char* value;     // the wrong-typed value, as JSON
    Reader read;
    const char* readPath;  // what is read: the file itself, or the template that uses it
    const char* expected;  // what the report says (a logged error, or the order's error): file, path, complaint
};

using LoggerConfig = BrenmoorGames::Utilities::LoggerConfig;
using LanguageConfig = BrenmoorGames::Localization::LanguageConfig;

const WrongType kCases[] = {
    {"Levels/Level3", "/tag", "5", BuildTemplate, "Levels/Level3", "Levels/Level3: Level3.tag: expected a string"},
    {"Levels/Level3", "/components/0/type", "7", BuildTemplate, "Levels/Level3",
     "Levels/Level3: Level3: unknown component type 7"},
    {"Levels/Level3", "/name", "[1]", BuildTemplate, "Levels/Level3", "Levels/Level3: GameObject.name: expected a string"},
    {"Prefabs/Player", "/children/0/active", "\"yes\"", BuildTemplate, "Prefabs/Player", ".active: expected a boolean"},
    {"Prefabs/Player", "/layer", "{}", BuildTemplate, "Prefabs/Player", "Prefabs/Player: Player.layer: expected an integer"},
    {"Panels/WinPanel", "/children/0/components/0/enabled", "\"no\"", BuildTemplate, "Panels/WinPanel",
     ".enabled: expected a boolean"},
    {"Panels/WinPanel", "/position", "[1e39, 0, 0]", BuildTemplate, "Panels/WinPanel",
     "Panels/WinPanel: WinPanel.position: number out of range"},
    {"Scenes/Game", "/0/name", "3", BuildTemplate, "Scenes/Game", "Scenes/Game: GameObject.name: expected a string"},
    {"Panels/PopUpAnimation", "/animations/0/scale/0/time", "\"soon\"", BuildTemplate, "Panels/WinPanel",
     "Panels/PopUpAnimation: animations[0].scale[0].time: expected a number"},
    {"Config/LoggerConfig", "/Loggers", "\"Info\"", LoadConfig<LoggerConfig>, "Config/LoggerConfig",
     "Config/LoggerConfig: Loggers: expected an object"},
    {"Config/LanguageConfig", "/DefaultFont", "12", LoadConfig<LanguageConfig>, "Config/LanguageConfig",
     "Config/LanguageConfig: DefaultFont: expected a string"},
    {"LevelOrder", "/3/Id", "4", ParseOrder, "LevelOrder", "levels[3].Id: expected a string"},
};

void PrintTo(const WrongType& c, std::ostream* os) { *os << c.file << c.pointer << " = " << c.value; }

// The file and member a case damages, as a test name: Levels_Level3_tag.
std::string DamagedMemberName(const ::testing::TestParamInfo<WrongType>& info) {
    std::string name = std::string(info.param.file) + info.param.pointer;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

class WrongTypedAssetsTest : public ::testing::TestWithParam<WrongType> {
protected:
    static void SetUpTestSuite() { game::RegisterGameComponents(); }

    /// Copies the packaged assets with the case's member changed.
    void Damage(const WrongType& c) {
        std::filesystem::copy(testsupport::PackagedAssets(), assets.path(), std::filesystem::copy_options::recursive);
        const auto file = assets.path() / (std::string(c.file) + ".json");
        nlohmann::json json = nlohmann::json::parse(std::ifstream(file));
        nlohmann::json::json_pointer at(c.pointer);
        ASSERT_TRUE(json.contains(at.parent_pointer())) << c.pointer;
        json[at] = nlohmann::json::parse(c.value);
        std::ofstream(file) << json.dump(2);
    }

    testsupport::TempDir assets;
};

TEST_P(WrongTypedAssetsTest, IsReportedWithFileAndPath) {
    const WrongType& c = GetParam();
    Damage(c);
    engine::PlatformLog::ScopedCapture log;
    std::string error;
    {
        testsupport::HeadlessWorld headless(engine::PlayerPrefs::InMemory(), assets.path());
        ASSERT_NO_THROW(c.read(headless, c.readPath, &error));
    }
    std::string logged;
    for (const auto& entry : log.entries()) logged += entry.text + "\n";
    if (c.read == ParseOrder) EXPECT_EQ(error, c.expected);
    else EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, c.expected)) << logged;
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfAsset, WrongTypedAssetsTest, ::testing::ValuesIn(kCases), DamagedMemberName);

}  // namespace
