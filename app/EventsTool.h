#pragma once
// `wrapling events`: the local event log listed through the tester command, and `events send`,
// which plays headless until the analytics module is ready, sends one custom event to every
// analytics service, and shows what the substitutes made of it.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/events/EventsCommand.h"
#include "tools/events/SendArguments.h"

namespace app {

class AppServices;

/// Lists the event log of `dataDir`. Returns the exit code (0, 1 unreadable log).
int RunEventsList(const std::filesystem::path& dataDir, const tools::EventsListOptions& options, std::ostream& out,
                  std::ostream& err);

/// Drives one `events send` run, frame by frame.
class EventSender {
public:
    /// Gives up when the analytics module is not ready after this long. Wall time: headless
    /// frames run far faster than real time, while what the boot waits for (the network) does not.
    static constexpr std::chrono::seconds kReadyLimit{60};

    explicit EventSender(tools::SendArguments event) : event_(std::move(event)) {}

    /// Called before each frame; true once the run is over. Main thread.
    bool Step(AppServices& services, std::ostream& out, std::ostream& err);
    /// 0 sent and logged; 1 the module did not become ready or the log was not written.
    int exitCode() const { return exitCode_; }

private:
    void Send(AppServices& services, std::ostream& out);
    bool Finish(AppServices& services, std::ostream& out, std::ostream& err);

    tools::SendArguments event_;
    std::optional<std::chrono::steady_clock::time_point> startedAt_;
    // Shared with the module's continuation, which may outlive a run that gave up.
    std::shared_ptr<std::optional<bool>> ready_ = std::make_shared<std::optional<bool>>();
    int framesSinceSent_ = -1;
    std::int64_t lastIdBefore_ = 0;
    int exitCode_ = 0;
};

}  // namespace app
