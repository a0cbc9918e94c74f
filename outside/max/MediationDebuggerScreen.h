#pragma once
// The substitute's own mediation debugger, drawn over the game: the profile's units and
// networks and the latest callbacks, until the tester closes it. Main thread.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class World;
}

namespace outside {

class MediationDebuggerScreen {
public:
    static constexpr const char* kTemplate = "Panels/MaxMediationDebugger";

    /// Null when the template cannot be made. `world` must outlive the screen.
    static std::unique_ptr<MediationDebuggerScreen> Open(engine::World& world);
    ~MediationDebuggerScreen();
    MediationDebuggerScreen(const MediationDebuggerScreen&) = delete;
    MediationDebuggerScreen& operator=(const MediationDebuggerScreen&) = delete;

    void SetText(const std::string& text);
    /// Null once the tester has closed it.
    engine::GameObject* root() const { return root_.Get(); }

private:
    explicit MediationDebuggerScreen(engine::World& world) : world_(world) {}

    engine::World& world_;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace outside
