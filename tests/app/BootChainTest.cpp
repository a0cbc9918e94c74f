/*
 * Drives a boot chain with modules that become ready only when the test says so. Run begins the
 * first step; a step's start returns a ScriptedModule, which keeps the chain's callback until
 * Settle fires it and lets the chain go on. Modules, continuations and the chain's end write to
 * one journal, so a single list comparison checks their order, while the bar values and the trace
 * are checked separately.
 */
#include "app/BootChain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/platform/PlatformLog.h"
#include "support/HeadlessWorld.h"

using BrenmoorGames::Toolkin::IAsyncInitialize;
using BrenmoorGames::Toolkin::InitializationResult;
using ::testing::ElementsAre;

namespace {

// A module a test settles by hand; it remembers what happened to it in a shared journal.
class ScriptedModule final : public IAsyncInitialize {
public:
    ScriptedModule(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    // Only stores the callback, even if the module has settled before; it runs at the next Settle.
    void WhenReady(ReadyCallback callback) override { waiting_.push_back(std::move(callback)); }
    IAsyncInitialize& Start() {
        journal_.push_back(name_ + " started");
        return *this;
    }
    void Settle(InitializationResult result) {
        journal_.push_back(name_ + " ready");
        // The list is emptied before the calls, so each callback runs once and one that registers
        // again does not change the vector being walked.
        for (auto& w : std::exchange(waiting_, {})) w(result);
    }

private:
    std::string name_;
    std::vector<std::string>& journal_;
    std::vector<ReadyCallback> waiting_;
};

struct ChainWorld {
    testsupport::HeadlessWorld headless;
    std::vector<std::string> journal;
    app::BootTrace trace;
    std::vector<float> bar;
    // Declared after the journal because the modules keep a reference to it.
    ScriptedModule a{"A", journal}, b{"B", journal}, c{"C", journal};

    std::unique_ptr<app::BootChain> Chain(std::vector<app::BootStep> steps) {
        return std::make_unique<app::BootChain>(std::move(steps), trace);
    }
    void Run(app::BootChain& chain) {
        chain.Run([this](float v) { bar.push_back(v); }, [this] { journal.push_back("done"); });
    }
};

}  // namespace

TEST(BootChainTest, EachWaitingStepLetsTheNextBeginOnlyOnItsReadinessWhateverTheResult) {
    ChainWorld w;
    auto chain = w.Chain({
        {.module = "A", .bar = 0.1f, .start = [&]() -> IAsyncInitialize& { return w.a.Start(); }},
        {.module = "B",
         .bar = 0.2f,
         .start = [&]() -> IAsyncInitialize& { return w.b.Start(); },
         .onReady = [&] { w.journal.push_back("B's continuation"); },
         .waits = false},
        {.module = "C", .start = [&]() -> IAsyncInitialize& { return w.c.Start(); }},
    });
    w.Run(*chain);
    EXPECT_THAT(w.journal, ElementsAre("A started"));

    w.a.Settle(InitializationResult::FailedToInitialize);
    // A's failure still lets B begin. B does not wait, so C starts within the same call, before B
    // has reported.
    EXPECT_THAT(w.journal, ElementsAre("A started", "A ready", "B started", "C started"));
    w.c.Settle(InitializationResult::Initialized);
    w.b.Settle(InitializationResult::Initialized);  // late, after the chain went on
    // The chain's end does not wait for B, yet B's late readiness still runs its continuation.
    EXPECT_THAT(w.journal, ElementsAre("A started", "A ready", "B started", "C started", "C ready", "done", "B ready",
                                       "B's continuation"));
    // C sets no bar value, so the chain reports two values for three steps.
    EXPECT_THAT(w.bar, ElementsAre(0.1f, 0.2f));

    const auto& rows = w.trace.entries();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].result, "FailedToInitialize");
    EXPECT_EQ(rows[1].result, "Initialized");
    EXPECT_EQ(rows[2].result, "Initialized");
    EXPECT_LE(rows[0].end->seconds, rows[1].start.seconds);
}

TEST(BootChainTest, AModuleNotYetBuiltReportsAtOnceAndSaysSo) {
    ChainWorld w;
    bool before = false, ready = false;
    // The first step has no start function, which is how a module not yet built is described; its
    // before and onReady must run all the same.
    auto chain = w.Chain({
        {.module = "Ratova", .before = [&] { before = true; }, .onReady = [&] { ready = true; }},
        {.module = "A", .start = [&]() -> IAsyncInitialize& { return w.a.Start(); }},
    });
    engine::PlatformLog::ScopedCapture log;
    w.Run(*chain);
    EXPECT_TRUE(before);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "Ratova is not built yet; its step reports at once"));
    EXPECT_THAT(w.journal, ElementsAre("A started"));
    EXPECT_EQ(w.trace.entries().at(0).result, "not built");
}

TEST(BootChainTest, ReadinessAfterTheChainHasGoneIsIgnored) {
    ChainWorld w;
    auto chain = w.Chain({{.module = "A", .start = [&]() -> IAsyncInitialize& { return w.a.Start(); }}});
    w.Run(*chain);
    // A still holds the chain's callback here. Settling it must neither touch the destroyed chain
    // nor add "done" to the journal.
    chain.reset();
    w.a.Settle(InitializationResult::Initialized);
    EXPECT_THAT(w.journal, ElementsAre("A started", "A ready"));
}
