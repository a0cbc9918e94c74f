/*
 * Wraps the page's C-linkage functions in C++ types, turning their int results into bools and a
 * Connection, and gives the page a way to write into a C++ string.
 */
#include "engine/platform/Browser.h"

#include <emscripten.h>

extern "C" {
// Browser.js
int wrapling_page_open_tab(const char* url);
int wrapling_page_can_vibrate();
void wrapling_page_vibrate(const int* pattern, int count);
int wrapling_page_connection();

// The page must fill the buffer before the string changes again, as a resize may move it; `length`
// must not be negative.
EMSCRIPTEN_KEEPALIVE char* wrapling_string_resize(std::string* target, int length) {
    target->resize(static_cast<std::size_t>(length));
    return target->data();
}
}

namespace engine::browser {

bool OpenTab(const std::string& url) { return wrapling_page_open_tab(url.c_str()) != 0; }

bool CanVibrate() { return wrapling_page_can_vibrate() != 0; }

void Vibrate(std::span<const int> onOffMilliseconds) {
    wrapling_page_vibrate(onOffMilliseconds.data(), static_cast<int>(onOffMilliseconds.size()));
}

Connection CurrentConnection() {
    switch (wrapling_page_connection()) {
        case 0: return Connection::Offline;
        case 1: return Connection::Carrier;
        default: return Connection::Other;
    }
}

}  // namespace engine::browser
