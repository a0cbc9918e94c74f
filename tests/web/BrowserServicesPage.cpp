// A page that asks the browser for what the game asks of it outside web requests: the
// notification permission and a notification, a vibration, a new tab. Each answer is printed
// as one line for browser_services_test.py, which plays the player's part.
#include <emscripten.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/haptics/Haptics.h"
#include "engine/platform/Application.h"
#include "outside/notifications/SystemPermission.h"
#include "outside/notifications/DesktopNotifier.h"

namespace {

using BrenmoorGames::NotaraModule::PermissionStatus;

std::unique_ptr<outside::SystemPermission> permission;
std::unique_ptr<outside::DesktopNotifier> notifier;

const char* Name(PermissionStatus status) {
    switch (status) {
        case PermissionStatus::NotRequested: return "NotRequested";
        case PermissionStatus::Allowed: return "Allowed";
        default: return "Denied";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string server = argc > 1 ? argv[1] : "";
    permission = outside::MakePlatformPermission();
    notifier = outside::MakePlatformNotifier("Wrapling");
    std::printf("permission before %s\n", Name(permission->Status()));
    permission->Ask([server](bool allowed) {
        std::printf("permission answered %s, now %s\n", allowed ? "yes" : "no", Name(permission->Status()));
        notifier->Post("Wrapling", "Your creature misses you", "");
        engine::Haptics::Play(engine::HapticPreset::Success);
        std::printf("tab opened %s\n", engine::Application::Get().OpenURL(server + "/promo.html") ? "yes" : "no");
    });
    emscripten_exit_with_live_runtime();
}
