#pragma once
// The substitute's full-screen test ad, drawn over the game in a world: the network and eCPM
// of the creative, a countdown and, once it has run out, a close button. Closing before the
// end (the device's back key) is an early close; a rewarded ad earns nothing then. Without a
// player at the window the card closes itself when the countdown ends. It only draws and
// reports; the SDK decides on which thread its callbacks travel. Main thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Key.h"
#include "outside/common/OutsideClock.h"

namespace engine {
class World;
}

namespace outside {

class TestAdCard {
public:
    static constexpr const char* kTemplate = "Panels/MaxTestAd";
    /// The device's back key: closes the ad at once, finished or not.
    static constexpr engine::Key kBackKey = engine::Key::X;
    /// A tap on the ad's call to action.
    static constexpr engine::Key kTapKey = engine::Key::C;

    enum class Closing { ByPlayer, ByItself };

    struct Creative {
        std::string formatName;
        std::string network;
        double ecpm = 0;
        std::string currency;
        double viewSeconds = 0;
        bool rewarded = false;
    };

    struct Handlers {
        std::function<void()> onClicked;
        /// The countdown ran out (a rewarded ad has earned its reward).
        std::function<void()> onCompleted;
        /// The card is gone; `completed`: its countdown had run out.
        std::function<void(bool completed)> onClosed;
    };

    /// Null when the card's template cannot be made. `world` and `clock` must outlive the card.
    static std::unique_ptr<TestAdCard> Open(engine::World& world, std::shared_ptr<OutsideClock> clock, Closing closing,
                                            Creative creative, Handlers handlers);
    ~TestAdCard();
    TestAdCard(const TestAdCard&) = delete;
    TestAdCard& operator=(const TestAdCard&) = delete;

    /// Takes the card off screen as the back key would.
    void Close();
    /// The card's objects while it is on screen.
    engine::GameObject* root() const { return root_.Get(); }
    bool completed() const { return completed_; }

private:
    TestAdCard(engine::World& world, std::shared_ptr<OutsideClock> clock, Closing closing, Creative creative,
               Handlers handlers);
    bool Build();
    void Tick();
    void Complete();
    engine::GameObject* Child(std::string_view path) const;
    void SetText(std::string_view path, std::string text) const;

    engine::World& world_;
    std::shared_ptr<OutsideClock> clock_;
    Closing closing_;
    Creative creative_;
    Handlers handlers_;
    double endsAt_ = 0;
    int shownSeconds_ = -1;
    bool completed_ = false;
    bool closed_ = false;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace outside
