#pragma once
// Hands a value to a static setter (a module's UseSdk, an override) for the life of the object,
// and the empty value ({}: null, nullopt) back when it ends, however the test ends: a failed
// ASSERT returns early and would skip a hand-written reset, leaving a pointer to a double that
// is gone for the tests after it.
#include <utility>

namespace testsupport {

template <auto Setter>
class ScopedSetting {
public:
    template <class Value>
    explicit ScopedSetting(Value&& value) {
        Setter(std::forward<Value>(value));
    }
    ~ScopedSetting() { Setter({}); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;
};

}  // namespace testsupport
