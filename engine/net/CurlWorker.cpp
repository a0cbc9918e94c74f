// The desktop build's WebWorker: one thread drives libcurl's multi handle. The main thread
// only hands jobs in and takes results out, each under a lock.
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/net/CurlTransfer.h"
#include "engine/net/WebWorker.h"

namespace engine {
namespace {

class CurlWorker final : public WebWorker {
public:
    // Members are initialised in declaration order, so multi_ and the job state exist before the
    // thread runs.
    CurlWorker() : multi_(NewMulti()), thread_([this] { Run(); }) {}
    // The order matters: set the flag, wake the thread, join it, and only then free the multi
    // handle it was using.
    ~CurlWorker() override {
        {
            std::lock_guard lock(lock_);
            stopping_ = true;
        }
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void Submit(Job job) override {
        {
            std::lock_guard lock(lock_);
            incoming_.push_back(std::move(job));
        }
        // Cuts short the worker's poll, so the job need not wait out its one-second limit.
        curl_multi_wakeup(multi_);
    }

private:
    static CURLM* NewMulti() {
        CurlTransfer::InitializeLibrary();
        return curl_multi_init();
    }

    struct Active {
        std::uint64_t id;
        std::unique_ptr<CurlTransfer> transfer;
    };

    void Run() {
        for (;;) {
            std::vector<Job> jobs;
            {
                // The lock is held just for the swap, so Submit never waits for a transfer or a
                // file read.
                std::lock_guard lock(lock_);
                // Jobs still in incoming_ are dropped unanswered.
                if (stopping_) break;
                jobs.swap(incoming_);
            }
            for (auto& job : jobs) Start(job);
            int running = 0;
            curl_multi_perform(multi_, &running);
            CollectFinished();
            // Sleeps until a socket is ready, a wakeup arrives or a second passes. A wakeup sent
            // before this call still ends it at once, so a job queued since the swap is not left
            // waiting.
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        // Cancelled: the transfers are dropped mid-way and nobody hears of them.
        for (auto& [easy, active] : active_) curl_multi_remove_handle(multi_, easy);
        active_.clear();
    }

    // Packaged files are read and answered right here and never enter active_; remote jobs stay
    // there until CollectFinished or shutdown.
    void Start(Job& job) {
        if (job.target.file) {
            Post(job.id, ReadPackagedFile(*job.target.file, job.request.maxResponseBytes));
            return;
        }
        auto transfer = std::make_unique<CurlTransfer>(job.request, *job.target.remote);
        CURL* easy = transfer->handle();
        if (!easy || curl_multi_add_handle(multi_, easy) != CURLM_OK) {
            Post(job.id, WebFailure(WebError::Network, "could not start the transfer"));
            return;
        }
        // `easy` was taken before the move, and the map keeps the transfer alive while libcurl
        // uses its handle.
        active_.emplace(easy, Active{job.id, std::move(transfer)});
    }

    void CollectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* easy = message->easy_handle;
            // Copied out first: removing the handle below invalidates the message.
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
    bool stopping_ = false;
    std::vector<Job> incoming_;
    // Keyed by easy handle, since that is how libcurl names a finished transfer.
    std::unordered_map<CURL*, Active> active_;  // worker thread only
    std::thread thread_;                        // last: it starts once the rest exists
};

}  // namespace

std::unique_ptr<WebWorker> WebWorker::Start() { return std::make_unique<CurlWorker>(); }

WebResponse WebWorker::PerformNow(const WebRequest& request, const Url& url) { return CurlTransfer(request, url).Perform(); }

}  // namespace engine
