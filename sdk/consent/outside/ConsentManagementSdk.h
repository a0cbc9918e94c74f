#pragma once
// The consent-management SDK, as the data-usage consent manager uses it: it decides whether
// the player must be asked, shows its own first layer (the consent dialog) and second layer
// (one switch per purpose), and reports what the player chose. Every callback runs on the
// SDK's own thread.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrenmoorGames::ConsentModule {

/// How the first layer is laid out; the numbers are those of the configuration asset.
enum class CmpLayout { Undefined = 0, FullScreen = 1, Sheet = 2, PopupBottom = 3, PopupCenter = 4 };

/// What the player did in a layer.
enum class CmpInteraction { AcceptAll, DenyAll, Granular, NoInteraction };

struct CmpServiceConsent {
    std::string templateId;
    bool status = false;
};

struct CmpUserResponse {
    CmpInteraction interaction = CmpInteraction::NoInteraction;
    std::vector<CmpServiceConsent> consents;
};

struct CmpStatus {
    /// The SDK must ask the player before data is used.
    bool shouldCollectConsent = false;
};

class ConsentManagementSdk {
public:
    using OnReady = std::function<void(CmpStatus status)>;
    using OnError = std::function<void(std::string message)>;
    /// Null when the layer closed without a response.
    using OnDismissed = std::function<void(std::optional<CmpUserResponse> response)>;

    virtual ~ConsentManagementSdk() = default;

    /// Exactly one of the callbacks runs, on the SDK's thread. Main thread.
    virtual void Initialize(OnReady onReady, OnError onError) = 0;
    /// `onDismissed` runs on the SDK's thread when the dialog closes. Main thread.
    virtual void ShowFirstLayer(CmpLayout layout, OnDismissed onDismissed) = 0;
    virtual void ShowSecondLayer(bool showCloseButton, OnDismissed onDismissed) = 0;
};

constexpr std::string_view ToString(CmpLayout layout) {
    switch (layout) {
        case CmpLayout::Undefined: return "Undefined";
        case CmpLayout::FullScreen: return "FullScreen";
        case CmpLayout::Sheet: return "Sheet";
        case CmpLayout::PopupBottom: return "PopupBottom";
        case CmpLayout::PopupCenter: return "PopupCenter";
    }
    return "Undefined";
}

constexpr std::string_view ToString(CmpInteraction interaction) {
    switch (interaction) {
        case CmpInteraction::AcceptAll: return "AcceptAll";
        case CmpInteraction::DenyAll: return "DenyAll";
        case CmpInteraction::Granular: return "Granular";
        case CmpInteraction::NoInteraction: return "NoInteraction";
    }
    return "NoInteraction";
}

inline bool ParseEnum(std::string_view name, CmpLayout& layout) {
    for (CmpLayout candidate : {CmpLayout::Undefined, CmpLayout::FullScreen, CmpLayout::Sheet, CmpLayout::PopupBottom,
                                CmpLayout::PopupCenter})
        if (ToString(candidate) == name) return layout = candidate, true;
    return false;
}

inline bool ParseEnum(std::string_view name, CmpInteraction& interaction) {
    for (CmpInteraction candidate : {CmpInteraction::AcceptAll, CmpInteraction::DenyAll, CmpInteraction::Granular,
                                     CmpInteraction::NoInteraction})
        if (ToString(candidate) == name) return interaction = candidate, true;
    return false;
}

/// "AcceptAll [ads: true, analytics: false]", for logs.
inline std::string ToString(const CmpUserResponse& response) {
    std::string text(ToString(response.interaction));
    text += " [";
    for (std::size_t i = 0; i < response.consents.size(); ++i) {
        if (i) text += ", ";
        text += response.consents[i].templateId + ": " + (response.consents[i].status ? "true" : "false");
    }
    return text + "]";
}

}  // namespace BrenmoorGames::ConsentModule
