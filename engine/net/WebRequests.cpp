#include "engine/net/WebRequests.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/net/CurlTransfer.h"
#include "engine/net/Url.h"
#include "engine/platform/PlatformLog.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTag = "WebRequests";
// A transfer reports its own time-out a moment after it has passed.
constexpr double kReportSlackSeconds = 1.0;

WebResponse Failure(WebError error, std::string message) {
    WebResponse response;
    response.error = error;
    response.message = std::move(message);
    return response;
}

// What an address turned out to name once checked.
struct Target {
    std::optional<Url> remote;
    std::optional<fs::path> file;
    WebResponse refusal;  // when neither is set
};

Target Classify(const ConfinedFolder& assets, const std::string& address) {
    Target target;
    auto inside = [&](std::string_view path) {
        target.file = assets.ResolveAbsolute(path);
        if (!target.file) target.refusal = Failure(WebError::BadAddress, "file outside the assets folder: " + address);
    };
    if (address.starts_with('/')) {
        inside(address);
        return target;
    }
    auto url = Url::Parse(address);
    if (!url) {
        target.refusal = Failure(WebError::BadAddress, "not an absolute address: " + address);
    } else if (url->IsHttp()) {
        target.remote = std::move(url);
    } else if (url->scheme == "file") {
        auto path = url->DecodedPath();
        if ((url->host.empty() || url->host == "localhost") && path) inside(*path);
        else target.refusal = Failure(WebError::BadAddress, "not a local file address: " + address);
    } else {
        target.refusal = Failure(WebError::BadScheme, "only http, https and packaged files are fetched: " + address);
    }
    return target;
}

WebResponse ReadFile(const fs::path& path, std::size_t maxBytes) {
    std::error_code error;
    if (!fs::is_regular_file(path, error)) return Failure(WebError::Network, "no such file: " + path.string());
    if (fs::file_size(path, error) > maxBytes)
        return Failure(WebError::TooLarge, "file larger than " + std::to_string(maxBytes) + " bytes: " + path.string());
    std::ifstream in(path, std::ios::binary);
    WebResponse response;
    response.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) return Failure(WebError::Network, "cannot read " + path.string());
    return response;
}

}  // namespace

// Owns the multi handle and the thread that drives it. The main thread only hands jobs in
// and takes results out, each under the one lock.
class WebRequests::Worker {
public:
    using Result = std::pair<std::uint64_t, WebResponse>;

    Worker() : multi_(NewMulti()), thread_([this] { Run(); }) {}
    ~Worker() {
        {
            std::lock_guard lock(lock_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Submit(std::uint64_t id, const WebRequest& request, Target target) {
        {
            std::lock_guard lock(lock_);
            incoming_.push_back({id, request, std::move(target)});
        }
        curl_multi_wakeup(multi_);
    }
    void Post(std::uint64_t id, WebResponse response) {
        {
            std::lock_guard lock(lock_);
            completed_.emplace_back(id, std::move(response));
        }
        arrived_.notify_all();
    }
    /// Returns once `count` results are waiting to be taken, or at `until`.
    void WaitForResults(std::size_t count, std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(lock_);
        arrived_.wait_until(lock, until, [this, count] { return completed_.size() >= count; });
    }
    std::vector<Result> TakeCompleted() {
        std::lock_guard lock(lock_);
        return std::exchange(completed_, {});
    }

private:
    static CURLM* NewMulti() {
        CurlTransfer::InitializeLibrary();
        return curl_multi_init();
    }

    struct Job {
        std::uint64_t id;
        WebRequest request;
        Target target;
    };
    struct Active {
        std::uint64_t id;
        std::unique_ptr<CurlTransfer> transfer;
    };

    void Run() {
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(lock_);
                if (stopping_) break;
                jobs.swap(incoming_);
            }
            for (auto& job : jobs) Start(job);
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Cancelled: the transfers are dropped mid-way and nobody hears of them.
        for (auto& [easy, active] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
    }

    void Start(Job& job) {
        if (job.target.file) {
            Post(job.id, ReadFile(*job.target.file, job.request.maxResponseBytes));
            return;
        }
        auto transfer = std::make_unique<CurlTransfer>(job.request, *job.target.remote);
        CURL* easy = transfer->handle();
        if (!easy || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Post(job.id, Failure(WebError::Network, "could not start the transfer"));
            return;
        }
        active_.emplace(easy, Active{job.id, std::move(transfer)});
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            const CURLcode code = message->data.result;
            auto found = active_.find(easy);
            curl_multi_remove_handle(multi_, easy);
            if (found == active_.end()) continue;
            Post(found->second.id, found->second.transfer->Finish(code));
            active_.erase(found);
        }
    }

    CURLM* multi_;
    std::mutex lock_;
    std::condition_variable arrived_;
    bool stopping_ = false;
    std::vector<Job> incoming_;
    std::vector<Result> completed_;
    std::unordered_map<CURL*, Active> active_;  // worker thread only
    std::thread thread_;                        // last: it starts once the rest exists
};

WebRequests::WebRequests(const fs::path& assetsFolder)
    : assets_(assetsFolder), worker_(std::make_unique<Worker>()) {}

WebRequests::~WebRequests() = default;

namespace {
// The one world with a web-request layer, and that layer.
const World* layerWorld = nullptr;
std::weak_ptr<WebRequests> worldLayer;
}  // namespace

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
    Target target = Classify(assets_, request.url);
    if (target.remote || target.file) worker_->Submit(id, request, std::move(target));
    else worker_->Post(id, std::move(target.refusal));
    return operation;
}

WebResponse WebRequests::GetNow(const WebRequest& request) const {
    Target target = Classify(assets_, request.url);
    if (target.file) return ReadFile(*target.file, request.maxResponseBytes);
    if (target.remote) return CurlTransfer(request, *target.remote).Perform();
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
