// fsync in the page. Emscripten's own suspends the program until IndexedDB has the folder,
// which Asyncify cannot resume when the call came from inside a try block (the store and
// preference writes do). The page writes the data folder back after every frame that changed
// it (app/web/page.js), so here fsync only checks its descriptor.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ["$SYSCALLS", "$FS"],
  fd_sync__sig: "ii",
  fd_sync: function (fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
      return 0;
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return e.errno; // a closed descriptor
    }
  },
});
