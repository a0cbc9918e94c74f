/*
 * Runs a timed test ad from opening to closing and reports taps, completion and closing to its
 * handlers. Open hands out a card only if Build succeeds; from then on a frame hook calls Tick,
 * which reads keys and the clock and leads to Complete or Close. The flags completed_ and closed_
 * keep completion and closing to one report each. The handlers are called without a check, so all
 * three must be set.
 */
#include "outside/max/TestAdCard.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/platform/PlatformLog.h"
#include "engine/render/Button.h"
#include "engine/render/Text.h"

namespace outside {
namespace {
constexpr const char* kTag = "Outside-Max";
}

std::unique_ptr<TestAdCard> TestAdCard::Open(engine::World& world, std::shared_ptr<OutsideClock> clock,
                                             Closing closing, Creative creative, Handlers handlers) {
    std::unique_ptr<TestAdCard> card(
        new TestAdCard(world, std::move(clock), closing, std::move(creative), std::move(handlers)));
    if (!card->Build()) return nullptr;
    return card;
}

TestAdCard::TestAdCard(engine::World& world, std::shared_ptr<OutsideClock> clock, Closing closing, Creative creative,
                       Handlers handlers)
    : world_(world),
      clock_(std::move(clock)),
      closing_(closing),
      creative_(std::move(creative)),
      handlers_(std::move(handlers)) {}

TestAdCard::~TestAdCard() {
    // The hook is keyed by this card and captures it, so it must go before the card does.
    // Destroying an open card takes it off screen without calling onClosed.
    world_.RemoveFrameHooks(this);
    if (auto* root = root_.Get()) world_.Destroy(*root);
}

bool TestAdCard::Build() {
    engine::GameObject* root = world_.InstantiateResource(kTemplate);
    if (!root) {
        engine::LogError(kTag, fmt::format("cannot make its test ad from \"{}\"", kTemplate));
        return false;
    }
    world_.DontDestroyOnLoad(*root);  // the game may change scenes behind the ad
    root_ = root;
    endsAt_ = clock_->Now() + creative_.viewSeconds;
    SetText("Card/Format", creative_.formatName);
    SetText("Card/Network", creative_.network);
    SetText("Card/Ecpm", fmt::format("eCPM {:.2f} {}", creative_.ecpm, creative_.currency));
    SetText("Card/Message", creative_.rewarded ? "Watch to the end to earn the reward" : "");
    auto onClick = [this](std::string_view path, std::function<void()> action) {
        engine::GameObject* found = Child(path);
        auto* button = found ? found->GetComponent<engine::Button>() : nullptr;
        if (!button) return engine::LogError(kTag, fmt::format("its test ad has no button {}", path));
        button->onClick.Add(engine::DelegateKey::Named(this), std::move(action));
    };
    onClick("Card/CallToAction", [this] { handlers_.onClicked(); });
    onClick("CloseButton", [this] { Close(); });
    world_.AddFrameHook(engine::FramePhase::AfterUpdate, this, [this] { Tick(); });
    // The first tick fills in the countdown at once instead of a frame later. With viewSeconds at
    // 0 it already completes the ad, so handlers can run before Open returns.
    Tick();
    return true;
}

void TestAdCard::Tick() {
    if (closed_) return;
    if (world_.input.GetKeyDown(kTapKey)) handlers_.onClicked();
    // Back is checked before the clock, so pressing it in the frame the time runs out still counts
    // as an early close.
    if (world_.input.GetKeyDown(kBackKey)) return Close();
    const double left = endsAt_ - clock_->Now();
    if (!completed_ && left <= 0) return Complete();
    // Rounded up, so 2.3 seconds left shows 3 and 0 is not shown; the label is written only when
    // the number changes.
    const int seconds = static_cast<int>(std::ceil(left));
    if (completed_ || seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    SetText("Card/Countdown", std::to_string(seconds));
}

void TestAdCard::Complete() {
    completed_ = true;
    SetText("Card/Countdown", "");
    if (creative_.rewarded) SetText("Card/Message", "Reward earned");
    if (engine::GameObject* close = Child("CloseButton")) close->SetActive(true);
    handlers_.onCompleted();
    if (closing_ == Closing::ByItself) Close();
}

void TestAdCard::Close() {
    if (closed_) return;
    // Set before onClosed, so a handler that calls Close again returns at once.
    closed_ = true;
    if (auto* root = root_.Get()) world_.Destroy(*root);
    root_.Reset();
    handlers_.onClosed(completed_);
}

engine::GameObject* TestAdCard::Child(std::string_view path) const {
    engine::GameObject* root = root_.Get();
    auto* found = root ? root->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
}

void TestAdCard::SetText(std::string_view path, std::string text) const {
    engine::GameObject* found = Child(path);
    if (auto* label = found ? found->GetComponent<engine::Text>() : nullptr) label->text = std::move(text);
}

}  // namespace outside
