#pragma once
// The advertising module's debug panel: beside the required entries the service's Ready
// flag; among the optional ones every format's state, switches, last ad and revenue
// records and threshold lists, buttons that load and show each format (and hide and
// destroy the banner and MREC) with an editable test tag, and the network's own debugger.
#include <array>
#include <memory>

#include "sdk/ads/module/IAd.h"
#include "sdk/ads/module/TovaloConfig.h"
#include "sdk/core/debugpanel/ModuleDebugger.h"

namespace BrenmoorGames::TovaloModule {

class Tovalo;
class CappedFullScreenAdFacade;

class TovaloDebugger final : public Toolkin::ModuleDebugger<TovaloDebugger, Tovalo, TovaloConfig> {
public:
    /// The formats in the order of their pages (and of the module's facades).
    enum class Format { Banner, Interstitial, RewardedVideo, AppOpen, Mrec };
    static constexpr std::size_t kFormatCount = 5;

    /// The records last heard from a format's facade; null until one came.
    struct LastRecords {
        AdData ad;
        AdRevenueData revenue;
    };

    /// The placement the show buttons pass; none until a tester enters one.
    const AdTag& TestTag() const { return testTag_; }
    /// Empty text is no tag.
    void SetTestTag(const std::string& tag);
    const LastRecords& Last(Format format) const { return (*records_)[static_cast<std::size_t>(format)]; }

protected:
    void InitializeRequiredParameters() override;
    void InitializeOptionalParameters() override;

private:
    using Records = std::array<LastRecords, kFormatCount>;
    using Thresholds = TovaloConfig::Thresholds TovaloConfig::*;

    /// What differs between the pages of two formats.
    struct Page {
        Format format;
        const char* name;    // "AppOpen": the retry view and the configuration's names
        const char* prefix;  // the states, the ad data and the buttons ("" for app open)
        int base;            // the retry view; data at base + 40, thresholds + 49, buttons + 60
        int statesAt;        // IsLoading, IsLoaded, IsShowing, then the cap's views
        IAd& (*facade)();
        int (*retryAttempt)();
        CappedFullScreenAdFacade* (*capped)();  // null: the format has no show cap
        IAdPartialScreen* (*partial)();         // null: no hide and destroy
        Thresholds ecpmThresholds;
        Thresholds revenueThresholds;
    };
    static const std::array<Page, kFormatCount> kPages;

    void SubscribeToRecords();
    void AddGeneralEntries();
    void AddSettings();
    void AddFormatEntries(const Page& page);
    void AddAdData(const Page& page);
    void AddButtons(const Page& page);

    AdTag testTag_;
    // Shared with the facades' handlers, which outlive a reset debugger.
    std::shared_ptr<Records> records_ = std::make_shared<Records>();
};

}  // namespace BrenmoorGames::TovaloModule
