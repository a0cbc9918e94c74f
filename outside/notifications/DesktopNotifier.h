#pragma once
// Posts a due notification to the desktop through the freedesktop notification service
// (libnotify). Where there is no such service (headless, CI) the posting is logged instead.
// Any one thread at a time.
#include <memory>
#include <string>

namespace outside {

class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;
    /// Shows title and text with `icon` (a theme icon name or a file; empty: none).
    virtual void Post(const std::string& title, const std::string& text, const std::string& icon) = 0;
};

/// The notifier of the build: libnotify on the desktop, the Notification API in the browser.
std::unique_ptr<DesktopNotifier> MakePlatformNotifier(std::string appName);

class LibnotifyNotifier final : public DesktopNotifier {
public:
    explicit LibnotifyNotifier(std::string appName) : appName_(std::move(appName)) {}
    ~LibnotifyNotifier() override;
    LibnotifyNotifier(const LibnotifyNotifier&) = delete;
    LibnotifyNotifier& operator=(const LibnotifyNotifier&) = delete;

    void Post(const std::string& title, const std::string& text, const std::string& icon) override;

private:
    std::string appName_;
    bool initialized_ = false;
};

}  // namespace outside
