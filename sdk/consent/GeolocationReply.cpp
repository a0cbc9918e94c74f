#include "sdk/consent/GeolocationReply.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

namespace BrenmoorGames::ConsentModule {
namespace {

// The reply's object, or the reason it is none.
std::variant<nlohmann::json, std::string> ReadObject(std::string_view body) {
    nlohmann::json json = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return std::string("the reply is not JSON");
    if (!json.is_object()) return std::string("the reply is not a JSON object");
    return json;
}

// ASCII only: the identifiers are ASCII, and a locale must not change the comparison.
std::string UpperInvariant(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; });
    return text;
}

}  // namespace

GeolocationReply::Outcome GeolocationReply::Parse(EEAUrl endpoint, std::string_view body) {
    return endpoint == EEAUrl::Engine ? ParseEngineGDPRInfo(body) : ParseEEAInfo(body);
}

GeolocationReply::Outcome GeolocationReply::ParseEEAInfo(std::string_view body) {
    auto object = ReadObject(body);
    if (auto* reason = std::get_if<std::string>(&object)) return *reason;
    const auto& json = std::get<nlohmann::json>(object);
    // A reply that does not say is no answer: counting it as outside the EEA would hide a failure.
    auto field = json.find("is_request_in_eea_or_unknown");
    if (field == json.end()) return std::string("the reply has no is_request_in_eea_or_unknown");
    if (!field->is_boolean()) return std::string("is_request_in_eea_or_unknown is not a boolean");
    return field->get<bool>() ? Area::EuropeEconomicArea : Area::Safe;
}

GeolocationReply::Outcome GeolocationReply::ParseEngineGDPRInfo(std::string_view body) {
    auto object = ReadObject(body);
    if (auto* reason = std::get_if<std::string>(&object)) return *reason;
    const auto& json = std::get<nlohmann::json>(object);
    auto field = json.find("identifier");
    if (field == json.end()) return std::string("the reply has no identifier");
    if (!field->is_string()) return std::string("identifier is not a string");
    const std::string identifier = UpperInvariant(field->get<std::string>());
    if (identifier == "GDPR") return Area::EuropeEconomicArea;
    if (identifier == "CCPA") return Area::California;
    return Area::Safe;
}

}  // namespace BrenmoorGames::ConsentModule
