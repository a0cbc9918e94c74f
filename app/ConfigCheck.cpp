/*
 * Gathers the faults of a packaged configuration into one list and prints them for the command
 * line. CheckConfiguration reads three config assets into typed objects, then hands them, or the
 * resources themselves, to one check after another. The checks share a ConfigFindings, which turns
 * a resource name into its file path and keeps the problems in the order they were found. An asset
 * that cannot be read is itself a finding and leaves a default object behind, so the later checks
 * still run. RunConfigCommand turns the list into output lines and an exit code.
 */
#include "app/ConfigCheck.h"

#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <type_traits>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/NotificationPlan.h"
#include "app/RemoteData.h"
#include "app/RemoteTool.h"
#include "engine/core/FieldList.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "outside/adjust/AdjustEventRules.h"
#include "outside/firebase/FirebaseAnalyticsRules.h"
#include "sdk/ads/mediation/ApplovinMediationServiceConfig.h"
#include "sdk/ads/module/RevenueEventValidation.h"
#include "sdk/ads/module/TovaloConfig.h"
#include "sdk/analytics/CatalogueValidation.h"
#include "sdk/analytics/TallioConfig.h"
#include "sdk/analytics/TallioUtility.h"
#include "sdk/remoteconfig/Nimbra.h"
#include "tools/levels/LevelsCommand.h"

namespace app {
namespace {

using BrenmoorGames::TallioModule::TallioConfig;
using BrenmoorGames::TallioModule::TallioUtility;
using BrenmoorGames::TovaloModule::ApplovinMediationServiceConfig;
using BrenmoorGames::TovaloModule::RevenueEventValidation;
using BrenmoorGames::TovaloModule::TovaloConfig;

// Resource names, used both to load the assets and to label their findings; FileOf turns them into
// file paths for the output.
constexpr std::string_view kTovaloAsset = "Config/TovaloConfig";
constexpr std::string_view kTallioAsset = "Config/TallioConfig";
constexpr std::string_view kMediationAsset = "Config/ApplovinMediationServiceConfig";
constexpr std::string_view kNimbraAsset = "Config/NimbraConfig";

/// The problems found so far, each named by the file the resource is packaged in.
class ConfigFindings {
public:
    // Keeps a reference, so the resources must outlive the findings.
    explicit ConfigFindings(const engine::Resources& resources) : resources_(resources) {}

    void Add(std::string_view resource, std::string path, std::string message) {
        // A message of several lines (a list of missing events) reads as one.
        std::string line;
        for (char c : message) line += c == '\n' ? ' ' : c;
        // The file is looked up here, when the problem is added, so callers pass the resource name
        // and never a path.
        problems.push_back({FileOf(resource), std::move(path), std::move(line)});
    }
    std::string FileOf(std::string_view resource) const {
        // A resource that cannot be located, such as one just reported missing, has no file to
        // name; its resource name stands in.
        auto file = resources_.Locate(resource);
        return file ? file->lexically_relative(resources_.root()).generic_string() : std::string(resource);
    }

