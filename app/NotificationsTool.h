#pragma once
// `wrapling notifications`: what the device's notification service keeps in the data folder,
// as a tester looks at it and changes it with the game closed.
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace app {

struct NotificationsToolOptions {
    std::string action;  // list | schedule | deliver
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
    std::string outsideOverlay;
    std::optional<std::uint64_t> seed;
    // schedule
    std::optional<int> id;
    std::string title;
    std::string body;
    std::optional<double> inHours;
    std::string data;
};

/// The `notifications` subcommand, filling `options`; its --data-dir and --now are the program's own.
CLI::App* AddNotificationsCommand(CLI::App& cli, NotificationsToolOptions& options, std::string& dataDir, std::string& now);

int RunNotificationsTool(const NotificationsToolOptions& options, std::ostream& out, std::ostream& err);

}  // namespace app
