#pragma once
#include <optional>
#include <string_view>

#include "engine/render/Button.h"
#include "engine/render/InputField.h"
#include "game/SceneSingleton.h"

namespace game {

/// The testers' corner of the HUD: a toggle that shows the debug group and a field that
/// jumps to a typed shown level number. Testers also open and close the SDK's debug panel
/// here, by holding the toggle or with F12; while the panel is open it counts as a pop-up,
/// so the debug keys rest.
class DebugManager : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "DebugManager";
    /// How long the toggle is held to open or close the debug panel, in seconds of real time.
    static constexpr double kPanelHoldSeconds = 1.0;

    engine::Ref<engine::InputField> levelSelect;
    engine::Ref<engine::GameObject> testerToggleButton;
    engine::Ref<engine::GameObject> testerObjectGroup;
    /// Confirms the typed level; templates cannot bind a button to a method by name.
    engine::Ref<engine::Button> levelSelectButton;
    bool isDebug = false;

    template <class V>
    void Describe(V& v) {
        v.Field("levelSelect", levelSelect);
        v.Field("testerToggleButton", testerToggleButton);
        v.Field("testerObjectGroup", testerObjectGroup);
        v.Field("levelSelectButton", levelSelectButton);
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void DevButtonToggle();
    /// Shows or hides the corner for a device found to be a tester after the game scene
    /// started (the advertising id arrives late).
    void ShowTesterCorner(bool tester);
    void DebugLevelSelectorButton();

    /// A shown level number typed by a tester: a non-negative 16-bit integer, else nullopt.
    static std::optional<int> ParseLevelNumber(std::string_view text);

private:
    void TrackHold();
    /// Keeps the pop-up counter raised exactly while the panel is open, however it closed.
    void CountPanelAsPopUp();

    bool tester_ = false;
    double holdStart_ = -1;  // real time the toggle went down; -1 while it is up
    bool holdUsed_ = false;  // the hold opened or closed the panel, so its release is no tap
    bool countedOpen_ = false;
};

}  // namespace game
