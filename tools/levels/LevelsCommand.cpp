#include "tools/levels/LevelsCommand.h"

#include <map>
#include <ostream>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/GameComponents.h"
#include "game/Level.h"
#include "game/LevelOrder.h"
#include "tools/levels/TemplateBoot.h"
#include "tools/solver/Autoplayer.h"

namespace tools {
namespace {

constexpr const char* kPackagedOrders[] = {"OrderedLevelOrder", "LevelOrder",  "LevelOrder1", "LevelOrder2",
                                           "LevelOrder3",       "LevelOrder4", "LevelOrder5"};

/// Builds a template in a scratch world; returns what is wrong with it (empty when sound),
/// each problem naming the template's file and the path inside it.
std::vector<std::string> CheckTemplate(const engine::Resources& resources, const std::string& path) {
    auto file = resources.Locate(path);
    if (!file) return {"no template at " + path};
    const std::string fileName = file->lexically_relative(resources.root()).generic_string();
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    std::vector<std::string> problems;
    engine::GameObject* root = world.InstantiateResource(path, nullptr, &problems);
    for (auto& problem : problems) problem = fileName + ": " + problem;
    if (problems.empty() && (!root || !root->GetComponent<game::Level>())) problems.push_back(path + " has no Level on its root");
    return problems;
}

int Check(const engine::Resources& resources, std::ostream& out) {
    game::RegisterGameComponents();
    std::map<std::string, std::vector<std::string>> verdicts;  // template id -> problems, each built once
    int entries = 0, problems = 0;
    for (const char* name : kPackagedOrders) {
        auto text = resources.LoadText(name);
        std::string error;
        auto order = text ? game::LevelOrder::Parse(*text, &error) : std::nullopt;
        if (!text) error = "missing";
        else if (order && order->levels.size() < 2) error = "fewer than two entries";
        if (!error.empty()) {
            out << name << "\t-\t-\t" << error << "\n";
            ++problems;
            continue;
        }
        for (std::size_t i = 0; i < order->levels.size(); ++i) {
            const std::string& id = order->levels[i].Id;
            auto [it, fresh] = verdicts.try_emplace(id);
            if (fresh) it->second = CheckTemplate(resources, "Levels/" + id);
            ++entries;
            for (const auto& problem : it->second) {
                ++problems;
                out << name << "\t" << i << "\t" << id << "\t" << problem << "\n";
            }
        }
    }
    out << std::size(kPackagedOrders) << " level orders, " << entries << " entries, " << verdicts.size()
        << " templates, " << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}

/// Game seconds the solver may take on one template.
constexpr double kValidateTimeLimit = 240;

/// Plays `id` in a fresh game scene whose level order holds only that template.
LevelResult PlayTemplate(const engine::Resources& resources, const std::string& id, std::ostream* trace) {
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    world.CreateGameObject("Boot").AddComponent<TemplateBoot>(id);
    if (auto scene = resources.LoadText("Scenes/Game")) world.Instantiate(nlohmann::json::parse(*scene, nullptr, false));
    Autoplayer player(world, {.levelTimeLimit = kValidateTimeLimit, .appearTimeLimit = 2, .pressNext = false});
    player.SetTrace(trace);
    LevelResult result = player.PlayLevel();
    result.templateId = id;
    return result;
}

/// `only` empty: every template of the packaged orders; otherwise just those, with the
/// bot's trace on `err` when `trace` is set.
int Validate(const engine::Resources& resources, std::vector<std::string> only, bool trace, std::ostream& out,
             std::ostream& err) {
    game::RegisterGameComponents();
    std::vector<std::string> ids = std::move(only);  // in first-seen order across the orders
    std::set<std::string> seen;
    int problems = 0;
    for (const char* name : kPackagedOrders) {
        if (!ids.empty()) break;
        auto text = resources.LoadText(name);
        auto order = text ? game::LevelOrder::Parse(*text) : std::nullopt;
        if (!order || order->levels.size() < 2) {
            out << name << ": missing or unusable level order\n";
            ++problems;
            continue;
        }
        for (const auto& entry : order->levels)
            if (seen.insert(entry.Id).second) ids.push_back(entry.Id);
    }
    out << fmt::format("{:<16} {:<7} {:>8} {:>11} {:>11}\n", "id", "solved", "seconds", "rope points", "wrap points");
    int solved = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        err << fmt::format("[{}/{}] {}\n", i + 1, ids.size(), ids[i]) << std::flush;
        if (!resources.Exists("Levels/" + ids[i])) {
            out << fmt::format("{:<16} {:<7}\n", ids[i], "missing");
            ++problems;
            continue;
        }
        LevelResult r = PlayTemplate(resources, ids[i], trace ? &err : nullptr);
        solved += r.completed;
        problems += !r.completed;
        out << fmt::format("{:<16} {:<7} {:>8.1f} {:>11} {:>11}\n", ids[i], r.completed ? "yes" : "NO", r.gameSeconds,
                           r.stats.maxRopePoints, r.stats.maxWrapPoints)
            << std::flush;
    }
    out << solved << " of " << ids.size() << " templates solved, " << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                     std::ostream& err) {
    const bool check = args.size() == 1 && args[0] == "check";
    const bool validate = !args.empty() && args[0] == "validate";
    const bool trace = args.size() == 2 && args[0] == "trace";
    if (!check && !validate && !trace) {
        err << "wrapling levels: expected: check | validate [ID...] | trace ID\n";
        return 2;
    }
    engine::Resources resources(assetsDir);
    if (check) return Check(resources, out);
    return Validate(resources, {args.begin() + 1, args.end()}, trace, out, err);
}

}  // namespace tools