    std::vector<ConfigProblem> problems;

private:
    const engine::Resources& resources_;
};

// Gives nothing after adding a finding with the path "-", which stands for the file as a whole.
// Callers only need to skip their work and must not report the failure again.
std::optional<nlohmann::json> ReadConfigJson(const engine::Resources& resources, std::string_view resource, ConfigFindings& findings) {
    auto text = resources.LoadText(resource);
    if (!text) {
        findings.Add(resource, "-", "missing");
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested below,
    // and one broken file does not end the whole run.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        findings.Add(resource, "-", "not valid JSON");
        return std::nullopt;
    }
    return json;
}

/// The asset as the game reads it; every value it cannot take is a problem.
template <engine::Describable T>
T ReadConfigAsset(const engine::Resources& resources, std::string_view resource, ConfigFindings& findings) {
    // Starts from the type's defaults, which are what the caller gets when the file is missing or
    // is not JSON.
    T asset{};
    const auto json = ReadConfigJson(resources, resource, findings);
    if (!json) return asset;
    for (const auto& problem : engine::ReadFields(*json, asset)) {
        // "field.path: what is wrong"
        const auto colon = problem.text.find(": ");
        // Splits at the first ": " only, so a message with a colon of its own stays whole. For
        // example "a.b: bad value: 7" gives the path "a.b" and the message "bad value: 7". Text
        // without the separator is filed under "-".
        if (colon == std::string::npos) findings.Add(resource, "-", problem.text);
        else findings.Add(resource, problem.text.substr(0, colon), problem.text.substr(colon + 2));
    }
    return asset;
}

/// TovaloConfig's threshold lists by field name, read off its field list.
struct ConfigThresholdLists {
    // The pointers lead into the described config, which has to stay alive and unmoved while the
    // lists are in use.
    std::vector<std::pair<std::string, const std::vector<int>*>> ecpm, cumulative;

