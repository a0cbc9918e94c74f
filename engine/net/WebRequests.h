#pragma once
// The one web-request layer: GETs of http and https addresses and of packaged files, run by
// one worker thread on libcurl's multi interface (in the browser build, by the page's fetch),
// their completions queued and delivered on the main thread at the start of each frame.
//
//     auto op = WebRequests::Of(world).Get({.url = address}, [](const WebResponse& r) { ... });
//     co_await WaitFor(*op);
//
// Packaged files are read only inside the assets folder. When the world ends, requests still
// in flight are cancelled and their completions are never called.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <unordered_map>

#include "engine/net/ConfinedFolder.h"
#include "engine/net/WebOperation.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"

namespace engine {

class World;
class WebWorker;

class WebRequests {
public:
    using Completion = std::function<void(const WebResponse&)>;

    /// File addresses are allowed inside `assetsFolder` only.
    explicit WebRequests(const std::filesystem::path& assetsFolder);
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// The world's layer, made on first use over its packaged resources; it lives as long
    /// as the world.
    static WebRequests& Of(World& world);
    /// The world's layer when one was made; null otherwise.
    static WebRequests* Find(World& world);

    /// Starts a GET. `onDone` runs on the main thread in a later frame's delivery, never
    /// inside this call, whatever the outcome. Main thread.
    std::shared_ptr<WebOperation> Get(WebRequest request, Completion onDone = {});
    /// A GET that blocks the calling thread until it ends, for reads that must finish before
    /// the caller goes on (packaged files, mostly; a page cannot wait for a remote address, so
    /// the browser build refuses those). Any thread.
    WebResponse GetNow(const WebRequest& request) const;

    /// Calls the completions of finished requests. Main thread; the frame hook calls it.
    void DeliverCompleted();
    /// Requests started and not yet delivered.
    std::size_t pendingCount() const { return pending_.size(); }
    /// Blocks in wall time until every request in flight has finished, each at most until its
    /// own time-out has passed; returns at once when none is in flight. Headless runs, whose
    /// frames would otherwise run game time past every time-out the SDK counts while a real
    /// request is on its way. Main thread.
    void WaitForInFlight() const;

private:
    struct Pending {
        std::shared_ptr<WebOperation> operation;
        Completion onDone;
        std::chrono::steady_clock::time_point deadline;  // its time-out, in wall time
    };

    ConfinedFolder assets_;
    std::unique_ptr<WebWorker> worker_;
    std::uint64_t nextId_ = 1;
    std::unordered_map<std::uint64_t, Pending> pending_;
    std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace engine
