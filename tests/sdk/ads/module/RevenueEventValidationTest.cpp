/*
 * Checks threshold lists against a small catalogue that turns a threshold into an event name and
 * says whether that name is known. A null or empty list gives a warning, since no events will be
 * sent, while unknown names give an error that lists them. The cumulative check does this for two
 * kinds of event and joins their messages.
 */
#include "sdk/ads/module/RevenueEventValidation.h"

#include <set>

#include <gtest/gtest.h>

using namespace BrenmoorGames::TovaloModule;

namespace {

// A catalogue that knows the eCPM event of 100 and both cumulative events of 50.
RevenueEventCatalogue Catalogue() {
    // Static, so the lambda can use it without a capture and it outlives this function, as the
    // returned catalogue does.
    static const std::set<std::string> known{"ecpm_100", "cum_rev_50", "cum_rev_count_50"};
    return {.ecpmEventName = [](int t) { return "ecpm_" + std::to_string(t); },
            .cumulativeRevenueEventName = [](int t) { return "cum_rev_" + std::to_string(t); },
            .cumulativeRevenueCountEventName = [](int t) { return "cum_rev_count_" + std::to_string(t); },
            .isKnownEvent = [](const std::string& name) { return known.contains(name); }};
}

TEST(RevenueEventValidationTest, EcpmListsAreWarnedWhenEmptyAndFailWithEveryMissingEvent) {
    // 100 is in the catalogue, so the error for the third list must name 500 and 1000 and leave
    // 100 out.
    const std::vector<int> empty, known{100}, unknown{100, 500, 1000};
    struct Case {
        // A pointer, so that a null list can be tried beside an empty one.
        const std::vector<int>* list;
        ValidationResult expected;
    };
    const Case cases[] = {
        {nullptr, {false, "The list is empty. Thus, eCPM events will not be sent for this ad type.", ValidationSeverity::Warning}},
        {&empty, {false, "The list is empty. Thus, eCPM events will not be sent for this ad type.", ValidationSeverity::Warning}},
        {&known, {true, "", ValidationSeverity::Info}},
        {&unknown, {false, "These events are missing in Tallio.Events:\necpm_500\necpm_1000", ValidationSeverity::Error}},
    };
    for (const Case& c : cases) {
        const ValidationResult result = RevenueEventValidation::ValidateEcpmEvents(c.list, Catalogue());
        EXPECT_EQ(result.success, c.expected.success) << c.expected.message;
        EXPECT_EQ(result.message, c.expected.message);
        EXPECT_EQ(result.severity, c.expected.severity) << c.expected.message;
    }
}

TEST(RevenueEventValidationTest, CumulativeListsCheckBothEventKindsAndJoinTheirMessages) {
    const std::vector<int> known{50}, unknown{200};
    EXPECT_TRUE(RevenueEventValidation::ValidateCumulativeRevenueEvents(&known, Catalogue()).success);
    // 200 becomes cum_rev_200 and cum_rev_count_200. Both are unknown, so both messages appear, in
    // that order, with a blank line between them.
    const ValidationResult missing = RevenueEventValidation::ValidateCumulativeRevenueEvents(&unknown, Catalogue());
    EXPECT_FALSE(missing.success);
    EXPECT_EQ(missing.message,
              "These events are missing in Tallio.Events:\ncum_rev_200\n\nThese events are missing in "
              "Tallio.Events:\ncum_rev_count_200");
    const ValidationResult empty = RevenueEventValidation::ValidateCumulativeRevenueEvents(nullptr, Catalogue());
    EXPECT_EQ(empty.message,
              "The list is empty. Thus, Cumulative Revenue events will not be sent for this ad type.\n\nThe list is "
              "empty. Thus, Cumulative Revenue Count events will not be sent for this ad type.");
    EXPECT_EQ(empty.severity, ValidationSeverity::Warning);
}

}  // namespace
