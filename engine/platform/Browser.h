#pragma once
// What the browser build asks of the page it runs in: new tabs and the vibration call.
// Browser build only; the page's half is Browser.js. The browser build has one thread, the
// page's, so everything here is called on it.
#include <span>
#include <string>

namespace engine::browser {

/// Opens `url` in a new tab, cut off from this page; false when the browser blocked it.
bool OpenTab(const std::string& url);

/// Whether the page has navigator.vibrate (phones mostly; desktop browsers often do not).
bool CanVibrate();
/// navigator.vibrate with alternating on and off milliseconds.
void Vibrate(std::span<const int> onOffMilliseconds);

/// The network as the browser reports it (navigator.onLine, and the connection's type where
/// the browser tells it).
enum class Connection { Offline, Carrier, Other };
Connection CurrentConnection();

}  // namespace engine::browser

// The one way the page hands text or bytes back: it sizes a string the C++ side owns and
// fills it (wraplingSetString in Browser.js).
extern "C" char* wrapling_string_resize(std::string* target, int length);
