/*
 * Filters addresses before they reach the desktop or the browser page, and passes incoming deep
 * links to subscribers. OpenURL sends its text through DesktopAddress, records the resulting
 * address, then calls the opener that PlatformOpener chose at construction or that was set later.
 * On the desktop that opener ends in SpawnDetached, which starts a program without waiting for it.
 * Deep links take a separate path: ActivateDeepLink calls the handlers directly and does not run
 * IsDeepLink itself, so a caller that needs the syntax checked does so first.
 */
#include "engine/platform/Application.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/Browser.h"
#else
#include <spawn.h>
#include <sys/wait.h>
// POSIX leaves this declaration to the program; passing it to posix_spawnp gives the child this
// process's environment.
extern char** environ;
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "Application";

#ifdef __EMSCRIPTEN__
// The page is the display: an opened address is a new tab.
Application::UrlOpener PlatformOpener() { return [](const std::string& url) { return browser::OpenTab(url); }; }

bool SpawnDetached(const std::vector<std::string>& args) {
    LogError(kTag, "a page cannot start programs such as " + args[0]);
    return false;
}
#else

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

// `args` must hold at least the program name. The result only says whether the program started;
// its later exit status is dropped.
bool SpawnDetached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow from `args`, which outlives the spawn call, and the list must end in a
    // null pointer.
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns its error number instead of setting errno, so strerror gets that value.
    if (int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ); error != 0) {
        LogError(kTag, "cannot start " + args[0] + ": " + std::strerror(error));
        return false;
    }
    // Reaped on the side: a browser launcher may stay around for as long as the browser.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; stopping there would leave a
        // zombie process.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

Application::UrlOpener PlatformOpener() { return HasDisplay() ? Application::DesktopOpener() : Application::UrlOpener{}; }
#endif

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and pass for
// controls.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

}  // namespace

Application& Application::Get() {
    static Application application;
    return application;
}

// Ids count up from 1, so 0 never names a subscription.
int Application::SubscribeDeepLinkActivated(DeepLinkHandler handler) {
    deepLinkHandlers_.emplace_back(++nextDeepLinkSubscription_, std::move(handler));
    return nextDeepLinkSubscription_;
}

void Application::UnsubscribeDeepLinkActivated(int subscription) {
    std::erase_if(deepLinkHandlers_, [subscription](const auto& entry) { return entry.first == subscription; });
}

// Handlers run in subscription order. One that is removed during delivery still gets this link,
// because the loop walks a copy.
void Application::ActivateDeepLink(const std::string& url) {
    LogInfo(kTag, "opened by the deep link " + url);
    const auto handlers = deepLinkHandlers_;  // a handler may unsubscribe
    for (const auto& [id, handler] : handlers) handler(url);
}

bool Application::IsDeepLink(std::string_view url) {
    const auto colon = url.find(':');
    // Both sides of the first colon must be non-empty, which also makes front() below valid: "a:b"
    // passes, ":b" and "a:" do not.
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == url.size()) return false;
    const auto schemeChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
               c == '.';
    };
    const char first = url.front();
    if (!((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'))) return false;
    if (!std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), schemeChar)) return false;
    return std::none_of(url.begin(), url.end(), [](char c) { return IsControl(c) || c == ' '; });
}

Application::Application()
    : identifier_(WRAPLING_APP_IDENTIFIER),
      version_(WRAPLING_APP_VERSION),
      opener_(PlatformOpener()) {}

std::optional<std::string> Application::DesktopAddress(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), IsControl)) return std::nullopt;
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon + 1 == url.size()) return std::nullopt;
    auto schemeIs = [scheme = url.substr(0, colon)](std::string_view name) {
        // Only the scheme is lowered, so `name` must be given in lower case; "HTTPS" matches
        // "https".
        return std::equal(scheme.begin(), scheme.end(), name.begin(), name.end(),
                          [](char a, char b) { return AsciiLower(a) == b; });
    };
    if (schemeIs("http") || schemeIs("https")) return std::string(url);
    if (!schemeIs("market")) return std::nullopt;
    // A desktop has no store app: a store page address opens the store's web page instead.
    constexpr std::string_view kDetails = "//details?id=";
    std::string_view rest = url.substr(colon + 1);
    // The id must have at least one character: "//details?id=&hl=en" is refused because "&"
    // follows at once.
    if (!rest.starts_with(kDetails) || rest.size() == kDetails.size() || rest[kDetails.size()] == '&') return std::nullopt;
    // Only the leading slashes go, since kStoreWebPage ends in one: "//details?id=abc" adds
    // "details?id=abc" to it.
    return std::string(kStoreWebPage) + std::string(rest.substr(std::string_view("//").size()));
}

bool Application::IsOpenableURL(std::string_view url) { return DesktopAddress(url).has_value(); }

bool Application::OpenURL(std::string url) {
    std::optional<std::string> address = DesktopAddress(url);
    if (!address) {
        std::string shown = url;
        // A refused address may hold line breaks or escapes, so they are masked before it is
        // quoted in the log.
        std::replace_if(shown.begin(), shown.end(), IsControl, '?');
        LogError(kTag, "OpenURL refused, only http, https and market URLs are opened: " + shown);
        return false;
    }
    url = std::move(*address);
    LogInfo(kTag, "OpenURL " + url);
    lastOpenedURL_ = std::move(url);
    // Having no opener counts as success. The address is recorded before the opener runs, so it
    // stays recorded if that fails.
    return !opener_ || opener_(lastOpenedURL_);
}

Application::UrlOpener Application::DesktopOpener(std::string program) {
    return [program = std::move(program)](const std::string& url) { return SpawnDetached({program, url}); };
}

}  // namespace engine
