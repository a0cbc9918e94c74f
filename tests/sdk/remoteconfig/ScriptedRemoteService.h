#pragma once
// A provider test double: answers from a table, finishes when the test says so.
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "sdk/remoteconfig/IRemoteSettingsService.h"

namespace nimbratest {

class ScriptedRemoteService final : public BrenmoorGames::NimbraModule::IRemoteSettingsService {
public:
    using Result = BrenmoorGames::Toolkin::InitializationResult;
    using Value = BrenmoorGames::VaultryModule::Value;

    /// Finishes with `result` as soon as it is started, unless `finishOnStart` is false.
    explicit ScriptedRemoteService(Result result = Result::Initialized, bool finishOnStart = true)
        : result_(result), finishOnStart_(finishOnStart) {}

    std::map<std::string, Value> answers;
    /// Answers the keys `answers` lacks (empty: null, as a provider without the key).
    std::function<Value(const std::string& key)> fallback;
    /// Keys whose value does not convert for the field.
    std::vector<std::string> failingKeys;
    std::vector<std::pair<BrenmoorGames::NimbraModule::RemoteFieldType, std::string>> asked;
    int starts = 0;

    void Initialize() override {
        ++starts;
        if (finishOnStart_) Finish();
    }
    void Finish() {
        finished_ = result_;
        auto waiters = std::move(waiters_);
        for (auto& waiter : waiters) waiter(result_);
    }
    bool Ready() const override { return finished_ == Result::Initialized; }
    void WhenReady(ReadyCallback callback) override {
        if (finished_) return callback(*finished_);
        waiters_.push_back(std::move(callback));
    }
    Value GetValue(BrenmoorGames::NimbraModule::RemoteFieldType type, const std::string& key) override {
        asked.emplace_back(type, key);
        for (const auto& failing : failingKeys)
            if (failing == key) throw std::out_of_range(key + " is beyond the field's range");
        auto it = answers.find(key);
        if (it != answers.end()) return it->second;
        return fallback ? fallback(key) : Value{};
    }

private:
    Result result_;
    bool finishOnStart_;
    std::optional<Result> finished_;
    std::vector<ReadyCallback> waiters_;
};

}  // namespace nimbratest
