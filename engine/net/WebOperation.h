#pragma once
// A request in flight, as its caller sees it on the main thread; a routine waits for it
// with `co_await WaitFor(*operation)`.
#include "engine/net/WebResponse.h"

namespace engine {

class WebOperation {
public:
    /// True once the response has been delivered on the main thread.
    bool isDone() const { return done_; }
    /// Valid once isDone().
    const WebResponse& response() const { return response_; }

private:
    friend class WebRequests;
    bool done_ = false;
    WebResponse response_;
};

}  // namespace engine
