#pragma once
// The consent substitute's own dialog, drawn in a world from panel templates: a first layer
// (accept, reject, manage) in the requested layout and a second layer with a switch per
// purpose. It only draws and reports the player's choice; the substitute decides on which
// thread the answer travels on. Main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/consent/outside/ConsentManagementSdk.h"

namespace engine {
class World;
}

namespace outside {

/// One consent purpose (a data-processing service) of the second layer.
struct CmpPurpose {
    std::string templateId;
    std::string name;
    /// Its switch's position when the player sets them one by one.
    bool granularStatus = true;

    template <class V>
    void Describe(V& v) {
        v.Field("templateId", templateId);
        v.Field("name", name);
        v.Field("granularStatus", granularStatus);
    }
};

/// The answer for an interaction: accept and deny set every purpose, granular keeps each one's status.
BrenmoorGames::ConsentModule::CmpUserResponse ResponseFor(BrenmoorGames::ConsentModule::CmpInteraction interaction,
                                                          const std::vector<CmpPurpose>& purposes);

class CmpDialog {
public:
    static constexpr const char* kFirstLayer = "Panels/CmpFirstLayer";
    static constexpr const char* kSecondLayer = "Panels/CmpSecondLayer";
    static constexpr const char* kSwitch = "Panels/CmpPurposeSwitch";
    /// Null when the player closed the layer without choosing.
    using OnAnswer = std::function<void(std::optional<BrenmoorGames::ConsentModule::CmpUserResponse>)>;

    /// `world` must outlive the dialog.
    explicit CmpDialog(engine::World& world) : world_(world) {}
    /// An open layer goes with the dialog: its buttons call back into it.
    ~CmpDialog() { Close(); }
    CmpDialog(const CmpDialog&) = delete;
    CmpDialog& operator=(const CmpDialog&) = delete;

    /// False when the layer's template cannot be made; nothing is shown then.
    bool ShowFirstLayer(BrenmoorGames::ConsentModule::CmpLayout layout, std::vector<CmpPurpose> purposes, OnAnswer onAnswer);
    bool ShowSecondLayer(bool showCloseButton, std::vector<CmpPurpose> purposes, OnAnswer onAnswer);

    /// The layer on screen, if any.
    engine::GameObject* openLayer() const { return layer_.Get(); }

private:
    engine::GameObject* Open(const char* resource);
    void Close();
    void OnClick(engine::GameObject& layer, const char* buttonPath, std::function<void()> action);
    void AddSwitch(engine::GameObject& rows, std::size_t index);

    engine::World& world_;
    engine::Ref<engine::GameObject> layer_;
    // The switches' positions while the second layer is open.
    std::vector<CmpPurpose> purposes_;
};

}  // namespace outside
