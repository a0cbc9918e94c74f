// The page's half of FetchWorker.cpp: one fetch() per transfer, aborted by its time-out or
// its size limit, its answer handed back through wrapling_fetch_done.
mergeInto(LibraryManager.library, {
  $wraplingFetches: {},

  wrapling_fetch_start__deps: ["$wraplingFetches", "$wraplingSetString"],
  wrapling_fetch_start: function (transfer, url, timeoutMs, maxBytes, followRedirects, body, headers, message) {
    // WebError's numbers.
    var NONE = 0, TIMEOUT = 1, TOO_LARGE = 3, NETWORK = 6;
    var address = UTF8ToString(url);
    var controller = new AbortController();
    var timedOut = false;
    var timer = setTimeout(function () {
      timedOut = true;
      controller.abort();
    }, timeoutMs);
    wraplingFetches[transfer] = controller;
    function finish(error, status, text) {
      clearTimeout(timer);
      if (wraplingFetches[transfer] !== controller) return; // cancelled: nobody is told
      delete wraplingFetches[transfer];
      if (text) wraplingSetString(message, text);
      _wrapling_fetch_done(transfer, error, status);
    }
    function tooLarge(status) {
      controller.abort();
      finish(TOO_LARGE, status, "");
    }
    fetch(address, { signal: controller.signal, redirect: followRedirects ? "follow" : "manual", credentials: "same-origin" })
      .then(function (response) {
        if (response.type === "opaqueredirect") return finish(NETWORK, 0, "redirected, and redirects are not followed: " + address);
        var declared = Number(response.headers.get("content-length"));
        if (declared > maxBytes) return tooLarge(response.status);
        var names = "";
        response.headers.forEach(function (value, name) {
          names += name + ": " + value + "\n";
        });
        var chunks = [];
        var total = 0;
        // A reply without a declared length is only caught while it arrives.
        var reader = response.body ? response.body.getReader() : null;
        function read() {
          if (!reader) return Promise.resolve(true);
          return reader.read().then(function (part) {
            if (part.done) return true;
            total += part.value.length;
            if (total > maxBytes) return false;
            chunks.push(part.value);
            return read();
          });
        }
        return read().then(function (complete) {
          if (!complete) return tooLarge(response.status);
          if (wraplingFetches[transfer] !== controller) return;
          var bytes = new Uint8Array(total);
          var at = 0;
          chunks.forEach(function (chunk) {
            bytes.set(chunk, at);
            at += chunk.length;
          });
          wraplingSetString(body, bytes);
          wraplingSetString(headers, names);
          finish(NONE, response.status, "");
        });
      })
      .catch(function (failure) {
        if (timedOut) return finish(TIMEOUT, 0, "timed out after " + timeoutMs + " ms: " + address);
        finish(NETWORK, 0, String(failure && failure.message ? failure.message : failure) + ": " + address);
      });
  },

  wrapling_fetch_abort__deps: ["$wraplingFetches"],
  wrapling_fetch_abort: function (transfer) {
    var controller = wraplingFetches[transfer];
    delete wraplingFetches[transfer];
    if (controller) controller.abort();
  },
});
