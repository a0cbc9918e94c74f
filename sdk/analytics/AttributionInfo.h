/*
 * Keeps its own copy of one attribution record behind the IAttributionInfo interface. The getters
 * return references into that copy, so callers must not hold them longer than the object.
 */
#pragma once
#include "sdk/analytics/IAttributionInfo.h"
#include "sdk/analytics/outside/AdjustSdk.h"

namespace BrenmoorGames::TallioModule {

/// One attribution record the Adjust SDK reported.
class AttributionInfo final : public IAttributionInfo {
public:
    explicit AttributionInfo(AdjustAttribution attribution) : attribution_(std::move(attribution)) {}
    const std::string& adid() const override { return attribution_.adid; }
    const AdjustAttribution& attribution() const { return attribution_; }

private:
    AdjustAttribution attribution_;
};

}  // namespace BrenmoorGames::TallioModule
