/*
 * Supplies one shared attribution with an empty adid, for use where a reference is needed before
 * real data exists.
 */
#pragma once
#include <string>

#include "sdk/analytics/IAttributionInfo.h"

namespace BrenmoorGames::TallioModule {

/// No attribution yet: an empty adid.
class NullAttribution final : public IAttributionInfo {
public:
    static const NullAttribution& Instance() {
        static const NullAttribution instance;
        return instance;
    }
    // The returned reference holds because the shared instance lasts until program exit.
    const std::string& adid() const override { return adid_; }

private:
    NullAttribution() = default;
    std::string adid_;
};

}  // namespace BrenmoorGames::TallioModule
