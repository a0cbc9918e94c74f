#pragma once
// The load blocking of IApplovinAd: a load asked while blocked is remembered and carried out
// once unblocked, however many were asked.
namespace BrenmoorGames::TovaloModule {

class LoadGate {
public:
    /// True when a load may go ahead now; while blocked the ask is remembered instead.
    bool Admit() {
        if (blocked_) pending_ = true;
        return !blocked_;
    }
    void Block() { blocked_ = true; }
    /// Lifts the block; true when a load was asked meanwhile (the ask is then used up).
    bool Unblock() {
        blocked_ = false;
        const bool asked = pending_;
        pending_ = false;
        return asked;
    }

private:
    bool blocked_ = false;
    bool pending_ = false;
};

}  // namespace BrenmoorGames::TovaloModule
