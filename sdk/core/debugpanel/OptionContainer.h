#pragma once
#include <memory>
#include <vector>

#include "sdk/core/debugpanel/DebugOption.h"

namespace BrenmoorGames::Toolkin {

/// Options shown and hidden together on the debug panel. Main thread.
class OptionContainer {
public:
    void AddOption(std::shared_ptr<DebugOption> option) { options_.push_back(std::move(option)); }
    void RemoveOption(const std::shared_ptr<DebugOption>& option) { std::erase(options_, option); }
    const std::vector<std::shared_ptr<DebugOption>>& options() const { return options_; }

private:
    std::vector<std::shared_ptr<DebugOption>> options_;
};

}  // namespace BrenmoorGames::Toolkin
