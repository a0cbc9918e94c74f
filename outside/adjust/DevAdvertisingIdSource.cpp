#include "outside/adjust/DevAdvertisingIdSource.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace outside {
namespace {

/// A random version-4 UUID, the form advertising ids take.
std::string NewUuid() {
    std::random_device rd;
    std::uniform_int_distribution<unsigned> byte(0, 255);
    unsigned char b[16];
    for (auto& x : b) x = static_cast<unsigned char>(byte(rd));
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    std::string text;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += fmt::format("{:02x}", b[i]);
    }
    return text;
}

}  // namespace

DevAdvertisingIdSource::DevAdvertisingIdSource(engine::PlayerPrefs& prefs, Settings settings)
    : prefs_(prefs), settings_(settings), worker_([this](std::stop_token stop) { Work(stop); }) {}

DevAdvertisingIdSource::~DevAdvertisingIdSource() {
    worker_.request_stop();
    wake_.notify_all();
}

std::string DevAdvertisingIdSource::InstallId() {
    if (!prefs_.HasKey(kPrefsKey)) {
        prefs_.SetString(kPrefsKey, NewUuid());
        prefs_.Save();
    }
    return prefs_.GetString(kPrefsKey);
}

void DevAdvertisingIdSource::RequestGoogleAdId(std::function<void(std::string)> onId) {
    auto due = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(std::max(0.0, settings_.answerDelaySeconds)));
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({due, InstallId(), std::move(onId)});
    }
    wake_.notify_all();
}

void DevAdvertisingIdSource::Work(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (requests_.empty()) {
            wake_.wait(lock, stop, [this] { return !requests_.empty(); });
            continue;
        }
        auto next = std::ranges::min_element(requests_, {}, &Request::due);
        if (std::chrono::steady_clock::now() < next->due) {
            // A copy: the list may grow, and move, while this waits. A new request wakes it
            // early, as it may be due sooner.
            const auto due = next->due;
            wake_.wait_until(lock, stop, due, [this, count = requests_.size()] { return requests_.size() != count; });
            continue;
        }
        Request answer = std::move(*next);
        requests_.erase(next);
        lock.unlock();
        answer.onId(std::move(answer.id));
        lock.lock();
    }
}

}  // namespace outside
