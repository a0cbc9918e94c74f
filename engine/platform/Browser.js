// The page's half of engine/platform/Browser.h.
mergeInto(LibraryManager.library, {
  // Fills the C++ string at `target` with `value` (text as UTF-8, or a Uint8Array as it is).
  $wraplingSetString: function (target, value) {
    var bytes = typeof value === "string" ? new TextEncoder().encode(value) : value;
    var at = _wrapling_string_resize(target, bytes.length);
    HEAPU8.set(bytes, at); // read HEAPU8 after the call: resizing may have grown the memory
  },

  wrapling_page_open_tab: function (url) {
    var tab = window.open(UTF8ToString(url), "_blank");
    if (!tab) return 0;
    tab.opener = null; // the opened page gets no handle on the game's
    return 1;
  },

  wrapling_page_can_vibrate: function () {
    return typeof navigator.vibrate === "function" ? 1 : 0;
  },

  wrapling_page_vibrate: function (pattern, count) {
    if (typeof navigator.vibrate !== "function") return;
    navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
  },

  // 0 offline, 1 a phone's carrier network, 2 any other.
  wrapling_page_connection: function () {
    if (navigator.onLine === false) return 0;
    var connection = navigator.connection;
    return connection && connection.type === "cellular" ? 1 : 2;
  },
});
