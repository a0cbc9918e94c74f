/*
 * Shows one consent layer at a time and turns the player's click into a CmpUserResponse. Both Show
 * methods go through Open, which removes any earlier layer, then put the purposes in purposes_ and
 * wire the buttons with OnClick. The switches edit purposes_ in place and the buttons read it at
 * click time, so an answer reflects the last switch positions. The answering buttons build the
 * response, close the layer and only then call onAnswer; a null response means that nothing was
 * chosen.
 */
#include "outside/cmp/CmpDialog.h"

#include <fmt/format.h>

#include "outside/cmp/DevConsentManagementSdk.h"
#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"
#include "engine/render/Image.h"
#include "engine/render/RectTransform.h"
#include "engine/render/Text.h"

namespace outside {
namespace {
using namespace BrenmoorGames::ConsentModule;

constexpr engine::Color kSwitchOn{0.18f, 0.62f, 0.31f, 1};
constexpr engine::Color kSwitchOff{0.72f, 0.71f, 0.79f, 1};
constexpr float kKnobTravel = 36;
constexpr float kRowHeight = 140;
// The SDK's own explanation, in English as the SDK ships it.
constexpr const char* kFirstLayerBody =
    "We and our partners use data from your device to show personalised ads, measure them, understand how the "
    "game is played and fix crashes. You can accept all, reject all or choose for each purpose. You can change "
    "your choice at any time in the game's settings.";

// Where the dialog's window sits on the canvas for each layout.
void Place(engine::RectTransform& window, engine::Image* background, CmpLayout layout) {
    float cornerRadius = 48;
    switch (layout) {
        case CmpLayout::FullScreen:
            window.anchorMin = {0, 0}, window.anchorMax = {1, 1}, window.sizeDelta = {0, 0};
            cornerRadius = 0;
            break;
        // The sheet spans the full width and sits 48 units below the bottom edge. That equals the
        // corner radius, so the lower rounded corners fall off the canvas and 1192 of its 1240
        // units show.
        case CmpLayout::Sheet:
            window.anchorMin = {0, 0}, window.anchorMax = {1, 0}, window.pivot = {0.5f, 0};
            window.anchoredPosition = {0, -48}, window.sizeDelta = {0, 1240};
            break;
        case CmpLayout::PopupBottom:
            window.anchorMin = window.anchorMax = {0.5f, 0}, window.pivot = {0.5f, 0};
            window.anchoredPosition = {0, 60}, window.sizeDelta = {980, 1060};
            break;
        // Only the size is set here, so the window keeps the anchors, pivot and position its
        // template gives it.
        case CmpLayout::Undefined:  // the SDK's own default
        case CmpLayout::PopupCenter: window.sizeDelta = {940, 1160}; break;
    }
    if (background) background->cornerRadius = cornerRadius;
}

void ShowSwitch(engine::GameObject& track, bool on) {
    if (auto* image = track.GetComponent<engine::Image>()) image->color = on ? kSwitchOn : kSwitchOff;
    // The knob sits 36 units left or right of its anchor, 72 apart in all; its y stays as the
    // template has it.
    if (auto* knob = track.transform().Find("Knob"))
        if (auto* rect = knob->gameObject().GetComponent<engine::RectTransform>())
            rect->anchoredPosition.x = on ? kKnobTravel : -kKnobTravel;
}

}  // namespace

CmpUserResponse ResponseFor(CmpInteraction interaction, const std::vector<CmpPurpose>& purposes) {
    CmpUserResponse response;
    response.interaction = interaction;
    for (const CmpPurpose& purpose : purposes) {
        // Any interaction other than AcceptAll and DenyAll falls through to the purpose's own
        // status. With A on and B off, AcceptAll gives true, true, DenyAll gives false, false and
        // Granular gives true, false, in the order of the purposes.
        bool status = purpose.granularStatus;
        if (interaction == CmpInteraction::AcceptAll) status = true;
        if (interaction == CmpInteraction::DenyAll) status = false;
        response.consents.push_back({purpose.templateId, status});
    }
    return response;
}

bool CmpDialog::ShowFirstLayer(CmpLayout layout, std::vector<CmpPurpose> purposes, OnAnswer onAnswer) {
    engine::GameObject* layer = Open(kFirstLayer);
    if (!layer) return false;
    if (auto* window = layer->transform().Find("Window")) {
        if (auto* rect = window->gameObject().GetComponent<engine::RectTransform>())
            Place(*rect, window->gameObject().GetComponent<engine::Image>(), layout);
    }
    if (auto* body = layer->transform().Find("Window/Body"))
        if (auto* text = body->gameObject().GetComponent<engine::Text>()) text->text = kFirstLayerBody;
    // This has to be filled before a click can come, because the button actions read the member
    // and not the parameter.
    purposes_ = std::move(purposes);
    // Makes one action per button from the interaction it stands for. The response is built at
    // click time.
    auto answer = [this, onAnswer](CmpInteraction interaction) {
        return [this, onAnswer, interaction] {
            auto response = ResponseFor(interaction, purposes_);
            Close();
            onAnswer(std::move(response));
        };
    };
    OnClick(*layer, "Window/AcceptButton", answer(CmpInteraction::AcceptAll));
    OnClick(*layer, "Window/RejectButton", answer(CmpInteraction::DenyAll));
    // Managing is part of the same dialog: its second layer's choice answers the first layer.
    OnClick(*layer, "Window/ManageButton", [this, onAnswer] {
        // The second layer gets a copy of the purposes and the same onAnswer, so its result
        // reaches whoever opened the first layer. If its template cannot be made, Open has already
        // removed the first layer, so the caller is told that there is no response rather than
        // left waiting.
        if (!ShowSecondLayer(false, purposes_, onAnswer)) {
            Close();
            onAnswer(std::nullopt);
        }
    });
    return true;
}

bool CmpDialog::ShowSecondLayer(bool showCloseButton, std::vector<CmpPurpose> purposes, OnAnswer onAnswer) {
    engine::GameObject* layer = Open(kSecondLayer);
    if (!layer) return false;
    purposes_ = std::move(purposes);
    // Each row refers to its purpose by index, so purposes_ must keep its order and size while the
    // layer is open. Without a Rows object there are no switches, and saving reports the statuses
    // as they were passed in.
    if (auto* rows = layer->transform().Find("Window/Rows"))
        for (std::size_t i = 0; i < purposes_.size(); ++i) AddSwitch(rows->gameObject(), i);
    OnClick(*layer, "Window/SaveButton", [this, onAnswer] {
        auto response = ResponseFor(CmpInteraction::Granular, purposes_);
        Close();
        onAnswer(std::move(response));
    });
    // Accepting here overrides the switches: every purpose is reported as true, whatever the
    // player had set.
    OnClick(*layer, "Window/AcceptButton", [this, onAnswer] {
        auto response = ResponseFor(CmpInteraction::AcceptAll, purposes_);
        Close();
        onAnswer(std::move(response));
    });
    // The button is looked up first because a template may do without it; OnClick alone would log
    // an error for a missing one.
    if (auto* close = layer->transform().Find("Window/CloseButton")) {
        close->gameObject().SetActive(showCloseButton);
        OnClick(*layer, "Window/CloseButton", [this, onAnswer] {
            Close();
            onAnswer(std::nullopt);
        });
    }
    return true;
}

engine::GameObject* CmpDialog::Open(const char* resource) {
    // Runs before the new layer is made, so the old one is gone even when this call fails. Its
    // onAnswer is not called.
    Close();
    engine::GameObject* layer = world_.InstantiateResource(resource);
    if (!layer) engine::LogError(DevConsentManagementSdk::kTag, std::string("cannot make its dialog from \"") + resource + "\"; nothing is shown");
    else world_.DontDestroyOnLoad(*layer);  // a scene change must not take the open question with it
    layer_ = layer;
    return layer;
}

void CmpDialog::Close() {
    if (auto* layer = layer_.Get()) world_.Destroy(*layer);
    // Leaves nothing to destroy, so a second Close in a row, as after a failed Open, does nothing.
    layer_.Reset();
}

void CmpDialog::OnClick(engine::GameObject& layer, const char* buttonPath, std::function<void()> action) {
    auto* found = layer.transform().Find(buttonPath);
    auto* button = found ? found->gameObject().GetComponent<engine::Button>() : nullptr;
    // A missing button is logged and skipped, and the layer stays up with the others working.
    if (!button) return engine::LogError(DevConsentManagementSdk::kTag, std::string("its dialog has no button ") + buttonPath);
    // The button goes with its layer, so the subscription needs no undoing.
    button->onClick.Add(engine::DelegateKey::Named(button), std::move(action));
}

void CmpDialog::AddSwitch(engine::GameObject& rows, std::size_t index) {
    engine::GameObject* row = world_.InstantiateResource(kSwitch, &rows.transform());
    if (!row) return engine::LogError(DevConsentManagementSdk::kTag, fmt::format("cannot make a purpose switch from \"{}\"", kSwitch));
    // Rows are stacked downwards at half-row offsets: index 0 lands at -70, index 1 at -210 and
    // index 2 at -350.
    if (auto* rect = row->GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y = -(static_cast<float>(index) + 0.5f) * kRowHeight;
    if (auto* label = row->transform().Find("Label"))
        if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->text = purposes_[index].name;
    auto* track = row->transform().Find("Track");
    if (!track) return engine::LogError(DevConsentManagementSdk::kTag, "a purpose switch has no Track");
    engine::GameObject& trackObject = track->gameObject();
    ShowSwitch(trackObject, purposes_[index].granularStatus);
    // The track may be held by reference because the click comes from the button on that same
    // track.
    OnClick(*row, "Track", [this, index, &trackObject] {
        bool& on = purposes_[index].granularStatus;
        on = !on;
        ShowSwitch(trackObject, on);
    });
}

}  // namespace outside
