#pragma once
// The inventory's debug panel: once the module is ready, one read-only view per owned
// item (its id and quantity), rebuilt by the button "RefreshOptionalContainer".
#include <string>
#include <vector>

namespace BrenmoorGames::HoardlyModule {

class HoardlyDebugger {
public:
    static constexpr const char* kRefreshButton = "RefreshOptionalContainer";

    struct View {
        std::string title;
        std::string value;
    };

    static HoardlyDebugger& Instance();

    /// Builds the views once the module has initialized.
    void Initialize();
    void RefreshOptionalContainer();
    /// Presses a button of the panel by its title; false for an unknown one.
    bool Press(const std::string& button);

    const std::vector<View>& OptionalViews() const { return optionalViews_; }

private:
    std::vector<View> optionalViews_;
};

}  // namespace BrenmoorGames::HoardlyModule
