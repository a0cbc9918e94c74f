#include "tools/levels/LevelsCommand.h"

#include <chrono>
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
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/LayoutSignature.h"
#include "tools/levels/LevelPreview.h"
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
    const LevelOrderCheck check = CheckLevelOrders(resources);
    for (const auto& problem : check.problems)
        out << problem.order << "\t" << problem.entry << "\t" << problem.id << "\t" << problem.problem << "\n";
    out << check.orders << " level orders, " << check.entries << " entries, " << check.templates << " templates, "
        << check.problems.size() << " problems\n";
    return check.problems.empty() ? 0 : 1;
}

/// Game seconds the solver may take on one template.
constexpr double kValidateTimeLimit = 240;
/// The designer's marks on the level set: which levels are rests on the curve.
constexpr const char* kDesignMarks = "LevelDesign";
/// The rope's default point limit, far beyond any route: such a level is not built around it.
constexpr int kUnlimitedRope = 150;

/// Plays `id` in a fresh game scene whose level order holds only that template.
LevelResult PlayTemplate(const engine::Resources& resources, const std::string& id, std::ostream* trace,
                         Autoplayer::Options options) {
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    world.CreateGameObject("Boot").AddComponent<TemplateBoot>(id);
    if (auto scene = resources.LoadText("Scenes/Game")) world.Instantiate(nlohmann::json::parse(*scene, nullptr, false));
    options.levelTimeLimit = kValidateTimeLimit;
    options.appearTimeLimit = 2;
    options.pressNext = false;
    Autoplayer player(world, options);
    player.SetTrace(trace);
    LevelResult result = player.PlayLevel();
    result.templateId = id;
    return result;
}

std::string SignatureOf(const engine::Resources& resources, const std::string& id) {
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    engine::GameObject* root = world.InstantiateResource("Levels/" + id);
    return root ? LayoutSignature::Of(*root) : std::string();
}

/// One template's verdict: the solver's route, and the route a hurried player takes where
/// the level has a danger to avoid.
struct Verdict {
    LevelResult played;
    /// "fails" (a saw), "snaps" (the rope's limit), "passes" (the danger did not bite), "-".
    std::string wrongRoute = "-";
    double difficulty = 0;
    double solveMilliseconds = 0;
    std::string signature;
};

Verdict Judge(const engine::Resources& resources, const std::string& id, std::ostream* trace) {
    Verdict v;
    const auto began = std::chrono::steady_clock::now();
    v.played = PlayTemplate(resources, id, trace, {});
    const bool saws = v.played.stats.hazardsPassed > 0;
    const bool limited = v.played.ropeLimit > 0 && v.played.ropeLimit < kUnlimitedRope;
    if (saws) {
        LevelResult wrong = PlayTemplate(resources, id, nullptr, {.bot = {.mindHazards = false}});
        v.wrongRoute = wrong.failed ? "fails" : "passes";
    } else if (limited) {
        LevelResult wrong = PlayTemplate(resources, id, nullptr, {.stopAtSnapBack = true, .bot = {.mindRopeLimit = false}});
        v.wrongRoute = wrong.stats.snapBacks > 0 ? "snaps" : "passes";
    }
    v.solveMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    v.difficulty = DifficultyCurve::Measure(v.played);
    v.signature = SignatureOf(resources, id);
    return v;
}

std::set<std::string> RestLevels(const engine::Resources& resources) {
    std::set<std::string> rest;
    auto text = resources.LoadText(kDesignMarks);
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (json.is_object() && json.contains("rest") && json["rest"].is_array())
        for (const auto& id : json["rest"])
            if (id.is_string()) rest.insert(id.get<std::string>());
    return rest;
}

/// The curve of every packaged order, each dip a problem; returns the problem count.
int CheckCurves(const engine::Resources& resources, const std::map<std::string, Verdict>& verdicts, std::ostream& out) {
    const std::set<std::string> rest = RestLevels(resources);
    int problems = 0;
    for (const char* name : kPackagedOrders) {
        auto text = resources.LoadText(name);
        auto order = text ? game::LevelOrder::Parse(*text) : std::nullopt;
        if (!order) continue;
        std::vector<DifficultyCurve::Entry> entries;
        for (std::size_t i = 1; i < order->levels.size(); ++i) {
            const std::string& id = order->levels[i].Id;
            auto it = verdicts.find(id);
            if (it != verdicts.end()) entries.push_back({id, it->second.difficulty, rest.contains(id)});
        }
        for (const auto& dip : DifficultyCurve::Check(entries)) {
            out << fmt::format("{} entry {} ({}): {}\n", name, dip.index + 1, entries[dip.index].id, dip.what);
            ++problems;
        }
    }
    return problems;
}

/// Templates whose layouts are one, each pair a problem; returns the problem count.
int CheckLayouts(const std::vector<std::string>& ids, const std::map<std::string, Verdict>& verdicts, std::ostream& out) {
    std::map<std::string, std::string> firstWith;  // signature -> id
    int problems = 0;
    for (const auto& id : ids) {
        auto it = verdicts.find(id);
        if (it == verdicts.end() || it->second.signature.empty()) continue;
        auto [first, fresh] = firstWith.try_emplace(it->second.signature, id);
        if (fresh) continue;
        out << id << " has the layout of " << first->second << "\n";
        ++problems;
    }
    return problems;
}

