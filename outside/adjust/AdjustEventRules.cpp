/*
 * Checks events and ad revenue before they are tracked and words the reason for a refusal. Each
 * check returns at the first problem, so one reason is given even if several apply, and an empty
 * text means accepted. Nothing is stored here: the caller passes in the deduplication ids it
 * remembers.
 */
#include "outside/adjust/AdjustEventRules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/io/Utf8.h"

namespace outside {
namespace {

// The ISO 4217 codes of currencies in use, in order.
constexpr std::string_view kCurrencies =
    "AED AFN ALL AMD ANG AOA ARS AUD AWG AZN BAM BBD BDT BGN BHD BIF BMD BND BOB BRL BSD BTN BWP BYN BZD CAD CDF "
    "CHF CLP CNY COP CRC CUP CVE CZK DJF DKK DOP DZD EGP ERN ETB EUR FJD FKP GBP GEL GHS GIP GMD GNF GTQ GYD HKD "
    "HNL HTG HUF IDR ILS INR IQD IRR ISK JMD JOD JPY KES KGS KHR KMF KPW KRW KWD KYD KZT LAK LBP LKR LRD LSL LYD "
    "MAD MDL MGA MKD MMK MNT MOP MRU MUR MVR MWK MXN MYR MZN NAD NGN NIO NOK NPR NZD OMR PAB PEN PGK PHP PKR PLN "
    "PYG QAR RON RSD RUB RWF SAR SBD SCR SDG SEK SGD SHP SLE SOS SRD SSP STN SVC SYP SZL THB TJS TMT TND TOP TRY "
    "TTD TWD TZS UAH UGX USD UYU UZS VES VND VUV WST XAF XCD XOF XPF YER ZAR ZMW ZWL";

// A text as a reason quotes it: bytes that are not UTF-8 shown as escapes.
std::string Quoted(std::string_view text) { return "'" + engine::Utf8::EscapeInvalid(text) + "'"; }

}  // namespace

// Case matters: "USD" is found, "usd" is not.
bool AdjustEventRules::IsCurrency(std::string_view code) {
    if (code.size() != 3) return false;
    // Each code takes three characters and a space, so codes start at 0, 4, 8 and so on. Stepping
    // by four keeps a match from straddling two codes, and each line of the table needs its
    // trailing space to keep that spacing.
    for (std::size_t at = 0; at + 3 <= kCurrencies.size(); at += 4)
        if (kCurrencies.substr(at, 3) == code) return true;
    return false;
}

std::string AdjustEventRules::CheckRevenue(double amount, std::string_view currency) {
    // The finite test comes first because NaN would pass a plain "less than zero" comparison. Zero
    // is accepted.
    if (!std::isfinite(amount) || amount < 0) return fmt::format("Invalid amount {}", amount);
    if (currency.empty()) return "Currency must be set with revenue";
    if (!IsCurrency(currency)) return "Invalid currency " + Quoted(currency) + " (not an ISO 4217 code)";
    return {};
}

std::string AdjustEventRules::CheckEvent(const BrenmoorGames::TallioModule::AdjustEvent& event,
                                         const std::vector<std::string>& recentDeduplicationIds) {
    // The length is counted in bytes, and the characters themselves are not checked.
    if (event.token.size() != kEventTokenLength) return "Malformed Event Token " + Quoted(event.token);
    if (event.revenue)
        if (std::string problem = CheckRevenue(event.revenue->amount, event.revenue->currency); !problem.empty())
            return problem;
    // Events without a deduplication id are never duplicates.
    if (!event.deduplicationId.empty() && std::ranges::find(recentDeduplicationIds, event.deduplicationId) !=
                                              recentDeduplicationIds.end())
        return "Skipping duplicated deduplication id " + Quoted(event.deduplicationId);
    return {};
}

std::string AdjustEventRules::CheckAdRevenue(const BrenmoorGames::TallioModule::AdjustAdRevenue& adRevenue) {
    if (adRevenue.source.empty()) return "Ad revenue source is not named";
    return CheckRevenue(adRevenue.revenue, adRevenue.currency);
}

}  // namespace outside
