/*
 * Walks the raw catalogue JSON once, adding a line to the message for each finding and raising the
 * level as needed. Keys and null entries are checked on the JSON itself; the token checks then run
 * on an AnalyticsEvent read from the entry. A finding does not stop the walk, so one run reports
 * on the whole catalogue.
 */
#include "sdk/analytics/CatalogueValidation.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldList.h"
#include "sdk/analytics/AnalyticsEvent.h"

namespace BrenmoorGames::TallioModule {
namespace {
// The empty check must come first, as front() and back() are undefined on an empty string. Only
// the space character counts; a tab passes.
bool EdgeSpace(const std::string& text) { return !text.empty() && (text.front() == ' ' || text.back() == ' '); }
}  // namespace

void CatalogueValidation::Error(const std::string& text) {
    message += "\n[ERROR] " + text;
    level = Level::Error;
}

void CatalogueValidation::Warning(const std::string& text) {
    message += "\n[WARNING] " + text;
    // Raises the level only from None, so a warning that follows an error leaves it at Error.
    if (level == Level::None) level = Level::Warning;
}

CatalogueValidation CatalogueValidation::Of(const nlohmann::json& events) {
    CatalogueValidation result;
    // Anything but an object, null included, gives a result without findings.
    if (!events.is_object()) return result;
    for (auto it = events.begin(); it != events.end(); ++it) {
        const std::string& key = it.key();
        if (key.empty()) result.Error("There is an item with an empty key");
        if (EdgeSpace(key)) result.Error("The item \"" + key + "\" ends or starts with a space.");
        if (it.value().is_null()) {
            result.Error("The item \"" + key + "\" has null value.");
            // Without an entry there are no tokens to check, so the walk goes on with the next
            // key.
            continue;
        }
        AnalyticsEvent entry;
        // A field of the wrong type keeps its default, which the checks below then report.
        (void)engine::ReadFields(it.value(), entry, engine::UnknownMembers::Ignore);
        if (EdgeSpace(entry.token)) result.Error("The token of item \"" + key + "\" ends or starts with a space character.");
        const std::string& adjustToken = entry.adjustToken();
        if (adjustToken.empty()) {
            // One warning covers both tokens when both are empty, instead of one for each.
            result.Warning(entry.token.empty() ? "The adjust token and token of item \"" + key + "\" is empty."
                                               : "The adjust token of item \"" + key + "\" is empty.");
        } else {
            if (EdgeSpace(adjustToken))
                result.Error("The adjust token of item \"" + key + "\" ends or starts with a space character.");
            if (entry.token.empty()) result.Warning("The token of item \"" + key + "\" is empty.");
        }
        // This adds to the check above: with the override set and _adjustToken empty, the item
        // gets a second warning. The iOS token is only looked at once the Android one is filled,
        // so at most one warning comes from here.
        if (entry._overrideAdjustTokenForIOS) {
            if (entry._adjustToken.empty())
                result.Warning("Override token for IOS is selected yet Adjust Android Token of item \"" + key +
                               "\" is empty.");
            else if (entry._adjustTokenIOS.empty())
                result.Warning("Override token for IOS is selected yet Adjust IOS Token of item \"" + key +
                               "\" is empty.");
        }
    }
    return result;
}

}  // namespace BrenmoorGames::TallioModule
