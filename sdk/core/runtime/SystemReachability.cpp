/*
 * Reachability is answered from the first source that has something to say: the forced value, then
 * the browser on Emscripten builds, then the Linux route table, then the state of the network
 * interfaces. The two Linux sources yield an interface name, which KindOf sorts into carrier or
 * local network by its prefix. Nothing is cached except the forced value, which is atomic, so each
 * unforced call asks again.
 */
#include "sdk/core/runtime/SystemReachability.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include "engine/platform/Browser.h"
#endif

namespace BrenmoorGames::Toolkin {
namespace {

// Must differ from every enumerator's integer value, or forcing that one would read as no
// override.
constexpr int kNoOverride = -1;
std::atomic<int> forced{kNoOverride};

// A file that can't be opened gives an empty string, which callers treat as no route or not up.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

NetworkReachability SystemReachability::Current() {
    int value = forced.load();
    if (value != kNoOverride) return static_cast<NetworkReachability>(value);
#if defined(__EMSCRIPTEN__)
    // The page sees no routes or interfaces, only what the browser says.
    switch (engine::browser::CurrentConnection()) {
        case engine::browser::Connection::Offline: return NetworkReachability::NotReachable;
        case engine::browser::Connection::Carrier: return NetworkReachability::ReachableViaCarrierDataNetwork;
        case engine::browser::Connection::Other: return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
#endif
    return ReadFrom("/proc/net/route", "/sys/class/net");
}

void SystemReachability::SetOverride(std::optional<NetworkReachability> reachability) {
    forced.store(reachability ? static_cast<int>(*reachability) : kNoOverride);
}

std::optional<std::string> SystemReachability::DefaultRouteInterface(std::string_view routeTable) {
    constexpr unsigned kRouteUp = 0x1;
    std::istringstream lines{std::string(routeTable)};
    std::string line;
    std::getline(lines, line);  // column titles
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags;
        if (!(fields >> iface >> destination >> gateway >> flags)) continue;
        unsigned flagBits = 0;
        try {
            // Flags are hexadecimal text: "0003" gives 3, whose lowest bit marks the route as up.
            // Text that isn't a number skips the row instead of ending the search.
            flagBits = static_cast<unsigned>(std::stoul(flags, nullptr, 16));
        } catch (const std::exception&) {
            continue;
        }
        if (destination == "00000000" && (flagBits & kRouteUp) && iface != "lo") return iface;
    }
    return std::nullopt;
}

NetworkReachability SystemReachability::KindOf(std::string_view name) {
    // Matched by prefix because names carry suffixes: "rmnet_data0" counts as carrier, "wlan0"
    // falls through to local network.
    for (std::string_view carrier : {"wwan", "rmnet", "ppp", "ccmni", "usb"})
        if (StartsWith(name, carrier)) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability SystemReachability::ReadFrom(const std::filesystem::path& routeTable,
                                                 const std::filesystem::path& interfacesFolder) {
    if (auto iface = DefaultRouteInterface(ReadFile(routeTable))) return KindOf(*iface);
    std::error_code ec;
    // With `ec` passed, a folder that can't be opened gives an empty range, and the answer is
    // NotReachable.
    for (const auto& entry : std::filesystem::directory_iterator(interfacesFolder, ec)) {
        std::string name = entry.path().filename().string();
        if (name == "lo") continue;
        std::string state = ReadFile(entry.path() / "operstate");
        // A prefix test, since the file's text ends in a newline after the word.
        if (StartsWith(state, "up")) return KindOf(name);
    }
    return NetworkReachability::NotReachable;
}

}  // namespace BrenmoorGames::Toolkin
