/*
 * Collects the app version, device model and OS description and writes them as JSON, with
 * fallbacks for facts the system does not give and for text that is not valid UTF-8.
 */
#include "sdk/ads/units/ShowCustomData.h"

#include <sys/utsname.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/PlatformLog.h"

namespace BrenmoorGames::TovaloModule {
namespace {

// A file that is missing or cannot be read gives an empty string, which the caller takes as no
// answer.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

ShowCustomData::Entries ShowCustomData::OfThisDevice() {
    utsname system{};
    const bool known = uname(&system) == 0;
    std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    // Without a product name the hardware name of uname is used, such as x86_64; if both fail the
    // model stays empty.
    if (model.empty() && known) model = system.machine;
    std::string os = known ? std::string(system.sysname) + " " + system.release : std::string("unknown");
    return {{"app_version", engine::Application::Get().version()},
            {"device_model", std::move(model)},
            {"os_version", std::move(os)}};
}

std::string ShowCustomData::ToJson(const Entries& entries) {
    // The ordered type keeps the entries in their order; the plain json type would sort the keys.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : entries) object[key] = value;
    try {
        // By default dump throws on invalid UTF-8, which leads to the second attempt below.
        return object.dump();
    } catch (const nlohmann::json::exception& e) {
        engine::LogWarning("Tovalo", std::string("show custom data is not valid UTF-8, sent with replacements: ") + e.what());
    }
    // The indent of -1 keeps the compact form; bad bytes become the Unicode replacement character.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace BrenmoorGames::TovaloModule
