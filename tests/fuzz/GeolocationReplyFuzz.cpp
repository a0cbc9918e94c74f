// A geolocation reply is whatever a server or a network in between sent: reading it must
// give an area or a reason, never crash. The first byte picks the endpoint.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/consent/GeolocationReply.h"

using namespace BrenmoorGames::ConsentModule;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto endpoint = data[0] % 2 ? GeolocationReply::EEAUrl::Engine : GeolocationReply::EEAUrl::Google;
    const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto outcome = GeolocationReply::Parse(endpoint, body);
    if (const auto* reason = std::get_if<std::string>(&outcome); reason && reason->empty()) std::abort();
    return 0;
}
