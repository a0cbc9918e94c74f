#pragma once
#include <random>

namespace outside {

/// How long an outside SDK takes to answer: `seconds`, plus up to `jitterSeconds` drawn
/// from the SDK's seeded engine.
struct Latency {
    double seconds = 0.2;
    double jitterSeconds = 0;

    double Draw(std::mt19937_64& random) const {
        if (jitterSeconds <= 0) return seconds;
        return seconds + std::uniform_real_distribution<double>(0, jitterSeconds)(random);
    }

    template <class V>
    void Describe(V& v) {
        v.Field("seconds", seconds);
        v.Field("jitterSeconds", jitterSeconds);
    }
};

}  // namespace outside
