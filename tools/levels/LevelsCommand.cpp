#include "tools/levels/LevelsCommand.h"

#include <map>
#include <ostream>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "game/GameComponents.h"
#include "game/Level.h"
#include "game/LevelOrder.h"

namespace tools {
namespace {

constexpr const char* kPackagedOrders[] = {"OrderedLevelOrder", "LevelOrder",  "LevelOrder1", "LevelOrder2",
                                           "LevelOrder3",       "LevelOrder4", "LevelOrder5"};

/// Builds a template in a scratch world; returns what is wrong with it (empty when sound).
std::string CheckTemplate(const engine::Resources& resources, const std::string& path) {
    if (!resources.Exists(path)) return "no template at " + path;
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    std::vector<std::string> errors;
    engine::GameObject* root = world.InstantiateResource(path, nullptr, &errors);
    if (!errors.empty()) return errors.front();
    if (!root || !root->GetComponent<game::Level>()) return path + " has no Level on its root";
    return {};
}

int Check(const engine::Resources& resources, std::ostream& out) {
    game::RegisterGameComponents();
    std::map<std::string, std::string> verdicts;  // template id -> problem, each built once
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
            if (!it->second.empty()) {
                ++problems;
                out << name << "\t" << i << "\t" << id << "\t" << it->second << "\n";
            }
        }
    }
    out << std::size(kPackagedOrders) << " level orders, " << entries << " entries, " << verdicts.size()
        << " templates, " << problems << " problems\n";
    return problems == 0 ? 0 : 1;
}

}  // namespace

int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                     std::ostream& err) {
    if (args.size() != 1 || args[0] != "check") {
        err << "wrapling levels: expected: check\n";
        return 2;
    }
    engine::Resources resources(assetsDir);
    return Check(resources, out);
}

}  // namespace tools
