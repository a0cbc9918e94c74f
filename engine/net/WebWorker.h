#pragma once
// What runs the requests WebRequests starts: libcurl on a thread of its own in the desktop
// build (CurlWorker.cpp), the page's fetch in the browser build (browser/FetchWorker.cpp). Either
// way responses queue here and the main thread takes them out. Internal to engine/net.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"
#include "engine/net/WebTarget.h"

namespace engine {

class WebWorker {
public:
    using Result = std::pair<std::uint64_t, WebResponse>;
    struct Job {
        std::uint64_t id;
        WebRequest request;
        WebTarget target;  // a remote address or a packaged file
    };

    /// The build's worker, running.
    static std::unique_ptr<WebWorker> Start();
    /// Stops; requests still running are cancelled and never answered.
    virtual ~WebWorker() = default;

    /// Starts `job`; its response is posted later, never inside this call. Main thread.
    virtual void Submit(Job job) = 0;
    /// A remote GET run to its end on the calling thread (WebRequests::GetNow).
    static WebResponse PerformNow(const WebRequest& request, const Url& url);

    /// Any thread.
    void Post(std::uint64_t id, WebResponse response) {
        {
            std::lock_guard lock(lock_);
            completed_.emplace_back(id, std::move(response));
        }
        arrived_.notify_all();
    }
    /// Returns once `count` results are waiting to be taken, or at `until`. Only where the
    /// worker runs on a thread of its own: the browser's answers come on the waiting thread.
    void WaitForResults(std::size_t count, std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(lock_);
        arrived_.wait_until(lock, until, [this, count] { return completed_.size() >= count; });
    }
    std::vector<Result> TakeCompleted() {
        std::lock_guard lock(lock_);
        return std::exchange(completed_, {});
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Result> completed_;
};

}  // namespace engine
