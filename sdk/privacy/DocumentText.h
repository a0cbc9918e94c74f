#pragma once
// What a fetched document must be before it replaces a built-in text: UTF-8, and short
// enough for the popup to lay out.
#include <cstddef>
#include <string>
#include <string_view>

namespace BrenmoorGames::PrivacyPolicyPopup {

class DocumentText {
public:
    /// Far above any policy's length; larger bodies fail the request instead of filling memory.
    static constexpr std::size_t kMaxBytes = 256u << 10;

    /// Empty when `body` may be shown; otherwise why not, for the log.
    static std::string Problem(std::string_view body);
    static bool IsUtf8(std::string_view text);
};

}  // namespace BrenmoorGames::PrivacyPolicyPopup
