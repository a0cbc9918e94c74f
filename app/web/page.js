// The page around the program: its command line, its data folder in the browser's persistent
// storage, and the status line until the first frame.
(function () {
  var dataDir = "/data";

  // The page and every endpoint come from one server (scripts/web): the program's sandbox is
  // the page's own origin. A tester adds arguments with ?arg=--verbose&arg=...
  var args = ["--data-dir", dataDir, "--sandbox", location.origin];
  new URLSearchParams(location.search).getAll("arg").forEach(function (a) { args.push(a); });
  Module.arguments = (Module.arguments || []).concat(args);

  Module.setStatus = Module.setStatus || function () {};
  Module.printErr = function (text) { console.warn(text); };
  Module.print = function (text) { console.log(text); };
  Module.onAbort = function (what) {
    var status = document.getElementById("status");
    if (status) { status.textContent = "The game stopped: " + what; status.className = "failed"; }
  };

  // The data folder lives in IndexedDB: read back before main, written back after every
  // frame that changed a file under it (and when the page is hidden), so a reload right after
  // a save finds it.
  var dirty = false, syncing = false, again = false;
  function under(path) { return path === dataDir || path.indexOf(dataDir + "/") === 0; }
  function save() {
    if (syncing) { again = true; return; }
    syncing = true; dirty = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("the data folder could not be saved: " + error);
      if (again || dirty) { again = false; save(); }
    });
  }
  Module.wraplingSaveData = save;
  Module.wraplingFrameDone = function () { if (dirty) save(); };

  Module.preRun = (Module.preRun || []).concat([function () {
    FS.mkdir(dataDir);
    FS.mount(IDBFS, {}, dataDir);
    // Every change under the folder passes through one of these.
    var track = function (path) { if (typeof path === "string" && under(path)) dirty = true; };
    var watch = function (name, pathOf) {
      var original = FS[name];
      FS[name] = function () { track(pathOf.apply(null, arguments)); return original.apply(FS, arguments); };
    };
    watch("write", function (stream) { return stream && stream.path; });
    watch("rename", function (from) { return from; });
    watch("unlink", function (path) { return path; });
    watch("rmdir", function (path) { return path; });
    watch("mkdir", function (path) { return path; });
    watch("truncate", function (path) { return path; });
    watch("ftruncate", function (fd) { var stream = FS.getStream(fd); return stream && stream.path; });
    addRunDependency("wrapling-data");
    FS.syncfs(true, function (error) {
      if (error) console.warn("the data folder could not be read back: " + error);
      removeRunDependency("wrapling-data");
    });
  }]);
  document.addEventListener("visibilitychange", function () { if (document.hidden) save(); });
  window.addEventListener("pagehide", save);

  Module.postRun = (Module.postRun || []).concat([function () {
    var status = document.getElementById("status");
    if (status && status.className !== "failed") status.textContent = "";
  }]);
})();
