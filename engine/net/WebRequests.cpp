#include "engine/net/WebRequests.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <optional>
#include <utility>

#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/net/WebWorker.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {
constexpr std::string_view kTag = "WebRequests";
// A transfer reports its own time-out a moment after it has passed.
constexpr double kReportSlackSeconds = 1.0;

// The one world with a web-request layer, and that layer.
const World* layerWorld = nullptr;
std::weak_ptr<WebRequests> worldLayer;
}  // namespace

WebRequests::WebRequests(const std::filesystem::path& assetsFolder)
    : assets_(assetsFolder), worker_(WebWorker::Start()) {}

WebRequests::~WebRequests() = default;

WebRequests* WebRequests::Find(World& world) {
    auto existing = worldLayer.lock();
    return existing && layerWorld == &world ? existing.get() : nullptr;
}

WebRequests& WebRequests::Of(World& world) {
    if (auto* existing = Find(world)) return *existing;
    // The frame hook holds the only owning handle: when the world drops its hooks, the
    // worker stops and whatever is still in flight is cancelled.
    auto created = std::make_shared<WebRequests>(world.resources().root());
    world.AddFrameHook(FramePhase::BeforeUpdate, created.get(), [created] { created->DeliverCompleted(); });
    layerWorld = &world;
    worldLayer = created;
    return *created;
}

std::shared_ptr<WebOperation> WebRequests::Get(WebRequest request, Completion onDone) {
    assert(std::this_thread::get_id() == mainThread_ && "web requests are started on the main thread");
    const std::uint64_t id = nextId_++;
    auto operation = std::make_shared<WebOperation>();
    // Past its own time-out (and a little for the transfer to report it) nobody waits for it.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                              std::chrono::duration<double>(std::max(request.timeoutSeconds, 0.0) + kReportSlackSeconds));
    pending_.emplace(id, Pending{operation, std::move(onDone), deadline});
    WebTarget target = WebTarget::Classify(assets_, request.url);
    if (target.remote || target.file) worker_->Submit({id, std::move(request), std::move(target)});
    else worker_->Post(id, std::move(target.refusal));
    return operation;
}

WebResponse WebRequests::GetNow(const WebRequest& request) const {
    WebTarget target = WebTarget::Classify(assets_, request.url);
    if (target.file) return ReadPackagedFile(*target.file, request.maxResponseBytes);
    if (target.remote) return WebWorker::PerformNow(request, *target.remote);
    return target.refusal;
}

void WebRequests::WaitForInFlight() const {
    // Every answer is in before the frame: which frame delivers it never depends on how fast
    // the server or the machine was.
    const auto now = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> until;
    for (const auto& [id, pending] : pending_)
        if (pending.deadline > now && (!until || pending.deadline > *until)) until = pending.deadline;
    if (until) worker_->WaitForResults(pending_.size(), *until);
}

void WebRequests::DeliverCompleted() {
    for (auto& [id, response] : worker_->TakeCompleted()) {
        auto found = pending_.find(id);
        if (found == pending_.end()) continue;
        // Taken out of the map before the completion runs: a completion may call Get, and the
        // insertion could rehash pending_ and invalidate `found`. The local copy also keeps the
        // operation, and the response passed by reference, alive during the call.
        Pending pending = std::move(found->second);
        pending_.erase(found);
        pending.operation->response_ = std::move(response);
        // Set before the completion runs, so code it reaches already sees the operation as done;
        // without a completion this is the whole delivery.
        pending.operation->done_ = true;
        if (!pending.onDone) continue;
        try {
            pending.onDone(pending.operation->response_);
        } catch (const std::exception& e) {
            // One failing completion must not keep the others from theirs.
            LogError(kTag, std::string("completion threw: ") + e.what());
        } catch (...) {
            LogError(kTag, "completion threw");
        }
    }
}

}  // namespace engine
