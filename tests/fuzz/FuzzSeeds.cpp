// Writes the seed corpus of each fuzz target into <dir>/<target>/: the packaged assets each
// reader takes, and stores made at run time with the build's own passphrase, so nothing
// binary is kept in the repository.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "sdk/core/vaultry/StoredText.h"
#include "sdk/core/vaultry/VaultryUtils.h"

using namespace BrenmoorGames::VaultryModule;
namespace fs = std::filesystem;

namespace {

// Files a seed as dir/target/name, creating the folders on the way. Only dir/target is created, so
// a name must not hold a slash. A second write under the same name replaces the first, so names
// have to differ within one target. Binary mode keeps the bytes as given, zero bytes included.
void Write(const std::filesystem::path& dir, const std::string& target, const std::string& name,
           const std::string& bytes) {
    std::filesystem::create_directories(dir / target);
    std::ofstream(dir / target / name, std::ios::binary) << bytes;
}

// Feeds both store seeds in main: once through StoredText::Make, once through the bare encoding.
// It mixes scalars with a list, a map, a record and an empty value, so nested decoding is reached
// too. The revenue of 9,000,000,000 does not fit in 32 bits, which forces a 64-bit integer.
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

// Reads in binary so the bytes stay unchanged. A file that cannot be opened gives an empty string,
// and a seed built from it then holds just its selector byte.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Every file under `folder` (recursively) with `extension`, as seeds named by their path.
void CopyAssets(const fs::path& folder, std::string_view extension, const fs::path& dir, const std::string& target,
                std::size_t maxBytes = std::string::npos) {
    // Iterating a missing folder would throw, so an asset set without this folder simply adds no
    // seeds.
    if (!fs::exists(folder)) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        std::string name = fs::relative(entry.path(), folder).string();
        // Flattens the relative path, since Write makes no subfolders: "a/b.json" becomes
        // "a_b.json". Keeping the folder part also keeps files of the same name in different
        // folders apart.
        std::replace(name.begin(), name.end(), '/', '_');
        // The default npos keeps the whole file; a smaller limit keeps only its head.
        Write(dir, target, name, ReadFile(entry.path()).substr(0, maxBytes));
    }
}

/// The lines of the packaged translation files, by language code.
std::map<std::string, std::vector<std::string>> TranslationLines(const fs::path& languages) {
    std::map<std::string, std::vector<std::string>> lines;
    for (const auto& entry : fs::directory_iterator(languages)) {
        if (entry.path().extension() != ".txt") continue;
        std::istringstream text(ReadFile(entry.path()));
        // The file stem is the language code, so lines of "de.txt" go under "de". An entry appears
        // with its first line, so an empty file adds no language.
        for (std::string line; std::getline(text, line);) lines[entry.path().stem().string()].push_back(line);
    }
    return lines;
}

/// A translator's sheet of the packaged texts: keys down, languages across.
std::string Sheet(const std::map<std::string, std::vector<std::string>>& lines) {
    // Decides which languages get a column and what its heading says. A code not listed here is
    // left out of the header and the rows alike.
    static const std::map<std::string, std::string> kNames = {
        {"de", "German"}, {"en", "English"},    {"es", "Spanish"}, {"fr", "French"},
        {"ja", "Japanese"}, {"pt", "Portuguese"}, {"ru", "Russian"}, {"tr", "Turkish"}};
    std::map<std::string, std::map<std::string, std::string>> texts;  // key -> code -> text
    std::string sheet = "key";
    for (const auto& [code, fileLines] : lines) {
        auto name = kNames.find(code);
        if (name == kNames.end()) continue;
        sheet += "\t" + name->second;
        // Splits at the first " = ", so the text may hold another: "a = b = c" gives key "a" and
        // text "b = c". Lines without the separator are dropped, and a repeated key keeps its last
        // text.
        for (const auto& line : fileLines)
            if (auto equals = line.find(" = "); equals != std::string::npos)
                texts[line.substr(0, equals)][code] = line.substr(equals + 3);
    }
    sheet += "\n";
    // Each row walks the same map with the same filter as the header, which keeps the cells under
    // their headings. A language lacking the key still gets its tab and an empty cell; otherwise
    // later texts would shift left.
    for (const auto& [key, byCode] : texts) {
        sheet += key;
        for (const auto& [code, fileLines] : lines)
            if (kNames.count(code)) sheet += "\t" + (byCode.count(code) ? byCode.at(code) : std::string());
        sheet += "\n";
    }
    return sheet;
}

