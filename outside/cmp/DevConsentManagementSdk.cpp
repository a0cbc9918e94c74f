/*
 * Decides whether consent must be collected, shows or simulates the consent layers, and keeps the
 * resulting answer. Initialize weighs the profile's geography against the kept answer, while each
 * layer goes to CmpDialog if there is one and can open it, and otherwise to CloseLayer, which
 * answers from the profile. Either way the result passes through worker_, where a response is kept
 * before onDismissed hears of it. The worker and the callers share answer_, so it is touched only
 * under answerMutex_ once construction is over.
 */
#include "outside/cmp/DevConsentManagementSdk.h"

#include <fmt/format.h>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {
using namespace BrenmoorGames::ConsentModule;

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevConsentManagementSdk::kTag, text); }

}  // namespace

DevConsentManagementSdk::DevConsentManagementSdk(const OutsideProfiles& profiles)
    : DevConsentManagementSdk(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock(),
                              profiles.dataFolder()) {}

// Members are initialised in the order they are declared, and answer_ is loaded from store_, so
// store_ must stay declared ahead of it.
DevConsentManagementSdk::DevConsentManagementSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock,
                                                 std::filesystem::path dataFolder)
    : profile_(std::move(profile)),
      random_(std::move(random)),
      store_(std::move(dataFolder)),
      answer_(store_.Load()),
      worker_(kTag, std::move(clock)) {}

std::string DevConsentManagementSdk::ReasonToAsk() const {
    if (profile_.alwaysAsk) return "alwaysAsk is set";
    std::lock_guard lock(answerMutex_);
    if (!answer_) return "no answer is kept";
    // Any difference counts, so lowering the version also asks again.
    if (answer_->consentVersion != profile_.consentVersion)
        return fmt::format("the consent version changed ({} answered, {} now)", answer_->consentVersion, profile_.consentVersion);
    const auto answeredAt = ParseUtc(answer_->answeredAt);
    const auto validity = std::chrono::hours(24) * profile_.validityDays;
    // A date that cannot be parsed counts as expired, with the same message. With 365 days the
    // limit is 8760 hours, and an answer exactly that old still stands.
    if (!answeredAt || std::chrono::system_clock::now() - *answeredAt > validity)
        return fmt::format("the answer of {} is older than {} days", answer_->answeredAt, profile_.validityDays);
    return {};
}

void DevConsentManagementSdk::Keep(const CmpUserResponse& response) {
    StoredCmpAnswer answer{.interaction = std::string(ToString(response.interaction)),
                           .consents = {},
                           .answeredAt = FormatUtc(std::chrono::system_clock::now()),
                           .consentVersion = profile_.consentVersion};
    // Keyed by templateId, so if two purposes share an id the later one's status is kept.
    for (const CmpServiceConsent& consent : response.consents) answer.consents[consent.templateId] = consent.status;
    // Saving happens before the lock is taken, so file work does not hold up readers of answer_.
    // It also has to come before the move below empties the local answer.
    store_.Save(answer);
    std::lock_guard lock(answerMutex_);
    answer_ = std::move(answer);
}

std::vector<DevConsentManagementSdk::Purpose> DevConsentManagementSdk::PurposesAsAnswered() const {
    std::vector<Purpose> purposes = profile_.purposes;
    std::lock_guard lock(answerMutex_);
    // Without a kept answer the profile's own statuses are the starting positions.
    if (!answer_) return purposes;
    for (Purpose& purpose : purposes) {
        auto kept = answer_->consents.find(purpose.templateId);
        // A purpose the kept answer does not mention starts off, even if the profile has it on.
        // With A and B on in the profile and only A kept as true, the switches show A on and B
        // off.
        purpose.granularStatus = kept != answer_->consents.end() && kept->second;
    }
    return purposes;
}

