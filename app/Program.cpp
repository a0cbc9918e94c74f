/*
 * Carries out one command line and turns its outcome into an exit code. RunProgram builds the
 * parser, parses, applies --sandbox, --now and --open-url, works out the folders, and then hands
 * over to the subcommand that was named, or to Play when there was none. Those three settings
 * belong to the whole process, so they are in place before either starts. A bad argument ends the
 * run with 2 before that point, and help ends it with 0.
 */
#include "app/Program.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>

#include <CLI/CLI.hpp>

#include "app/Play.h"
#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"
#include "engine/net/EndpointOverride.h"
#include "engine/platform/Application.h"
#include "engine/time/WallClock.h"
#include "sdk/core/logging/LogManager.h"
#include "sdk/core/runtime/SystemReachability.h"
#include "sdk/notifications/outside/DeviceTime.h"

namespace app {
namespace {

// The years --now may name.
constexpr int kEarliestYear = 1970;
constexpr int kLatestYear = 2200;

// CLI11 prints this below the options in the help text. The adjacent literals join into one
// string, so a new line needs its own \n.
constexpr const char* kExamples =
    "Examples:\n"
    "  wrapling --headless --frames 120                play two seconds without a window\n"
    "  wrapling --headless --screenshot level.png      draw the first level to a PNG\n"
    "  wrapling --headless --frames 200 --press N@30   skip to the next level at frame 30\n"
    "  wrapling prefs list                             show the stored progress\n"
    "  wrapling prefs set LevelID int:5                jump to template 5\n"
    "  wrapling store show hoardly                     decrypt and print one encrypted store\n"
    "  wrapling levels check                           check every packaged level order\n"
    "  wrapling config check                           check the packaged configuration before a release\n"
    "  wrapling remote list                            every remote setting: default, cached and remote value\n"
    "  wrapling events --rejected                      the analytics events the substitutes refused, and why\n"
    "  wrapling events send LevelEvent LevelID=3       send one event through every analytics service\n"
    "  wrapling sandbox serve --port 8080              answer the game's HTTP endpoints from assets/Sandbox/\n"
    "  wrapling notifications list                     the scheduled notifications with their fire times\n"
    "  wrapling --now \"2027-01-05 21:30\"               play as if it were that local time\n"
    "  wrapling --open-url wrapling://promo/42         start as if that deep link had opened the game\n"
    "  wrapling ads --frames 600                       play ten seconds headless, then each ad format's state\n"
    "  wrapling debug dump --frames 600                what the testers' debug panel shows after ten seconds";

// What a run sets for the whole process goes with it, so that another run (or a test) in
// the same process starts as a fresh launch would.
struct ProcessSettingsOfThisRun {
    ~ProcessSettingsOfThisRun() {
        engine::WallClock::Reset();
        engine::EndpointOverride::ClearSandbox();
        BrenmoorGames::Toolkin::SystemReachability::SetOverride(std::nullopt);
        // A quit requested during this run, such as by Ctrl-C, would otherwise still stand when
        // the next run in the process begins.
        engine::Application::Get().ClearQuitRequest();
        BrenmoorGames::Utilities::LogManager::Loggers().Configure(std::nullopt);  // the assets' logger levels
    }
};

// The exit code when the command line ends the run here (help, or an error).
std::optional<int> Parse(CLI::App& cli, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        // CLI11 reads a vector of arguments from its back, so the first argument has to stand
        // last.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError: this handler has to come before the general one, or
        // --help would be reported as an error with code 2.
        out << cli.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "wrapling: " << e.what() << " (see wrapling --help)\n";
        return 2;
    }
    return std::nullopt;
}

// An empty address is the normal case without --sandbox and clears one that an earlier run may
// have set. False means that the message is already on `err`.
bool SetSandbox(const std::string& sandbox, std::ostream& err) {
    if (sandbox.empty()) {
        engine::EndpointOverride::ClearSandbox();
        return true;
    }
    if (engine::EndpointOverride::SetSandbox(sandbox)) return true;
    err << "wrapling: --sandbox: " << sandbox << " is not an http or https address without a query\n";
    return false;
}

// Fire times are counted in seconds from 1970; far from today they stop meaning anything,
// and past 2262 they no longer fit the clock: the year is checked before the time is made.
bool SetDeviceTime(const std::string& now, std::ostream& err) {
    using BrenmoorGames::NotaraModule::DeviceTime;
    // Comes before the checks, so that an absent or a refused --now leaves no earlier device time
    // in force.
    DeviceTime::Reset();
    if (now.empty()) return true;
    int year = 0;
    const auto [yearEnd, yearError] = std::from_chars(now.data(), now.data() + now.size(), year);
    // The year has to be exactly the first four characters. "2027-01-05 21:30" stops at the first
    // dash and gives 2027; "27-01-05" stops after two characters and "20270-01-05" after five, so
    // both get the format message further down. A number too large for an int reports an error and
    // ends there too.
    const bool hasYear = yearError == std::errc() && yearEnd == now.data() + 4;
    const bool yearInRange = year >= kEarliestYear && year <= kLatestYear;
    // A well-formed year outside the range gets its own message: "1969-12-31 23:00" is a proper
    // local time, and calling its format wrong would mislead.
    if (hasYear && !yearInRange) {
        err << "wrapling: --now: " << now << " is not between " << kEarliestYear << " and " << kLatestYear << "\n";
        return false;
    }
    const auto time = hasYear ? BrenmoorGames::NotaraModule::ParseLocalDateTime(now) : std::nullopt;
    if (!time) {
        err << "wrapling: --now: \"" << now << "\" is not a local time \"YYYY-MM-DD HH:MM\"\n";
        return false;
    }
    DeviceTime::SetNow(*time);
    return true;
}

// Clears the stored link before looking at the new one, so a run without --open-url, or with a
// refused one, does not start from the link of an earlier run.
bool SetLaunchUrl(const std::string& url, std::ostream& err) {
    engine::Application::Get().SetLaunchURL("");
    if (url.empty()) return true;
    if (!engine::Application::IsDeepLink(url)) {
        err << "wrapling: --open-url: \"" << url << "\" is not a link \"scheme:...\" (e.g. wrapling://promo/42) without blanks\n";
        return false;
    }
    engine::Application::Get().SetLaunchURL(url);
    return true;
}

// Records in the data folder keep full paths: they must stay valid from any working folder.
engine::Paths PathsOf(const PlayOptions& options) {
    engine::Paths paths = engine::Paths::Defaults();
    if (!options.dataDir.empty()) {
        std::error_code ignored;
        // From /home/player, "saves/../data" becomes /home/player/data. The normalising works on
        // the text alone and follows no symbolic links, so the folder need not exist yet. If the
        // working folder can't be read, std::filesystem::absolute gives an empty path and the next
        // line falls back to the folder as typed.
        paths.persistentData = std::filesystem::absolute(options.dataDir, ignored).lexically_normal();
        if (paths.persistentData.empty()) paths.persistentData = options.dataDir;
    }
    if (!options.assetsDir.empty()) paths.packagedAssets = options.assetsDir;
    return paths;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Declared first and so destroyed last: the process settings are reset on each return below,
    // after the other locals are gone.
    ProcessSettingsOfThisRun settingsOfThisRun;
    CLI::App cli{"Wrapling: steer a stretchy creature, wrap its rope around obstacles and bring every item home.",
                 "wrapling"};
    cli.footer(kExamples);
    PlayOptions options;
    AddPlayOptions(cli, options);
    const std::vector<Subcommand> subcommands = AddSubcommands(cli, options);
    // No subcommand means a plain play. With at most one allowed, the loop below has no choice to
    // make between two parsed ones.
    cli.require_subcommand(0, 1);
    if (const auto code = Parse(cli, args, out, err)) return *code;
    // Stops at the first refusal, so a command line with several bad values prints one message.
    if (!SetSandbox(options.sandbox, err) || !SetDeviceTime(options.now, err) || !SetLaunchUrl(options.openUrl, err))
        return 2;
    const engine::Paths paths = PathsOf(options);
    CommandRun run{options, paths, out, err};
    for (const Subcommand& subcommand : subcommands)
        if (subcommand.command->parsed()) return subcommand.run(run);
    return Play(options, paths, out, err);
}

}  // namespace app
