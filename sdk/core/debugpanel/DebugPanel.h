#pragma once
// The in-game debug panel as a model: the options and containers on it, listed the way a
// panel shows them (by category, then sort priority, then order added). DebugPanelWindow
// draws it in the window; headless it works without drawing. Main thread.
#include <memory>
#include <string_view>
#include <vector>

#include "sdk/core/debugpanel/DebugOption.h"
#include "sdk/core/debugpanel/OptionContainer.h"

namespace BrenmoorGames::Toolkin {

class DebugPanel {
public:
    static DebugPanel& Instance();

    /// Whether the app's panel is up; module panels add their entries only then.
    bool IsInitialized() const { return initialized_; }
    void SetInitialized(bool initialized) { initialized_ = initialized; }

    /// Whether the panel is shown over the game; testers open and close it.
    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    void ToggleOpen() { open_ = !open_; }

    void AddOption(std::shared_ptr<DebugOption> option);
    void RemoveOption(const std::shared_ptr<DebugOption>& option);
    void AddOptionContainer(std::shared_ptr<OptionContainer> container);
    void RemoveOptionContainer(const std::shared_ptr<OptionContainer>& container);

    /// Every option shown, loose ones and those of containers on the panel, in panel order.
    std::vector<std::shared_ptr<DebugOption>> VisibleOptions() const;
    /// The names of the visible options of one category, in panel order.
    std::vector<std::string> VisibleNames(std::string_view category) const;
    std::shared_ptr<DebugOption> Find(std::string_view category, std::string_view name) const;

    /// Takes everything off the panel (a new launch, tests).
    void Clear();

private:
    bool initialized_ = false;
    bool open_ = false;
    std::vector<std::shared_ptr<DebugOption>> options_;
    std::vector<std::shared_ptr<OptionContainer>> containers_;
};

}  // namespace BrenmoorGames::Toolkin
