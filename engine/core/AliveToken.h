#pragma once
// For an object whose callbacks may arrive after it is gone (answers of another thread, a
// time-out, a routine's next wake): each callback carries a watch of the object's token and
// finds it expired once the object is destroyed, or once the object renews its token.
#include <memory>
#include <utility>

namespace engine {

class AliveToken {
public:
    using Watch = std::weak_ptr<const void>;

    AliveToken() = default;
    // A copy would share the token, and the copy's end would not end the watches.
    AliveToken(const AliveToken&) = delete;
    AliveToken& operator=(const AliveToken&) = delete;

    /// Expires with this token. Any thread, while no other thread renews it.
    Watch Watched() const { return token_; }
    /// What was watched so far finds the token expired; later watches follow the new one.
    void Renew() { token_ = std::make_shared<bool>(true); }

    /// `handler` wrapped to do nothing once the token has expired.
    template <class Handler>
    auto Guard(Handler handler) const {
        return [watch = Watched(), handler = std::move(handler)](auto&&... args) mutable {
            if (!watch.expired()) handler(std::forward<decltype(args)>(args)...);
        };
    }

private:
    std::shared_ptr<const void> token_ = std::make_shared<bool>(true);
};

}  // namespace engine
