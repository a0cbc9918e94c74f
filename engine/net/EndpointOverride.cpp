/*
 * Holds one process-wide sandbox base behind a mutex and moves http(s) addresses onto it.
 * SetSandbox checks and stores the base; Resolve works on the copy Sandbox returns, so the lock is
 * not held while it parses.
 */
#include "engine/net/EndpointOverride.h"

#include <mutex>

#include "engine/net/Url.h"

namespace engine {
namespace {

struct State {
    std::mutex lock;
    std::optional<std::string> base;  // scheme://host[:port][/prefix], no trailing "/"
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

bool EndpointOverride::SetSandbox(std::string_view baseUrl) {
    auto url = Url::Parse(baseUrl);
    // A query or fragment in the base would end up in front of the path that Resolve appends.
    if (!url || !url->IsHttp() || url->host.empty() || !url->query.empty() || !url->fragment.empty()) return false;
    std::string base = url->normalized;
    while (base.ends_with('/')) base.pop_back();
    std::lock_guard lock(Shared().lock);
    Shared().base = std::move(base);
    return true;
}

void EndpointOverride::ClearSandbox() {
    std::lock_guard lock(Shared().lock);
    Shared().base.reset();
}

std::optional<std::string> EndpointOverride::Sandbox() {
    std::lock_guard lock(Shared().lock);
    return Shared().base;
}

std::string EndpointOverride::Resolve(std::string_view defaultUrl) {
    auto base = Sandbox();
    if (!base) return std::string(defaultUrl);
    auto url = Url::Parse(defaultUrl);
    if (!url || !url->IsHttp()) return std::string(defaultUrl);
    // A base ending in "/api" and a default with path "/v1/a" and query "x=1" give
    // "/api/v1/a?x=1"; a fragment is dropped.
    std::string resolved = *base + url->path;
    if (!url->query.empty()) resolved += "?" + url->query;
    return resolved;
}

}  // namespace engine
