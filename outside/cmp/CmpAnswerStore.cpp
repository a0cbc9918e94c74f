/*
 * Keeps one consent answer as a JSON file and turns its time to and from UTC text. Load passes the
 * file's text through Read, which either fills the answer or says why it cannot be used; an
 * unusable file is renamed, so the next Load finds none. Save writes the whole answer anew through
 * the same Describe list that reading uses. An empty path switches both off.
 */
#include "outside/cmp/CmpAnswerStore.h"

#include <fmt/format.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "outside/cmp/DevConsentManagementSdk.h"
#include "engine/core/FieldList.h"
#include "engine/io/FileText.h"
#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {


// Takes and ignores extra arguments to Field, so a field list that annotates its fields can be
// written too.
struct JsonWriter {
    nlohmann::json& out;

    template <class T, class... Annotations>
    void Field(std::string_view name, const T& value, Annotations&&...) {
        out[std::string(name)] = value;
    }
};

// Why the text is no answer, or empty when it is one.
std::string Read(const std::string& text, StoredCmpAnswer& answer) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return "it is not JSON";
    if (!json.is_object()) return "it is not a JSON object";
    // Only errors reject the answer; lesser problems are passed over. On rejection the answer may
    // be partly filled, so Load returns it only when the reason is empty.
    for (const auto& problem : engine::ReadFields(json, answer))
        if (problem.severity == engine::ReadSeverity::Error) return problem.text;
    if (answer.interaction.empty()) return "it names no interaction";
    if (!ParseUtc(answer.answeredAt)) return "its answeredAt is no UTC time \"YYYY-MM-DDTHH:MM:SSZ\"";
    return {};
}

}  // namespace

std::string FormatUtc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text) {
    std::tm utc{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    // strptime stops after the pattern, so text left over, as in "2027-01-03T23:30:00Z+1", has to
    // be refused here.
    if (!end || *end != '\0') return std::nullopt;
    // timegm reads the fields as UTC; mktime would shift the result by the device's time zone.
    return std::chrono::system_clock::from_time_t(timegm(&utc));
}

CmpAnswerStore::CmpAnswerStore(std::filesystem::path folder)
    : path_(folder.empty() ? std::filesystem::path{} : folder / kFileName) {}

std::optional<StoredCmpAnswer> CmpAnswerStore::Load() const {
    if (path_.empty()) return std::nullopt;
    const engine::FileText read = engine::FileText::Read(path_);
    if (read.missing) return std::nullopt;
    StoredCmpAnswer answer;
    const std::string why = read.text ? Read(*read.text, answer) : read.problem;
    if (why.empty()) return answer;
    // Asking again is the safe reading of an answer nobody can read; the file stays for a look.
    std::error_code error;
    const std::string base = path_.string() + ".damaged-" + FormatUtc(std::chrono::system_clock::now());
    std::filesystem::path aside = base;
    // Avoids replacing an earlier damaged file from the same second: if the base name is taken,
    // "-1" is tried, then "-2". If exists itself fails it returns false, which ends the loop.
    for (int n = 1; std::filesystem::exists(aside, error); ++n) aside = base + "-" + std::to_string(n);
    std::filesystem::rename(path_, aside, error);
    engine::LogWarning(DevConsentManagementSdk::kTag, fmt::format("{} is unusable ({}); the player is asked again; {}", path_.string(), why,
                                         error ? "it could not be moved aside: " + error.message()
                                               : "it was moved aside to " + aside.string()));
    return std::nullopt;
}

bool CmpAnswerStore::Save(const StoredCmpAnswer& answer) const {
    // With nothing to keep, this counts as success, so the caller sees no failure in memory-only
    // use.
    if (path_.empty()) return true;
    nlohmann::json json = nlohmann::json::object();
    JsonWriter writer{json};
    // Describe is not const because reading fills the fields through it; this writer takes them by
    // const reference, so the answer stays unchanged.
    const_cast<StoredCmpAnswer&>(answer).Describe(writer);
    std::error_code error;
    // A failure here is not reported by itself; the write below then fails and is logged.
    std::filesystem::create_directories(path_.parent_path(), error);
    // On the disk before it takes the old file's place, so a crash leaves one whole answer.
    if (!engine::WriteFileDurably(path_, json.dump(2) + "\n")) {
        engine::LogError(DevConsentManagementSdk::kTag, fmt::format("cannot write {}; the player's answer is not kept", path_.string()));
        return false;
    }
    return true;
}

}  // namespace outside
