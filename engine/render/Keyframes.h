#pragma once
#include <algorithm>
#include <vector>

namespace engine {

/// The value of a keyframed property at `time`: linear between keys, held before the first
/// and after the last. Keys are in time order and not empty; `valueOf` reads a key's value.
template <class Key, class ValueOf>
auto SampleKeys(const std::vector<Key>& keys, float time, ValueOf valueOf) {
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) return valueOf(keys.front());
    if (next == keys.end()) return valueOf(keys.back());
    const Key& prev = *(next - 1);
    const float span = next->time - prev.time;
    const float u = span > 0 ? (time - prev.time) / span : 1.0f;
    return valueOf(prev) + (valueOf(*next) - valueOf(prev)) * u;
}

}  // namespace engine
