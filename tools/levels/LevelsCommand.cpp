#include "tools/levels/LevelsCommand.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/Resources.h"
#include "engine/platform/PlatformLog.h"
#include "game/GameComponents.h"
#include "game/level/GameManager.h"
#include "game/level/Level.h"
#include "game/level/LevelOrder.h"
#include "game/rope/Rope.h"
#include "game/rope/Saw.h"
#include "tools/levels/DifficultyCurve.h"
#include "tools/levels/LayoutSignature.h"
#include "tools/levels/LevelPreview.h"
#include "tools/levels/TemplateBoot.h"
#include "tools/levels/ToolLanguages.h"
#include "tools/solver/Autoplayer.h"

namespace tools {
namespace {

// Resource names, in the order they are read. That order also decides which template comes first
// in the validation table and on the preview sheet.
constexpr const char* kPackagedOrders[] = {"OrderedLevelOrder", "LevelOrder",  "LevelOrder1", "LevelOrder2",
                                           "LevelOrder3",       "LevelOrder4", "LevelOrder5"};

/// Builds a template in a scratch world; returns what is wrong with it (empty when sound),
/// each problem naming the template's file and the path inside it.
std::vector<std::string> CheckTemplate(const engine::Resources& resources, const std::string& path) {
    // Looked up before building, so a missing file gets its own message and the later ones can
    // name the file.
    auto file = resources.Locate(path);
    if (!file) return {"no template at " + path};
    // Relative to the resource root, so the report reads the same wherever the assets folder lies.
    const std::string fileName = file->lexically_relative(resources.root()).generic_string();
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    std::vector<std::string> problems;
    engine::GameObject* root = world.InstantiateResource(path, nullptr, &problems);
    for (auto& problem : problems) problem = fileName + ": " + problem;
    // Asked only when the build was otherwise without problems; a template that failed to build
    // would else be reported a second time for lacking its Level.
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

/// Designs the levels built around the rope's limit must follow at least, so the limit is
/// met in more than one shape.
constexpr int kLimitDesigns = 4;
/// Game seconds a level is left untouched to see the rope's colour at its start.
constexpr double kStartSeconds = 1;

/// A fresh game scene in `world` whose level order holds only `id`.
void BuildGameScene(engine::World& world, engine::PlayerPrefs& prefs, const engine::Resources& resources,
                    const std::string& id) {
    ToolLanguages::StartInCurrentWorld(prefs, resources);
    world.CreateGameObject("Boot").AddComponent<TemplateBoot>(id);
    if (auto scene = resources.LoadText("Scenes/Game")) world.Instantiate(nlohmann::json::parse(*scene, nullptr, false));
}

/// Plays `id` in a fresh game scene whose level order holds only that template.
LevelResult PlayTemplate(const engine::Resources& resources, const std::string& id, std::ostream* trace,
                         Autoplayer::Options options) {
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    BuildGameScene(world, prefs, resources, id);
    options.levelTimeLimit = kValidateTimeLimit;
    options.appearTimeLimit = 2;
    options.pressNext = false;
    Autoplayer player(world, options);
    player.SetTrace(trace);
    LevelResult result = player.PlayLevel();
    result.templateId = id;
    return result;
}

/// The warning step (1 to 3) the rope shows before the player has touched anything, 0 for
/// its normal colour: the level is left alone for a moment, long enough for a colour tween.
int StartWarningStep(const engine::Resources& resources, const std::string& id) {
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    BuildGameScene(world, prefs, resources, id);
    for (double t = 0; t < kStartSeconds; t += Autoplayer::kFrameSeconds) world.Step(Autoplayer::kFrameSeconds);
    const auto* manager = world.FindObjectOfType<game::GameManager>();
    const engine::GameObject* level = manager ? manager->level.Get() : nullptr;
    const auto* rope = level ? level->GetComponentInChildren<game::Rope>() : nullptr;
    if (!rope) return 0;
    const engine::Color c = rope->color();
    const engine::Color steps[] = {rope->maxLineSizeColor1, rope->maxLineSizeColor2, rope->maxLineSizeColor3};
    for (int i = 3; i-- > 0;)
        if (std::abs(c.r - steps[i].r) + std::abs(c.g - steps[i].g) + std::abs(c.b - steps[i].b) < 0.06f) return i + 1;
    return 0;
}

/// What the template holds, read without playing it.
struct Contents {
    std::optional<LayoutSignature> signature;
    int saws = 0;
};

Contents ContentsOf(const engine::Resources& resources, const std::string& id) {
    auto prefs = engine::PlayerPrefs::InMemory();
    engine::World world({&prefs, &resources});
    engine::GameObject* root = world.InstantiateResource("Levels/" + id);
    if (!root) return {};
    return {LayoutSignature::Of(*root), static_cast<int>(root->GetComponentsInChildren<game::Saw>().size())};
}

/// One template's verdict: the solver's route, and the route a hurried player takes where
/// the level has a danger to avoid.
struct Verdict {
    LevelResult played;
    /// "fails" (a saw), "snaps" (the rope's limit), "passes" (the danger did not bite), "-".
    std::string wrongRoute = "-";
    double difficulty = 0;
    double solveMilliseconds = 0;
    /// The warning step of the rope before the first move (0: its normal colour).
    int startWarning = 0;
    Contents contents;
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
    v.contents = ContentsOf(resources, id);
    if (v.played.ropeLimit > 0) v.startWarning = StartWarningStep(resources, id);
    return v;
}

/// The designer's marks: the rest levels, and the design each level built around the rope's limit follows.
struct DesignMarks {
    std::set<std::string> rest;
    std::map<std::string, std::string> limitDesigns;
};

DesignMarks ReadDesignMarks(const engine::Resources& resources) {
    DesignMarks marks;
    auto text = resources.LoadText(kDesignMarks);
    auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!json.is_object()) return marks;
    if (json.contains("rest") && json["rest"].is_array())
        for (const auto& id : json["rest"])
            if (id.is_string()) marks.rest.insert(id.get<std::string>());
    if (json.contains("limitDesigns") && json["limitDesigns"].is_object())
        for (const auto& [id, design] : json["limitDesigns"].items())
            if (design.is_string()) marks.limitDesigns[id] = design.get<std::string>();
    return marks;
}

/// "4 designs (hook 3, spiral 3, …)" of the limit levels, noted when fewer than
/// kLimitDesigns; a limit level without a mark counts as a design of its own.
void CheckLimitDesigns(const std::vector<std::string>& limitLevels, const DesignMarks& marks, std::ostream& out,
                      std::string& summary) {
    std::map<std::string, int> designs;
    for (const auto& id : limitLevels) {
        auto it = marks.limitDesigns.find(id);
        ++designs[it == marks.limitDesigns.end() ? "unmarked " + id : it->second];
    }
    std::string counts;
    for (const auto& [design, count] : designs) counts += fmt::format("{}{} {}", counts.empty() ? "" : ", ", design, count);
    summary = fmt::format("{} designs ({})", designs.size(), counts);
    if (static_cast<int>(designs.size()) < kLimitDesigns)
        out << fmt::format("note: the levels built around the rope's limit follow {} designs, fewer than {}\n",
                           designs.size(), kLimitDesigns);
}

/// The curve of every packaged order, each dip a problem; returns the problem count.
int CheckCurves(const engine::Resources& resources, const std::map<std::string, Verdict>& verdicts, std::ostream& out) {
    const std::set<std::string> rest = ReadDesignMarks(resources).rest;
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

/// The mean difficulty of each block of ten of the first packaged order, rest levels aside;
/// each block no harder than the one before is a problem. Returns the problem count.
int CheckBlockMeans(const engine::Resources& resources, const std::map<std::string, Verdict>& verdicts, std::ostream& out) {
    const std::set<std::string> rest = ReadDesignMarks(resources).rest;
    auto text = resources.LoadText(kPackagedOrders[0]);
    auto order = text ? game::LevelOrder::Parse(*text) : std::nullopt;
    if (!order) return 0;
    std::vector<DifficultyCurve::Entry> entries;
    for (std::size_t i = 1; i < order->levels.size(); ++i)
        if (auto it = verdicts.find(order->levels[i].Id); it != verdicts.end())
            entries.push_back({order->levels[i].Id, it->second.difficulty, rest.contains(order->levels[i].Id)});
    std::string means;
    for (double mean : DifficultyCurve::BlockMeans(entries)) means += fmt::format(" {:.1f}", mean);
    out << kPackagedOrders[0] << " difficulty per ten, rest levels aside:" << means << "\n";
    const auto flats = DifficultyCurve::CheckBlocks(entries);
    for (const auto& flat : flats) out << kPackagedOrders[0] << " " << flat.what << "\n";
    return static_cast<int>(flats.size());
}

/// Templates whose layouts are one (mirrored, turned and rescaled copies too): each a problem
/// naming the earliest it repeats; returns the problem count.
int CheckLayouts(const std::vector<std::string>& ids, const std::map<std::string, Verdict>& verdicts, std::ostream& out) {
    std::vector<std::pair<std::string, const LayoutSignature*>> earlier;
    int problems = 0;
    for (const auto& id : ids) {
        auto it = verdicts.find(id);
        if (it == verdicts.end() || !it->second.contents.signature || it->second.contents.signature->empty()) continue;
        const LayoutSignature& mine = *it->second.contents.signature;
        auto repeated = std::find_if(earlier.begin(), earlier.end(),
                                     [&](const auto& e) { return mine.IsRepeatOf(*e.second); });
        if (repeated != earlier.end()) {
            out << fmt::format("{} has the layout of {} (difference {:.2f})\n", id, repeated->first,
                               LayoutSignature::Difference(mine, *repeated->second));
            ++problems;
        }
        earlier.emplace_back(id, &mine);
    }
    return problems;
}

/// Every template of the packaged orders, in first-seen order; an unusable order is a problem.
std::vector<std::string> PackagedTemplateIds(const engine::Resources& resources, std::ostream& out, int& problems) {
    // `ids` keeps the order and `seen` drops repeats, so a template shared by several orders is
    // played or drawn once.
    std::vector<std::string> ids;
    std::set<std::string> seen;
    for (const char* name : kPackagedOrders) {
        auto text = resources.LoadText(name);
        auto order = text ? game::LevelOrder::Parse(*text) : std::nullopt;
        // The same minimum of two entries as in Check, so both commands reject the same short
        // orders.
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
    int solved = 0, sawLevels = 0, manySawLevels = 0, warnedAtStart = 0;
    std::vector<std::string> limitLevels;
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
        manySawLevels += v.contents.saws >= 2;
        if (r.ropeLimit > 0 && r.ropeLimit < kUnlimitedRope && r.warningStep > 0) limitLevels.push_back(ids[i]);
        const std::string limit = r.ropeLimit ? std::to_string(r.ropeLimit) : "-";
        out << fmt::format("{:<10} {:<6} {:>7.1f} {:>6.0f} {:>5} {:>9} {:>4} {:>4} {:<6} {:>6.1f} {:>6.0f}\n", ids[i],
                           r.completed ? "yes" : "NO", r.gameSeconds, r.stats.routeLength, r.stats.wraps,
                           fmt::format("{}/{}", r.stats.maxRopePoints, limit), r.warningStep, r.stats.hazardsPassed,
                           v.wrongRoute, v.difficulty, v.solveMilliseconds)
            << std::flush;
        if (v.startWarning > 0) {
            out << fmt::format("{} starts with its rope in warning colour {}\n", ids[i], v.startWarning);
            ++warnedAtStart;
            ++problems;
        }
    }
    if (whole) {
        problems += CheckLayouts(ids, verdicts, out);
        problems += CheckCurves(resources, verdicts, out);
        std::string designs;
        CheckLimitDesigns(limitLevels, ReadDesignMarks(resources), out, designs);
        out << fmt::format("{} hand levels whose wrong route meets a saw, {} classic levels built around the rope's limit "
                           "in {}\n",
                           sawLevels, limitLevels.size(), designs);
        out << fmt::format("{} levels carry two or more saws; {} start with the rope in a warning colour\n", manySawLevels,
                           warnedAtStart);
        problems += CheckBlockMeans(resources, verdicts, out);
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
    // The console is for the tool's table and progress; the game's own lines below a warning are not.
    engine::PlatformLog::SetConsoleSeverity(engine::LogSeverity::Warning);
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
