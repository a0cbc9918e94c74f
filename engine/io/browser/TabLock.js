// One game per browser and site, as the desktop keeps one game per data folder: the page holds
// a Web Lock for as long as it is open, and a second tab of the same origin does not start the
// program but says why. Where Web Locks are missing (pages over plain http from another
// machine are not a secure context) the tabs ask each other over a BroadcastChannel instead.
(function () {
  var name = "wrapling-data-folder";
  var refusal = "Wrapling is already open in another tab of this browser. Close that tab, then reload this one.";

  function refuse() {
    console.error("wrapling: " + refusal);
    var status = document.getElementById("status");
    if (status) {
      status.textContent = refusal;
      status.className = "failed";
    }
    if (Module.canvas) Module.canvas.style.visibility = "hidden";
  }

  // Answers the tabs that start after this one.
  function keepAnswering() {
    if (typeof BroadcastChannel === "undefined") return;
    var channel = new BroadcastChannel(name);
    channel.onmessage = function (event) {
      if (event.data === "anyone?") channel.postMessage("running");
    };
  }

  // A reloaded page may start before the browser has let go of the lock of the page it
  // replaces, so a taken lock is tried again for a moment before the tab is refused.
  function holdLock(start, triesLeft) {
    navigator.locks.request(name, { ifAvailable: true }, function (lock) {
      if (!lock) {
        if (triesLeft > 0) setTimeout(function () { holdLock(start, triesLeft - 1); }, 250);
        else refuse();
        return;
      }
      keepAnswering();
      start();
      return new Promise(function () {}); // held until the tab goes
    });
  }

  function askOthers(start) {
    if (typeof BroadcastChannel === "undefined") return start(); // nothing to ask with
    var channel = new BroadcastChannel(name);
    var answered = false;
    channel.onmessage = function (event) {
      if (event.data === "running") answered = true;
    };
    channel.postMessage("anyone?");
    setTimeout(function () {
      channel.close();
      if (answered) return refuse();
      keepAnswering();
      start();
    }, 300);
  }

  Module.preRun = (Module.preRun || []).concat([function () {
    addRunDependency("wrapling-tab-lock");
    var start = function () { removeRunDependency("wrapling-tab-lock"); };
    if (navigator.locks && navigator.locks.request) holdLock(start, 4);
    else askOthers(start);
  }]);
})();