/// A preferences file as the game writes it, read by the target as raw bytes (first byte 0).
std::string PrefsFile(const fs::path& scratch) {
    // With a leftover database, CREATE TABLE would fail and sqlite3_exec would stop there, never
    // reaching the INSERT.
    fs::remove(scratch);
    sqlite3* db = nullptr;
    sqlite3_open(scratch.c_str(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL,"
                 " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')), value) WITHOUT ROWID;"
                 "INSERT INTO prefs VALUES ('LevelID', 'int', 7), ('CurrentLevelID', 'int', 12),"
                 " ('Music', 'float', 0.5), ('Lingo Language', 'string', 'German');",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The zero byte is built by count because a plain "\0" literal would convert to an empty
    // string.
    std::string bytes = std::string(1, '\0') + ReadFile(scratch);
    fs::remove(scratch);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fuzz_seeds ASSETS DIR\n";
        return 2;
    }
    const fs::path assets = argv[1];
    const fs::path dir = argv[2];
    Write(dir, "fuzz_stored_text", "store", StoredText::Make(SampleStore()));

    // The encoding ends in a 32-byte SHA-256 digest. StoreEncodingFuzz hashes its whole input and
    // appends the result, so a digest left in the seed would count as part of the body.
    auto encoded = VaultryUtils::Encode(Value(SampleStore()));
    encoded.resize(encoded.size() - 32);  // the target appends the digest itself
    Write(dir, "fuzz_store_encoding", "store", std::string(encoded.begin(), encoded.end()));

    // The first byte picks the endpoint: even asks Google's, odd the engine vendor's.
    for (const char* version : {"1.4", "1.4.0", "0.1.2.3", "1.2.beta", "1..2", ""})
        Write(dir, "fuzz_app_version", std::string("v") + version, version);
    // The explicit length of 1 keeps the zero selector; without it the string would end before its
    // first byte.
    Write(dir, "fuzz_geolocation_reply", "eea", std::string("\0", 1) + R"({"is_request_in_eea_or_unknown":true})");
    Write(dir, "fuzz_geolocation_reply", "ccpa", "\1" + std::string(R"({"identifier":"ccpa","country":"US","ageGateLimit":13})"));
    // The first byte picks the document: even the schedules, odd the contexts.
    Write(dir, "fuzz_notification_plan", "schedules", std::string("\0", 1) + ReadFile(assets / "NotificationSchedules.json"));
    Write(dir, "fuzz_notification_plan", "contexts", "\1" + ReadFile(assets / "NotificationContexts.json"));
    // Aims at what NotificationPlanFuzz asserts on returned schedules: unique ids, and ts and
    // repeatTS within limits. Here id 1 appears twice, one ts is negative, the other is huge and
    // the repeat is tiny.
    Write(dir, "fuzz_notification_plan", "bad-schedules",
          std::string("\0", 1) + R"([{"id":1,"notificationId":1,"ts":-1},{"id":1,"notificationId":2,"ts":1e300,"repeatTS":0.001}])");
    // The four seeds of this target start with bytes 0 to 3, one for each kind of text.
    Write(dir, "fuzz_crosspromo_data", "module-data",
          std::string("\0", 1) + R"({"images":{"m_keys":["https://x/a.png"],"m_values":["/d/1"]},"videos":{"m_keys":[],"m_values":[]}})");
    Write(dir, "fuzz_crosspromo_data", "cache", "\1" + ReadFile(assets / "StreamingAssets" / "heralda-cache.json"));
    // Takes just one member of the config and writes it out again, so this file must exist and
    // parse: nlohmann throws on empty text.
    Write(dir, "fuzz_crosspromo_data", "catalogue",
          "\2" + nlohmann::json::parse(ReadFile(assets / "Config" / "HeraldaConfig.json"))["CrossPromoData"].dump());
    Write(dir, "fuzz_crosspromo_data", "prefs", "\3" + ReadFile(assets / "CrossPromoPrefs.json"));
    Write(dir, "fuzz_text_runs", "policy",
          "# Privacy\n\nWe keep *little*, see [terms](https://example.com/t).\n\n- a\n  1. b\n\n```\ncode\n```\n"
          "| x | y |\n|---|---|\n| 1 | 2 |\n&amp; &#169;");
    Write(dir, "fuzz_text_runs", "markup", "<link=\"privacy\"><color=#00C000><b>Privacy</b></color></link> <size=50%>x<br>");

    const nlohmann::json logger = {{"Loggers", {{"Tovalo", "Info"}, {"Nimbra", "Error"}, {"Tallio", 0}}}};
    // In nlohmann a brace list becomes an object when every element is a pair starting with a
    // string, and an array otherwise. So offset is [1,2], while caps is an object with the key
    // daily.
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
    // In RemoteValueFuzz 9 % 10 falls to the Slot case and 6 % 7 to text. The id, weight and curve
    // all differ from the slot the field starts with.
    Write(dir, "fuzz_remote_value", "slot", std::string("\x09\x06") + R"({"id":"shop","weight":8,"curve":[1.5]})");
    // Selector 6 is the Side field and kind 3 a 64-bit integer, here 2 in little-endian order,
    // while Side names only 0 and 1. The length of 10 keeps the trailing zeros.
    Write(dir, "fuzz_remote_value", "enum-int64", std::string("\x06\x03\x02\x00\x00\x00\x00\x00\x00\x00", 10));
    CopyAssets(assets / "Config", ".json", dir, "fuzz_config_json");

    for (const char* folder : {"Levels", "Prefabs", "Panels", "Scenes"})
        CopyAssets(assets / folder, ".json", dir, "fuzz_template");
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename().string().find("LevelOrder") != std::string::npos)
            Write(dir, "fuzz_level_order", entry.path().filename().string(), ReadFile(entry.path()));

    const fs::path languages = assets / "StreamingAssets" / "Languages";
    CopyAssets(languages, ".txt", dir, "fuzz_translation_file");
    const auto lines = TranslationLines(languages);
    Write(dir, "fuzz_sheet_import", "packaged.tsv", Sheet(lines));
    // Runs on across languages without a reset, so every seed name gets its own number.
    int placeholder = 0;
    for (const auto& [code, fileLines] : lines)
        for (const auto& line : fileLines)
            if (auto equals = line.find(" = "); equals != std::string::npos && line.find('{') != std::string::npos)
                Write(dir, "fuzz_text_placeholders", code + "-" + std::to_string(placeholder++),
                      line.substr(equals + 3) + std::string(1, '\0') + "7" + std::string(1, '\0') + "42");

    // A PNG holds its width and height in bytes 16 to 23, so 64 bytes are enough for a size.
    CopyAssets(assets / "Sprites", ".png", dir, "fuzz_sprite_size", 64);

    // SQLite does not create folders; the earlier Write calls have already made dir, so the
    // scratch file can open there.
    Write(dir, "fuzz_stored_prefs", "packaged", PrefsFile(dir / "scratch.sqlite"));
    // Rows (type byte % 3: int, float, string; storage byte % 5: int64, double, text, blob,
    // null): LevelID 7, Music 0.5, a language, and a text where an int belongs.
    std::string rows;
    // Mirrors how StoredPrefsFuzz reads a row. Text needs a length byte, while int64 and double
    // take a fixed eight bytes. The target reduces the key length modulo 16, so keys must stay
    // within 15 characters; the longest here has 14.
    auto row = [&rows](char type, char storage, std::string_view key, std::string_view value) {
        rows += type;
        rows += storage;
        rows += static_cast<char>(key.size());
        rows += key;
        if (storage == 2) rows += static_cast<char>(value.size());
        rows += value;
    };
    // Type 3 still means int, as 3 % 3 is 0. A literal 0 as the very first byte would make the
    // target take the rows for a database file.
    row(3, 0, "LevelID", std::string_view("\x07\0\0\0\0\0\0\0", 8));
    // The eight bytes are the double 0.5, lowest byte first.
    row(1, 1, "Music", std::string_view("\0\0\0\0\0\0\xe0\x3f", 8));
    row(2, 2, "Lingo Language", "German");
    row(3, 2, "CurrentLevelID", "twelve");
    Write(dir, "fuzz_stored_prefs", "rows", rows);

    // Together these name all eight keys KeyPressesFuzz accepts, and 999999 lies just under its
    // last frame of 1,000,000. The loop bound below must match the number of entries.
    const char* presses[] = {"N@30", "N@30,W@90", "B@0,R@1,S@2,H@3,F@4", "Space@999999"};
    for (int i = 0; i < 4; ++i) Write(dir, "fuzz_key_presses", std::to_string(i), presses[i]);
    // Includes a long beyond 32 bits and a string with a second colon. The bound of 7 below
    // follows this list.
    const char* values[] = {"int:5", "float:1.5", "str:ON", "bool:true", "long:9000000000", "double:-0.25", "str:a:b"};
    for (int i = 0; i < 7; ++i) Write(dir, "fuzz_typed_value", std::to_string(i), values[i]);
    CopyAssets(assets / "Sandbox", ".json", dir, "fuzz_remote_template");
    // RemoteTemplateFuzz evaluates with country TR, version 1.2.3 and tier gold, so these
    // expressions refer to values its device has. One parameter defaults to a value, the other to
    // the in-app default.
    Write(dir, "fuzz_remote_template", "conditions",
          R"({"conditions": [{"name": "A", "expression": "device.country in ['TR'] && percent('s') between 10 and 60"},
                             {"name": "B", "expression": "app.version >= '1.2' && app.userProperty['tier'] == 'gold'"}],
              "parameters": {"Cap": {"defaultValue": {"value": "3"}, "conditionalValues": {"A": {"value": "5"}},
                                     "valueType": "NUMBER"},
                             "On": {"defaultValue": {"useInAppDefault": true}, "conditionalValues": {"B": {"value": "t"}},
                                    "valueType": "BOOLEAN"}}})");
    // The second item is empty and the last line stops inside a string, like a queue cut off in
    // mid-write.
    Write(dir, "fuzz_analytics_input", "queue",
          "{\"add\":1,\"item\":{\"name\":\"level_event\",\"parameters\":{\"LevelID\":7}}}\n{\"add\":2,\"item\":{}}\n"
          "{\"done\":1}\n{\"add\":3,\"it");
    // The last eight bytes are a little-endian double NaN. They need the explicit length because
    // they begin with zeros.
    Write(dir, "fuzz_analytics_input", "event", "level_event\nilevel=7\nsmode=hand\nsfirebase_x=1\n" +
          std::string("dvalue=") + std::string("\0\0\0\0\0\0\xf8\x7f", 8));
    return 0;
}
