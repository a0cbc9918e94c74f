#include "engine/net/WebRequests.h"

#include <cassert>
#include <exception>
#include <utility>

#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/net/WebWorker.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {
constexpr std::string_view kTag = "WebRequests";
}  // namespace

WebRequests::WebRequests(const std::filesystem::path& assetsFolder)
    : assets_(assetsFolder), worker_(WebWorker::Start()) {}

WebRequests::~WebRequests() = default;

WebRequests& WebRequests::Of(World& world) {
    static const World* owner = nullptr;
    static std::weak_ptr<WebRequests> current;
    if (auto existing = current.lock(); existing && owner == &world) return *existing;
    // The frame hook holds the only owning handle: when the world drops its hooks, the
    // worker stops and whatever is still in flight is cancelled.
    auto created = std::make_shared<WebRequests>(world.resources().root());
    world.AddFrameHook(FramePhase::BeforeUpdate, created.get(), [created] { created->DeliverCompleted(); });
    owner = &world;
    current = created;
    return *created;
}

std::shared_ptr<WebOperation> WebRequests::Get(WebRequest request, Completion onDone) {
    assert(std::this_thread::get_id() == mainThread_ && "web requests are started on the main thread");
    const std::uint64_t id = nextId_++;
    auto operation = std::make_shared<WebOperation>();
    pending_.emplace(id, Pending{operation, std::move(onDone)});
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

void WebRequests::DeliverCompleted() {
    for (auto& [id, response] : worker_->TakeCompleted()) {
        auto found = pending_.find(id);
        if (found == pending_.end()) continue;
        Pending pending = std::move(found->second);
        pending_.erase(found);
        pending.operation->response_ = std::move(response);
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
