#pragma once
// Named time-outs. The first listener on a context starts its timer; listeners are told
// once when it elapses, and anyone listening after that is told at once.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "sdk/core/foundation/SingletonBehaviour.h"

namespace BrenmoorGames::Toolkin {

class TimeoutManager final : public SingletonBehaviour<TimeoutManager> {
public:
    static constexpr float DefaultTimeout = 10;
    static constexpr const char* InitializationContext = "InitializationContext";

    struct TimeoutContext {
        engine::Event<> Timeout;
        bool timedOut = false;
        std::vector<engine::DelegateKey> callbacks;  // subscribed now, each once
    };

    /// Starts a timer of `seconds` real time on the context, making it when it is new.
    /// An existing context is re-armed; its earlier timer keeps running and may still fire.
    void CreateContext(const std::string& name, float seconds);
    bool HasTimedOut(const std::string& name) const;
    /// Clears the timed-out mark without starting a timer.
    void ResetTimeout(const std::string& name);

    /// `key` names the callback so it is subscribed once and can be stopped.
    void StartListeningForTimeout(const std::string& name, engine::DelegateKey key, std::function<void()> callback);
    void StopListeningForTimeout(const std::string& name, engine::DelegateKey key);

    template <class C>
    void StartListeningForTimeout(const std::string& name, C* object, void (C::*method)()) {
        StartListeningForTimeout(name, engine::DelegateKey::Of(object, method), [object, method] { (object->*method)(); });
    }
    template <class C>
    void StopListeningForTimeout(const std::string& name, C* object, void (C::*method)()) {
        StopListeningForTimeout(name, engine::DelegateKey::Of(object, method));
    }

private:
    engine::Routine Timer(TimeoutContext& context, float seconds);
    static void Raise(TimeoutContext& context);
    TimeoutContext* Find(const std::string& name) const;

    std::map<std::string, std::unique_ptr<TimeoutContext>> contexts_;
};

}  // namespace BrenmoorGames::Toolkin
