/*
 * Lists the local event log or sends one custom event, depending on the words given after the
 * command. Parsing fills a shared EventsArguments and the program's options, and RunEvents then
 * picks the branch. Listing works on the player's data folder directly, while sending starts a
 * headless play with the event attached. Arguments that are rejected here are reported on the
 * error stream and end with exit code 2.
 */
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/EventsTool.h"
#include "app/Play.h"
#include "app/PlayOptions.h"
#include "app/commands/Subcommand.h"
#include "engine/io/Paths.h"
#include "engine/platform/Application.h"

namespace app {
namespace {

struct EventsArguments {
    std::vector<std::string> action;
    tools::EventsListOptions list;
    // Kept as text until the command runs, because an age such as 2h only becomes a time once it
    // is measured against the current clock.
    std::string since;
};

int ListEvents(const EventsArguments& args, CommandRun& run) {
    // A copy, because the arguments are const here and the start time and the follow callback
    // still have to be filled in.
    tools::EventsListOptions list = args.list;
    if (!args.since.empty()) {
        std::string problem;
        list.filter.since = tools::EventFilter::ParseSince(args.since, outside::EventLog::Now(), problem);
        if (!list.filter.since) {
            run.err << "wrapling events: " << problem << "\n";
            return 2;
        }
    }
    if (list.follow) {
        QuitOnStopSignals();
        // Following goes on until the application is asked to quit. The stop signals are hooked up
        // first, so that an interrupt ends the listing through this check.
        list.keepFollowing = [] { return !engine::Application::Get().quitRequested(); };
    }
    return RunEventsList(run.paths.persistentData, list, run.out, run.err);
}

int SendEvent(const EventsArguments& args, CommandRun& run) {
    // Declared outside the try block because Play gets a pointer to it, so it must live until the
    // play has returned. It starts empty and is filled only if the arguments parse.
    std::optional<EventSender> sender;
    try {
        // Skips the word send itself: for "send level_up level=3" the parser gets "level_up" and
        // "level=3".
        sender.emplace(tools::SendArguments::Parse({args.action.begin() + 1, args.action.end()}));
    } catch (const std::invalid_argument& e) {
        run.err << "wrapling events: " << e.what() << "\n";
        return 2;
    }
    run.options.headless = true;
    return Play(run.options, run.paths, run.out, run.err, &*sender);
}

// No words at all means list, so front() is read only after the empty case has returned.
int RunEvents(const EventsArguments& args, CommandRun& run) {
    if (args.action.empty()) return ListEvents(args, run);
    if (args.action.front() != "send") {
        run.err << "wrapling events: \"" << args.action.front()
                << "\" is not an action: give none to list, or send NAME [KEY=VALUE...]\n";
        return 2;
    }
    return SendEvent(args, run);
}

void AddFilterOptions(CLI::App& command, EventsArguments& args) {
    command.add_option("--service", args.list.filter.service, "Only this service's events (Firebase, Adjust)");
    command.add_option("--name", args.list.filter.name, "Only events of this name (an Adjust event is named by its token)");
    command.add_option("--since", args.since, "Only events since a UTC time (2026-12-24T02:30:00Z) or an age (90s, 15m, 2h, 1d)");
    command.add_flag("--rejected", args.list.filter.rejectedOnly, "Only rejected events");
    command.add_flag("--json", args.list.json, "One JSON object per line instead of a table");
    command.add_flag("--follow", args.list.follow, "Keep printing new events as they arrive, until interrupted");
}

}  // namespace

Subcommand AddEventsSubcommand(CLI::App& cli, PlayOptions& options) {
    auto args = std::make_shared<EventsArguments>();
    auto* command = cli.add_subcommand(
        "events", "The local event log: every analytics event the substitutes accepted or rejected (with the reason); "
                  "or send NAME [KEY=VALUE...] to play headless until analytics is ready, send one custom event to "
                  "every analytics service and show what became of it (a VALUE that reads as a whole or decimal "
                  "number is sent as one, anything else as text)");
    command->add_option("action", args->action, "nothing to list, or send NAME [KEY=VALUE...]");
    command->add_option("--data-dir", options.dataDir, "Folder of the player's data");
    command->add_option("--assets", options.assetsDir, "Folder of the packaged resources (send)")
        ->check(CLI::ExistingDirectory);
    command->add_option("--seed", options.seed, "Seed of the outside SDK substitutes (send)");
    command->add_option("--outside", options.outsideOverlay, "JSON file changing the substitutes' profiles (send)")
        ->check(CLI::ExistingFile);
    AddFilterOptions(*command, *args);
    return {command, [args](CommandRun& run) { return RunEvents(*args, run); }};
}

}  // namespace app
