// Writes the seed corpus of each fuzz target into <dir>/<target>/: made at run time with
// the build's own passphrase, so nothing binary is kept in the repository.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "sdk/core/vaultry/StoredText.h"
#include "sdk/core/vaultry/VaultryUtils.h"

using namespace BrenmoorGames::VaultryModule;

namespace {

void Write(const std::filesystem::path& dir, const std::string& target, const std::string& name,
           const std::string& bytes) {
    std::filesystem::create_directories(dir / target);
    std::ofstream(dir / target / name, std::ios::binary) << bytes;
}

ValueMap SampleStore() {
    return ValueMap{
        {"coins", Value(5)},
        {"revenueMicros", Value(std::int64_t{9'000'000'000})},
        {"ratio", Value(0.5f)},
        {"cpm", Value(1.25)},
        {"name", Value("Wrapling")},
        {"enabled", Value(true)},
        {"firstSession", Value(DateTime(std::chrono::seconds(1'710'406'800)))},
        {"levels", Value(ValueList{Value(1), Value(2)})},
        {"caps", Value(ValueMap{{"interstitial", Value(3)}})},
        {"reward", Value(ValueRecord{"Reward", {{"item", Value("hint")}, {"amount", Value(2)}}})},
        {"none", Value()},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    Write(dir, "fuzz_stored_text", "store", StoredText::Make(SampleStore()));

    auto encoded = VaultryUtils::Encode(Value(SampleStore()));
    encoded.resize(encoded.size() - 32);  // the target appends the digest itself
    Write(dir, "fuzz_store_encoding", "store", std::string(encoded.begin(), encoded.end()));

    const nlohmann::json logger = {{"Loggers", {{"Tovalo", "Info"}, {"Nimbra", "Error"}, {"Tallio", 0}}}};
    const nlohmann::json ads = {
        {"adsEnabled", true},
        {"interstitialShowCap", 3},
        {"delay", 1.5},
        {"ecpm", 0.25},
        {"offset", {1, 2}},
        {"tint", "#FF8800"},
        {"units", {{{"id", "banner"}, {"floorMicros", 1000}, {"retries", 2}, {"placement", "Top"}}}},
        {"byCountry", {{"TR", {{"id", "tr-banner"}}}}},
        {"caps", {{"daily", {1, 2, 3}}}},
        {"logging", logger},
    };
    Write(dir, "fuzz_config_json", "logger", logger.dump());
    Write(dir, "fuzz_config_json", "ads", ads.dump());
    // Field selector, value kind (6 = text), then the value's bytes.
    Write(dir, "fuzz_remote_value", "int-list", std::string("\x07\x06") + "[5,6,7]");
    Write(dir, "fuzz_remote_value", "slot", std::string("\x09\x06") + R"({"id":"shop","weight":8,"curve":[1.5]})");
    Write(dir, "fuzz_remote_value", "enum-int64", std::string("\x06\x03\x02\x00\x00\x00\x00\x00\x00\x00", 10));
    Write(dir, "fuzz_remote_template", "conditions",
          R"({"conditions": [{"name": "A", "expression": "device.country in ['TR'] && percent('s') between 10 and 60"},
                             {"name": "B", "expression": "app.version >= '1.2' && app.userProperty['tier'] == 'gold'"}],
              "parameters": {"Cap": {"defaultValue": {"value": "3"}, "conditionalValues": {"A": {"value": "5"}},
                                     "valueType": "NUMBER"},
                             "On": {"defaultValue": {"useInAppDefault": true}, "conditionalValues": {"B": {"value": "t"}},
                                    "valueType": "BOOLEAN"}}})");
    return 0;
}
