/*
 * Builds button entries and runs their actions; a button keeps the default kind and has no getter
 * or setter, so Read gives empty text and Write fails.
 */
#include "sdk/core/debugpanel/DebugOption.h"

namespace BrenmoorGames::Toolkin {

std::shared_ptr<DebugOption> DebugOption::Button(std::string name, std::string category, int sortPriority,
                                                 std::function<void()> action) {
    auto option = std::make_shared<DebugOption>(std::move(name), std::move(category), sortPriority);
    option->action_ = std::move(action);
    return option;
}

bool DebugOption::Press() const {
    if (!action_) return false;
    action_();
    return true;
}

}  // namespace BrenmoorGames::Toolkin
