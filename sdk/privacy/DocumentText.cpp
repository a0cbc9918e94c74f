/*
 * Checks a document body for size, encoding and NUL bytes, and words the first failure for the
 * log.
 */
#include "sdk/privacy/DocumentText.h"

#include "engine/render/MarkdownText.h"

namespace BrenmoorGames::PrivacyPolicyPopup {

bool DocumentText::IsUtf8(std::string_view text) { return engine::MarkdownText::ValidUtf8(text) == text; }

std::string DocumentText::Problem(std::string_view body) {
    // The limit is inclusive: 262144 bytes pass, 262145 don't.
    if (body.size() > kMaxBytes)
        return "the document is " + std::to_string(body.size()) + " bytes, more than " + std::to_string(kMaxBytes);
    if (!IsUtf8(body)) return "the document is not UTF-8 text";
    // NUL is valid UTF-8, so the check above lets it through.
    if (body.find('\0') != std::string_view::npos) return "the document holds a NUL byte";
    return {};
}

}  // namespace BrenmoorGames::PrivacyPolicyPopup
