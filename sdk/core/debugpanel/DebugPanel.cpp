/*
 * Holds loose options and containers, and merges them into one sorted list on each query.
 * VisibleNames and Find work on that same list, so they follow the order the panel shows. Options
 * and containers must not be null, as the queries dereference them.
 */
#include "sdk/core/debugpanel/DebugPanel.h"

#include <algorithm>

#include "sdk/core/foundation/SingletonReset.h"

namespace BrenmoorGames::Toolkin {

DebugPanel& DebugPanel::Instance() {
    static DebugPanel panel;
    // Assigning a fresh panel keeps its address, so references to it stay valid; unlike Clear,
    // this also resets the initialized and open flags.
    [[maybe_unused]] static const bool resettable = SingletonReset::Register([] { panel = DebugPanel{}; });
    return panel;
}

void DebugPanel::AddOption(std::shared_ptr<DebugOption> option) { options_.push_back(std::move(option)); }
void DebugPanel::RemoveOption(const std::shared_ptr<DebugOption>& option) { std::erase(options_, option); }

void DebugPanel::AddOptionContainer(std::shared_ptr<OptionContainer> container) {
    // A container is listed once however often it is added, so expanding twice doesn't double its
    // entries. Loose options have no such check.
    if (std::ranges::find(containers_, container) == containers_.end()) containers_.push_back(std::move(container));
}
void DebugPanel::RemoveOptionContainer(const std::shared_ptr<OptionContainer>& container) {
    std::erase(containers_, container);
}

std::vector<std::shared_ptr<DebugOption>> DebugPanel::VisibleOptions() const {
    std::vector<std::shared_ptr<DebugOption>> visible = options_;
    for (const auto& container : containers_)
        visible.insert(visible.end(), container->options().begin(), container->options().end());
    // Stability settles ties: loose options precede container ones. Loose B/1 and A/5 with
    // contained A/5 and A/0 give A/0, loose A/5, contained A/5, B/1.
    std::ranges::stable_sort(visible, [](const auto& a, const auto& b) {
        if (a->category() != b->category()) return a->category() < b->category();
        return a->sortPriority() < b->sortPriority();
    });
    return visible;
}

std::vector<std::string> DebugPanel::VisibleNames(std::string_view category) const {
    std::vector<std::string> names;
    for (const auto& option : VisibleOptions())
        if (option->category() == category) names.push_back(option->name());
    return names;
}

std::shared_ptr<DebugOption> DebugPanel::Find(std::string_view category, std::string_view name) const {
    for (const auto& option : VisibleOptions())
        if (option->category() == category && option->name() == name) return option;
    return nullptr;
}

void DebugPanel::Clear() {
    options_.clear();
    containers_.clear();
}

}  // namespace BrenmoorGames::Toolkin
