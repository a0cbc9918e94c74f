#pragma once
// The subscribers of one outside-SDK notification. Delivery iterates a snapshot, so handlers
// may subscribe and unsubscribe meanwhile; an unsubscribe from another thread waits for a
// delivery of that handler already running, so the subscriber may go away once it returns.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/core/outside/SubscriptionId.h"

namespace outside {

template <class Handler>
class HandlerList {
public:
    using Id = BrenmoorGames::Toolkin::SubscriptionId;

    /// Ids are unique in the process, so one SDK can look an id up in all its lists.
    Id Add(Handler handler) {
        const Id id = nextId_.fetch_add(1);
        std::lock_guard lock(mutex_);
        entries_.emplace_back(id, std::make_shared<const Handler>(std::move(handler)));
        return id;
    }

    /// False when `id` is not in this list.
    bool Remove(Id id) {
        std::unique_lock lock(mutex_);
        auto found = std::ranges::find(entries_, id, &Entry::first);
        if (found == entries_.end()) return false;
        entries_.erase(found);
        if (running_ == id && runningOn_ != std::this_thread::get_id())
            finished_.wait(lock, [&] { return running_ != id; });
        return true;
    }

    /// Calls `deliver(handler)` for each handler subscribed when it reaches it.
    template <class Deliver>
    void ForEach(Deliver&& deliver) {
        std::vector<Entry> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot = entries_;
        }
        for (const auto& [id, handler] : snapshot) Run(id, *handler, deliver);
    }

    /// Calls `deliver(handler)` for the handler of `id`, if it is still subscribed.
    template <class Deliver>
    void DeliverTo(Id id, Deliver&& deliver) {
        std::shared_ptr<const Handler> handler;
        {
            std::lock_guard lock(mutex_);
            auto found = std::ranges::find(entries_, id, &Entry::first);
            if (found == entries_.end()) return;
            handler = found->second;
        }
        Run(id, *handler, deliver);
    }

    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return entries_.size();
    }

private:
    using Entry = std::pair<Id, std::shared_ptr<const Handler>>;

    template <class Deliver>
    void Run(Id id, const Handler& handler, Deliver& deliver) {
        {
            std::lock_guard lock(mutex_);
            if (std::ranges::find(entries_, id, &Entry::first) == entries_.end()) return;
            running_ = id;
            runningOn_ = std::this_thread::get_id();
        }
        struct Done {
            HandlerList& list;
            ~Done() {
                {
                    std::lock_guard lock(list.mutex_);
                    list.running_ = 0;
                }
                list.finished_.notify_all();
            }
        } done{*this};
        deliver(handler);
    }

    static inline std::atomic<Id> nextId_{1};
    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<Entry> entries_;
    Id running_ = 0;
    std::thread::id runningOn_;
};

}  // namespace outside
