/*
 * Answers review requests and launches from a profile, or from a drawn sheet when there is a world
 * for it. Managers only forward to the one DevReviewSdk, which owns the token counter, the random
 * source, the sheet and the worker. Request hands out a numbered token, and Launch accepts a token
 * only if its number has been issued. Results go through worker_, so callbacks do not run inside
 * the call that asked for them.
 */
#include "outside/review/DevReviewSdk.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/platform/PlatformLog.h"

namespace outside {
namespace {
using namespace BrenmoorGames::RatovaModule;

constexpr std::string_view kTokenPrefix = "review-";

void Log(std::string_view text) { engine::PlatformLog::Write(engine::LogSeverity::Debug, DevReviewSdk::kTag, text); }

/// The number in a token this library handed out, or 0.
int TokenNumber(const std::string& token) {
    // "review-7" gives 7. "review-7x" gives 0 because parsing stops before the end, and so do
    // "review-" and a number too large for int.
    if (!token.starts_with(kTokenPrefix)) return 0;
    int number = 0;
    const char* first = token.data() + kTokenPrefix.size();
    const char* last = token.data() + token.size();
    auto [end, error] = std::from_chars(first, last, number);
    // from_chars accepts a minus sign, so "review--3" gives -3; Launch turns away anything not
    // above 0.
    return error == std::errc{} && end == last && end != first ? number : 0;
}
}  // namespace

// Holds a plain reference, so the DevReviewSdk must outlive each manager it has handed out, even
// though managers are shared pointers.
class DevReviewSdk::Manager final : public ReviewManager {
public:
    explicit Manager(DevReviewSdk& sdk) : sdk_(sdk) {}
    void RequestReviewFlow(OnRequested onRequested) override { sdk_.Request(std::move(onRequested)); }
    void LaunchReviewFlow(const ReviewInfo& info, OnLaunched onLaunched) override { sdk_.Launch(info, std::move(onLaunched)); }

private:
    DevReviewSdk& sdk_;
};

DevReviewSdk::DevReviewSdk(const OutsideProfiles& profiles)
    : DevReviewSdk(profiles.Read<Profile>(kSdk), profiles.seed().EngineFor(kSdk), profiles.clock()) {}

DevReviewSdk::DevReviewSdk(Profile profile, std::mt19937_64 random, std::shared_ptr<OutsideClock> clock)
    : profile_(std::move(profile)), random_(std::move(random)), worker_(kTag, std::move(clock)) {}

DevReviewSdk::~DevReviewSdk() = default;

std::shared_ptr<ReviewManager> DevReviewSdk::CreateReviewManager() {
    Log("review manager created");
    return std::make_shared<Manager>(*this);
}

void DevReviewSdk::ShowDialogsIn(engine::World* world) { sheet_ = world ? std::make_unique<ReviewSheet>(*world) : nullptr; }

void DevReviewSdk::Request(ReviewManager::OnRequested onRequested) {
    const double latency = random_.Draw(profile_.latency);
    const ReviewErrorCode error = profile_.requestError;
    ReviewInfo info;
    // Numbers start at 1, which leaves 0 free to mean "no token". A failed request uses up no
    // number and answers with an empty token.
    if (error == ReviewErrorCode::NoError) info.token = fmt::format("{}{}", kTokenPrefix, ++issued_);
    Log(fmt::format("review flow requested; answers in {:.2f} s with {}", latency, ToString(error)));
    worker_.PostAfter(latency, [error, info = std::move(info), onRequested = std::move(onRequested)] { onRequested(error, info); });
}

void DevReviewSdk::Launch(const ReviewInfo& info, ReviewManager::OnLaunched onLaunched) {
    const int number = TokenNumber(info.token);
    // With three tokens issued, "review-3" passes and "review-4" does not. The number is not used
    // up, so a token may be launched again.
    if (number <= 0 || number > issued_.load()) {
        Log("review flow launched with information it did not hand out");
        return worker_.Post([onLaunched = std::move(onLaunched)] { onLaunched(ReviewErrorCode::ErrorLaunchingFlow); });
    }
    // The sheet is tried only for a profile that reports success. A launch error, no world, or a
    // Show that fails leads to the timed answer below, which is why the callback is copied here
    // and not moved.
    if (profile_.launchError == ReviewErrorCode::NoError && sheet_ &&
        sheet_->Show([this, onLaunched] {
            Log("the review sheet closed; the flow completes");
            // The sheet closes on the main thread; posting moves the callback to the worker, where
            // the other answers run.
            worker_.Post([onLaunched] { onLaunched(ReviewErrorCode::NoError); });
        }))
        return Log("shows its review sheet and waits for the player");
    const double latency = random_.Draw(profile_.sheetLatency);
    const ReviewErrorCode error = profile_.launchError;
    Log(fmt::format("review flow launched; completes in {:.2f} s with {}", latency, ToString(error)));
    worker_.PostAfter(latency, [error, onLaunched = std::move(onLaunched)] { onLaunched(error); });
}

}  // namespace outside
