/*
 * Runs a table of document bodies through DocumentText::Problem, which returns an empty string for
 * acceptable text and otherwise a reason.
 */
#include "sdk/privacy/DocumentText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BrenmoorGames::PrivacyPolicyPopup::DocumentText;

TEST(DocumentTextTest, OnlyShortUtf8TextMayReplaceTheBuiltInText) {
    struct Case {
        std::string body;
        std::string problem;  // a part of the reason; empty when the text is fine
    };
    // The lone byte E9 begins a three-byte UTF-8 sequence that never continues. The NUL case
    // passes its length of 3 because a plain literal would end at the NUL.
    const std::vector<Case> cases = {
        {"# Privacy\n\nShort.", ""},
        {"\xE3\x83\x97\xE3\x83\xA9\xE3\x82\xA4\xE3\x83\x90\xE3\x82\xB7\xE3\x83\xBC", ""},
        {"", ""},
        {"caf\xE9", "not UTF-8"},
        {"\xFF\xFE#\x00P\x00", "not UTF-8"},  // UTF-16 with its byte-order mark
        {std::string("a\0b", 3), "NUL"},
        {std::string(DocumentText::kMaxBytes + 1, 'a'), "bytes, more than"},
    };
    for (const Case& c : cases) {
        const std::string problem = DocumentText::Problem(c.body);
        if (c.problem.empty())
            EXPECT_EQ(problem, "") << c.body.substr(0, 20);
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

}  // namespace
