#pragma once
// The notification service's own permission dialog, drawn in a world from a panel template:
// allow or don't allow. It only draws and reports the choice; the service decides on which
// thread the answer travels. Main thread.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace outside {

class PermissionDialog {
public:
    static constexpr const char* kTemplate = "Panels/NotificationPermission";
    using OnAnswer = std::function<void(bool allowed)>;

    /// `world` must outlive the dialog.
    explicit PermissionDialog(engine::World& world) : world_(world) {}
    ~PermissionDialog() { Close(); }
    PermissionDialog(const PermissionDialog&) = delete;
    PermissionDialog& operator=(const PermissionDialog&) = delete;

    /// False when the template cannot be made; nothing is shown then.
    bool Show(const std::string& appName, OnAnswer onAnswer);
    engine::GameObject* openDialog() const { return dialog_.Get(); }

private:
    void Close();
    void OnClick(engine::GameObject& dialog, const char* buttonPath, std::function<void()> action);

    engine::World& world_;
    engine::Ref<engine::GameObject> dialog_;
};

}  // namespace outside
