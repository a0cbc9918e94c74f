#pragma once
// What runs the requests WebRequests starts: libcurl on a thread of its own in the desktop
// build (CurlWorker.cpp), the page's fetch in the browser build (browser/FetchWorker.cpp). Either
// way responses queue here and the main thread takes them out. Internal to engine/net.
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
        std::lock_guard lock(lock_);
        completed_.emplace_back(id, std::move(response));
    }
    std::vector<Result> TakeCompleted() {
        std::lock_guard lock(lock_);
        return std::exchange(completed_, {});
    }

private:
    std::mutex lock_;
    std::vector<Result> completed_;
};

}  // namespace engine