void DevConsentManagementSdk::Initialize(OnReady onReady, OnError onError) {
    const double latency = random_.Draw(profile_.latency);
    // Where the player's place is unknown, the SDK asks: not asking is the risk.
    const bool covered = profile_.debugGeography != DebugGeography::NotEEA;
    // Outside the EEA the kept answer is not consulted at all, so alwaysAsk has no effect there.
    const std::string reason = covered ? ReasonToAsk() : std::string();
    const bool collect = covered && !reason.empty();
    if (profile_.initSuccess)
        Log(fmt::format("asked to initialize; ready in {:.2f} s, debug geography {}: consent {}", latency,
                        ToString(profile_.debugGeography),
                        collect    ? "must be collected (" + reason + ")"
                        : covered  ? "need not be collected (the kept answer stands)"
                                   : "need not be collected"));
    else Log(fmt::format("asked to initialize; fails in {:.2f} s", latency));
    // The decision was made above, when Initialize was called, so an answer kept during the
    // latency does not alter it. Just one of the two callbacks runs.
    worker_.PostAfter(latency, [this, collect, onReady = std::move(onReady), onError = std::move(onError)] {
        if (profile_.initSuccess) onReady(CmpStatus{.shouldCollectConsent = collect});
        else onError(profile_.initError);
    });
}

void DevConsentManagementSdk::ShowDialogsIn(engine::World* world) {
    // Replacing the dialog destroys the old one together with its open layer. With null, later
    // layers are answered by CloseLayer.
    dialog_ = world ? std::make_unique<CmpDialog>(*world) : nullptr;
}

void DevConsentManagementSdk::ShowFirstLayer(CmpLayout layout, OnDismissed onDismissed) {
    std::string layer = fmt::format("first layer ({})", ToString(layout));
    // The callback is copied here because CloseLayer still needs it when the dialog cannot open.
    // This layer starts from the profile's statuses, not the kept ones, and so do the switches
    // reached through its manage button.
    if (dialog_ && dialog_->ShowFirstLayer(layout, profile_.purposes, AnswerOnWorker(layer, onDismissed)))
        return Log("shows its " + layer + " and waits for the player");
    CloseLayer(layer, std::move(onDismissed));
}

void DevConsentManagementSdk::ShowSecondLayer(bool showCloseButton, OnDismissed onDismissed) {
    std::string layer = fmt::format("second layer ({} close button, {} purposes)", showCloseButton ? "with" : "without",
                                    profile_.purposes.size());
    if (dialog_ && dialog_->ShowSecondLayer(showCloseButton, PurposesAsAnswered(), AnswerOnWorker(layer, onDismissed)))
        return Log("shows its " + layer + " and waits for the player");
    CloseLayer(layer, std::move(onDismissed));
}

CmpDialog::OnAnswer DevConsentManagementSdk::AnswerOnWorker(std::string layer, OnDismissed onDismissed) {
    return [this, layer = std::move(layer), onDismissed = std::move(onDismissed)](std::optional<CmpUserResponse> response) {
        Log(fmt::format("the player closed its {} with {}", layer, response ? ToString(*response) : "no response"));
        worker_.Post([this, onDismissed, response = std::move(response)] {
            // Kept before the callback, so a ReasonToAsk made from inside it already sees the new
            // answer. Closing without a response leaves the earlier answer in place.
            if (response) Keep(*response);
            onDismissed(response);
        });
    };
}

void DevConsentManagementSdk::CloseLayer(const std::string& layer, OnDismissed onDismissed) {
    const double latency = random_.Draw(profile_.layerLatency);
    Log(fmt::format("shows its {}; closes in {:.2f} s with {}", layer, latency,
                    profile_.dismissWithoutResponse ? "no response" : ToString(Response())));
    worker_.PostAfter(latency, [this, onDismissed = std::move(onDismissed)] {
        if (profile_.dismissWithoutResponse) return onDismissed(std::nullopt);
        const CmpUserResponse response = Response();
        // A simulated answer is stored like a player's, so it can spare the question at the next
        // start.
        Keep(response);
        onDismissed(response);
    });
}

CmpUserResponse DevConsentManagementSdk::Response() const { return ResponseFor(profile_.interaction, profile_.purposes); }

}  // namespace outside
