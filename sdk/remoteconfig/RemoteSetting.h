#pragma once
#include <string_view>

namespace BrenmoorGames::NimbraModule {

/// How a remote text becomes the field's value.
enum class RemoteSettingParser { None, Json };

/// Field-list annotation binding a field to a remote-configuration key.
struct RemoteSetting {
    std::string_view key;
    RemoteSettingParser parser = RemoteSettingParser::None;
    bool useAsDefault = false;
};

}  // namespace BrenmoorGames::NimbraModule