    // Called by Describe for each field with its name and value. Any annotations are accepted and
    // ignored.
    template <class T, class... Annotations>
    void Field(std::string_view name, T& value, const Annotations&...) {
        // The type is tested at compile time because taking the address as a vector of int would
        // not compile for fields of other types.
        if constexpr (std::is_same_v<T, std::vector<int>>) {
            // The name's ending decides the kind of list, so a new threshold list is checked only
            // if its field name keeps one of these two endings.
            if (name.ends_with("CumulativeRevenueEventThresholds")) cumulative.emplace_back(name, &value);
            else if (name.ends_with("EcpmEventThresholds")) ecpm.emplace_back(name, &value);
        }
    }
};

// Takes the TovaloConfig by value: the lists collected below point into this copy, which lives
// until the function returns.
void CheckRevenueThresholds(TovaloConfig tovalo, const TallioConfig& tallio, ConfigFindings& findings) {
    // Lets the ad module's validation ask about event names without knowing TallioConfig. The
    // lambdas refer to `tallio`, so the catalogue must not outlive this call.
    const BrenmoorGames::TovaloModule::RevenueEventCatalogue catalogue{
        .ecpmEventName = [&](int threshold) { return TallioUtility::GetECPMEventName(tallio, threshold); },
        .cumulativeRevenueEventName =
            [&](int threshold) { return TallioUtility::GetCumulativeRevenueEventName(tallio, threshold); },
        .cumulativeRevenueCountEventName =
            [&](int threshold) { return TallioUtility::GetCumulativeRevenueCountEventName(tallio, threshold); },
        .isKnownEvent = [&](const std::string& name) { return tallio.events.contains(name); },
    };
    ConfigThresholdLists lists;
    tovalo.Describe(lists);
    // Each list yields at most one finding here, under its field name; a message of several lines
    // is flattened by Add.
    for (const auto& [field, list] : lists.ecpm)
        if (auto result = RevenueEventValidation::ValidateEcpmEvents(list, catalogue); !result.success)
            findings.Add(kTovaloAsset, field, result.message);
    for (const auto& [field, list] : lists.cumulative)
        if (auto result = RevenueEventValidation::ValidateCumulativeRevenueEvents(list, catalogue); !result.success)
            findings.Add(kTovaloAsset, field, result.message);
}

/// The catalogue as the configuration tooling checks it, then each token as the analytics
/// services would take it.
void CheckEventCatalogue(const nlohmann::json& tallio, const TallioConfig& config, ConfigFindings& findings) {
    // On JSON that is not an object, find gives end() as well, so such a file skips this part.
    const auto events = tallio.find("events");
    if (events != tallio.end()) {
        const auto validation = BrenmoorGames::TallioModule::CatalogueValidation::Of(*events);
        std::string_view rest = validation.message;
        while (!rest.empty()) {
            // Each entry of the message is taken to begin with a line break and "[". The search
            // starts at 1 to step over the entry's own beginning, and the substr drops that line
            // break. For example "\n[a] x\n[b] y" has its next entry at 6, so "[a] x" is added and
            // the rest becomes "\n[b] y". Line breaks inside an entry that are not followed by "["
            // do not split it.
            const auto next = rest.find("\n[", 1);
            findings.Add(kTallioAsset, "events", std::string(rest.substr(1, next == std::string_view::npos ? next : next - 1)));
            rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
        }
    }
    // An event may carry a token for either service, both or none. An empty token is passed over,
    // not reported.
    for (const auto& [name, event] : config.events) {
        const std::string adjustToken = event.adjustToken();
        BrenmoorGames::TallioModule::AdjustEvent tracked;
        tracked.token = adjustToken;
        if (!adjustToken.empty())
            if (auto refusal = outside::AdjustEventRules::CheckEvent(tracked, {}); !refusal.empty())
                findings.Add(kTallioAsset, "events." + name + "._adjustToken", "Adjust refuses it: " + refusal);
        if (!event.token.empty())
            if (auto check = outside::FirebaseAnalyticsRules::CheckEvent(event.token, {}); !check.rejection.empty())
                findings.Add(kTallioAsset, "events." + name + ".token", "Firebase refuses it: " + check.rejection);
    }
}

// The rules for unit ids live in the config type; this only files their results under the
// mediation asset.
void CheckAdUnitIds(const ApplovinMediationServiceConfig& config, ConfigFindings& findings) {
    for (const auto& problem : config.UnitIdProblems()) findings.Add(kMediationAsset, problem.field, problem.message);
}

/// Every key a launch binds must name a provider that is registered.
void CheckRemoteKeyProviders(const engine::Resources& resources, ConfigFindings& findings) {
    using BrenmoorGames::NimbraModule::Nimbra;
    // In-memory preferences keep the check away from the saved ones.
    auto prefs = engine::PlayerPrefs::InMemory();
    // Declared outside the try block so that the registrations stay alive while the Nimbra lookups
    // below run.
    std::optional<RemoteRegistrations> launch;
    try {
        RemoteToolOptions options;
        options.assetsDir = resources.root();
        launch.emplace(prefs, options);
    } catch (const std::exception& e) {
        // Without the registrations there is nothing to compare the keys with, so this check ends
        // with a single finding. The checks after it still run.
        return findings.Add("Config/Outside", "-", e.what());
    }
    const auto* nimbra = Nimbra::Config();
    if (!nimbra) return findings.Add(kNimbraAsset, "-", "missing: no remote key has a provider");
    std::set<std::string> checked;
    for (const auto& config : Nimbra::ConfigList())
        for (const auto& field : config.BindFields()) {
            const std::string key = field->key();
            // A key bound by several fields is checked once, and the message names the first field
            // that binds it.
            if (!checked.insert(key).second) continue;
            const std::string where = field->assetName() + "." + field->fieldName();
            const auto provider = nimbra->settingProviderMap.find(key);
            // A provider that is absent, empty or made only of spaces and tabs counts as none. The
            // end test comes first because the second half reads through the iterator.
            const bool blank = provider == nimbra->settingProviderMap.end() ||
                               provider->second.find_first_not_of(" \t") == std::string::npos;
            if (blank)
                findings.Add(kNimbraAsset, "settingProviderMap." + key,
                             fmt::format("remote key \"{}\" ({}) has no provider", key, where));
            else if (!Nimbra::FindService(provider->second))
                findings.Add(kNimbraAsset, "settingProviderMap." + key,
                             fmt::format("remote key \"{}\" ({}) names the provider \"{}\", which the game does not have",
                                         key, where, provider->second));
        }
}

// Runs the packaged plans through NotificationPlan's own parsers. They add problems of single
// entries to the vector, while a false result means the whole text was unusable.
void CheckPackagedNotificationPlans(const engine::Resources& resources, ConfigFindings& findings) {
    const RemoteData packaged = RemoteData::Packaged(resources);
    std::vector<std::string> problems;
    if (!NotificationPlan::ParseContexts(packaged.notificationContextRemote, problems))
        problems.push_back("not a JSON array");
    for (auto& problem : problems) findings.Add("NotificationContexts", "-", std::move(problem));
    // The strings were moved out but their slots remain; without the clear they would be filed
    // again, under NotificationSchedules.
    problems.clear();
    if (!NotificationPlan::ParseSchedules(packaged.notificationSchedulesRemote, problems))
        problems.push_back("not a JSON array");
    for (auto& problem : problems) findings.Add("NotificationSchedules", "-", std::move(problem));
}

void CheckPackagedLevelOrders(const engine::Resources& resources, ConfigFindings& findings) {
    // The loop keeps the temporary result alive, since it binds to a member of it. An entry of "-"
    // concerns the whole order; entry "12" with id "x" gives the path "levels[12] x".
    for (const auto& problem : tools::CheckLevelOrders(resources).problems)
        findings.Add(problem.order, problem.entry == "-" ? "-" : "levels[" + problem.entry + "] " + problem.id,
                     problem.problem);
}

}  // namespace

std::vector<ConfigProblem> CheckConfiguration(const std::filesystem::path& assets) {
    // Declared before the findings, which hold a reference to it.
    const engine::Resources resources(assets);
    ConfigFindings findings(resources);
    const auto tovalo = ReadConfigAsset<TovaloConfig>(resources, kTovaloAsset, findings);
    const auto tallio = ReadConfigAsset<TallioConfig>(resources, kTallioAsset, findings);
    const auto mediation = ReadConfigAsset<ApplovinMediationServiceConfig>(resources, kMediationAsset, findings);
    CheckRevenueThresholds(tovalo, tallio, findings);
    // The catalogue check needs the raw JSON beside the typed config, so the asset is read a
    // second time here.
    if (const auto json = ReadConfigJson(resources, kTallioAsset, findings)) CheckEventCatalogue(*json, tallio, findings);
    CheckAdUnitIds(mediation, findings);
    CheckRemoteKeyProviders(resources, findings);
    CheckPackagedNotificationPlans(resources, findings);
    CheckPackagedLevelOrders(resources, findings);
    // The explicit move matters: a member of a local object is not moved on return by itself, and
    // the list would be copied.
    return std::move(findings.problems);
}

// Only declares the options. The references are filled when `cli` parses, so both strings must
// still exist then.
CLI::App* AddConfigCommand(CLI::App& cli, std::string& action, std::string& assetsDir) {
    auto* command = cli.add_subcommand(
        "config", "Check the packaged configuration before a release: check (revenue thresholds against the event "
                  "catalogue, ad unit ids, the catalogue's names and tokens, a provider for every remote key, the "
                  "notification plans, the level orders); exit 1 when anything is wrong");
    // Any word passes the parser; RunConfigCommand refuses the ones it does not know.
    command->add_option("action", action, "check")->required();
    command->add_option("--assets", assetsDir, "Folder of the packaged resources to check")->check(CLI::ExistingDirectory);
    return command;
}

int RunConfigCommand(const std::string& action, const std::filesystem::path& assets, std::ostream& out,
                     std::ostream& err) {
    // Tested before anything is loaded, with its own exit code, so a script can tell a mistyped
    // command from a faulty configuration.
    if (action != "check") {
        err << "wrapling config: \"" << action << "\" is not an action: give check\n";
        return 2;
    }
    // The game's own lines about what it loads would bury the findings.
    engine::PlatformLog::SetConsoleSeverity(engine::LogSeverity::Fatal);
    const auto problems = CheckConfiguration(assets);
    for (const auto& problem : problems) out << problem.file << ": " << problem.path << ": " << problem.message << "\n";
    if (problems.empty()) out << "the configuration in " << assets.string() << " is sound\n";
    else out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return problems.empty() ? 0 : 1;
}

}  // namespace app
