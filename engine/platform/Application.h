#pragma once
// The running application: its identity, lifecycle flags and the platform's open-URL call.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Application {
public:
    /// Hands a checked URL to the desktop; returns whether that worked.
    using UrlOpener = std::function<bool(const std::string& url)>;

    /// The process-wide instance.
    static Application& Get();

    /// Takes the build's identity; opens URLs in a new tab in the browser build, on the
    /// desktop when a display is present, otherwise only records and logs them.
    Application();

    const std::string& identifier() const { return identifier_; }
    const std::string& version() const { return version_; }
    std::string_view platform() const { return "Linux"; }
    bool isEditor() const { return false; }

    /// Whether the game keeps running while its window is in the background.
    bool runInBackground = false;

    /// Safe from any thread and from signal handlers.
    void RequestQuit() { quitRequested_.store(true); }
    bool quitRequested() const { return quitRequested_.load(); }
    /// A new run in the same process starts without the last one's request.
    void ClearQuitRequest() { quitRequested_.store(false); }

    /// The store's web page for an app; a market://details?id=… address opens it.
    static constexpr std::string_view kStoreWebPage = "https://play.google.com/store/apps/";

    /// Opens an http or https URL, or a market://details?id=… store address as the store's web
    /// page; anything else is refused with an error line. Every opened address is recorded
    /// and logged. Main thread.
    bool OpenURL(std::string url);
    const std::string& lastOpenedURL() const { return lastOpenedURL_; }

    /// Replaces how accepted URLs are opened; an empty opener only records and logs them
    /// (headless runs, tests).
    void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

    /// The deep link that started the app; empty for an ordinary start. Set before the
    /// services start (`wrapling --open-url`).
    const std::string& launchURL() const { return launchURL_; }
    void SetLaunchURL(std::string url) { launchURL_ = std::move(url); }
    /// Each deep link that opens the app while it runs reaches `handler`. Main thread.
    using DeepLinkHandler = std::function<void(const std::string& url)>;
    int SubscribeDeepLinkActivated(DeepLinkHandler handler);
    void UnsubscribeDeepLinkActivated(int subscription);
    /// The platform: a deep link opened the running app.
    void ActivateDeepLink(const std::string& url);
    /// "scheme:rest", the scheme a letter followed by letters, digits, "+", "-" or ".", and
    /// no control character or blank anywhere.
    static bool IsDeepLink(std::string_view url);

    /// Runs `program URL` directly (no shell), without waiting for it to finish.
    static UrlOpener DesktopOpener(std::string program = "xdg-open");
    static bool IsOpenableURL(std::string_view url);
    /// What the desktop is given for `url`, or nullopt when it is refused.
    static std::optional<std::string> DesktopAddress(std::string_view url);

private:
    std::string identifier_;
    std::string version_;
    std::atomic<bool> quitRequested_{false};
    std::string lastOpenedURL_;
    UrlOpener opener_;
    std::string launchURL_;
    std::vector<std::pair<int, DeepLinkHandler>> deepLinkHandlers_;
    int nextDeepLinkSubscription_ = 0;
};

}  // namespace engine