/// Every template of the packaged orders, in first-seen order; an unusable order is a problem.
std::vector<std::string> PackagedTemplateIds(const engine::Resources& resources, std::ostream& out, int& problems) {
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const char* name : kPackagedOrders) {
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
    return ids;
}

/// `only` empty: every template of the packaged orders, then their curves and layouts;
/// otherwise just those, with the bot's trace on `err` when `trace` is set.
int Validate(const engine::Resources& resources, std::vector<std::string> only, bool trace, std::ostream& out,
             std::ostream& err) {
    game::RegisterGameComponents();
    const bool whole = only.empty();
    int problems = 0;
    std::vector<std::string> ids = whole ? PackagedTemplateIds(resources, out, problems) : std::move(only);
    out << fmt::format("{:<10} {:<6} {:>7} {:>6} {:>5} {:>9} {:>4} {:>4} {:<6} {:>6} {:>6}\n", "id", "solved", "seconds",
                       "route", "wraps", "rope/lim", "warn", "saws", "wrong", "diff", "ms");
    std::map<std::string, Verdict> verdicts;
    int solved = 0, sawLevels = 0, limitLevels = 0;
    double milliseconds = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        err << fmt::format("[{}/{}] {}\n", i + 1, ids.size(), ids[i]) << std::flush;
        if (!resources.Exists("Levels/" + ids[i])) {
            out << fmt::format("{:<10} {:<6}\n", ids[i], "missing");
            ++problems;
            continue;
        }
        const Verdict& v = verdicts[ids[i]] = Judge(resources, ids[i], trace ? &err : nullptr);
        const LevelResult& r = v.played;
        solved += r.completed;
        problems += !r.completed;
        milliseconds += v.solveMilliseconds;
        sawLevels += v.wrongRoute == "fails";
        limitLevels += r.ropeLimit > 0 && r.ropeLimit < kUnlimitedRope && r.warningStep > 0;
        const std::string limit = r.ropeLimit ? std::to_string(r.ropeLimit) : "-";
        out << fmt::format("{:<10} {:<6} {:>7.1f} {:>6.0f} {:>5} {:>9} {:>4} {:>4} {:<6} {:>6.1f} {:>6.0f}\n", ids[i],
                           r.completed ? "yes" : "NO", r.gameSeconds, r.stats.routeLength, r.stats.wraps,
                           fmt::format("{}/{}", r.stats.maxRopePoints, limit), r.warningStep, r.stats.hazardsPassed,
                           v.wrongRoute, v.difficulty, v.solveMilliseconds)
            << std::flush;
    }
    if (whole) {
        problems += CheckLayouts(ids, verdicts, out);
        problems += CheckCurves(resources, verdicts, out);
        out << fmt::format("{} hand levels whose wrong route meets a saw, {} classic levels built around the rope's limit\n",
                           sawLevels, limitLevels);
    }
    out << fmt::format("{} of {} templates solved in {:.1f} s, {} problems\n", solved, ids.size(), milliseconds / 1000,
                       problems);
    return problems == 0 ? 0 : 1;
}

}  // namespace

LevelOrderCheck CheckLevelOrders(const engine::Resources& resources) {
    game::RegisterGameComponents();
    std::map<std::string, std::vector<std::string>> verdicts;  // template id -> problems, each built once
    LevelOrderCheck check;
    check.orders = std::size(kPackagedOrders);
    for (const char* name : kPackagedOrders) {
        auto text = resources.LoadText(name);
        std::string error;
        auto order = text ? game::LevelOrder::Parse(*text, &error) : std::nullopt;
        if (!text) error = "missing";
        else if (order && order->levels.size() < 2) error = "fewer than two entries";
        if (!error.empty()) {
            check.problems.push_back({name, "-", "-", error});
            continue;
        }
        for (std::size_t i = 0; i < order->levels.size(); ++i) {
            const std::string& id = order->levels[i].Id;
            auto [it, fresh] = verdicts.try_emplace(id);
            if (fresh) it->second = CheckTemplate(resources, "Levels/" + id);
            ++check.entries;
            for (const auto& problem : it->second) check.problems.push_back({name, std::to_string(i), id, problem});
        }
    }
    check.templates = verdicts.size();
    return check;
}

int RunLevelsCommand(const std::vector<std::string>& args, const std::filesystem::path& assetsDir, std::ostream& out,
                     std::ostream& err, const std::filesystem::path& previewOut) {
    const bool check = args.size() == 1 && args[0] == "check";
    const bool validate = !args.empty() && args[0] == "validate";
    const bool trace = args.size() == 2 && args[0] == "trace";
    const bool preview = !args.empty() && args[0] == "preview" && !previewOut.empty();
    if (!check && !validate && !trace && !preview) {
        err << "wrapling levels: expected: check | validate [ID...] | trace ID | preview [ID...] --out DIR\n";
        return 2;
    }
    engine::Resources resources(assetsDir);
    if (check) return Check(resources, out);
    if (preview) {
        game::RegisterGameComponents();
        int problems = 0;
        std::vector<std::string> ids(args.begin() + 1, args.end());
        if (ids.empty()) ids = PackagedTemplateIds(resources, out, problems);
        return LevelPreview(resources, previewOut).Run(ids, out, err) == 0 && problems == 0 ? 0 : 1;
    }
    return Validate(resources, {args.begin() + 1, args.end()}, trace, out, err);
}

}  // namespace tools
