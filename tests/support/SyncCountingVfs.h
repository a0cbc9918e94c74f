/*
 * SQLite opens a file through Open, which puts a small header in front of the real file's storage;
 * later calls on that file go through kMethods, which hands them to the real file. Sync alone adds
 * something: it raises a counter shared by the whole class. Connections must be opened after the
 * object is made and closed before it goes, since SQLite keeps using the registered VFS.
 */
#pragma once
// Counts the syncs SQLite asks of every file it opens while this is alive: it stands in as
// the default SQLite VFS around the real one, which does the work.
#include <sqlite3.h>

#include <atomic>

namespace testsupport {

class SyncCountingVfs {
public:
    SyncCountingVfs() {
        vfs_ = *Real();
        // SQLite allocates this many bytes for each file, so the size has to cover the header and
        // the real file behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        vfs_.zName = "sync-counting";
        vfs_.xOpen = Open;
        // The counter is static and would otherwise carry on from an earlier object.
        syncs_ = 0;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SyncCountingVfs() { sqlite3_vfs_unregister(&vfs_); }
    SyncCountingVfs(const SyncCountingVfs&) = delete;
    SyncCountingVfs& operator=(const SyncCountingVfs&) = delete;

    /// Syncs of any file (database, WAL, journal) since this was made.
    int syncs() const { return syncs_; }

private:
    // The real file follows in the same allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_vfs* Real() {
        // The constructor makes the first lookup before it registers the shim. A later first
        // lookup would find the shim itself as the default, and Open would call itself without
        // end.
        static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        return real;
    }
    static sqlite3_file* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* shim = reinterpret_cast<File*>(file);
        shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
        const int result = Real()->xOpen(Real(), name, shim->real, flags, outFlags);
        // SQLite calls xClose even after a failed open if pMethods is set, so a null from the real
        // file has to be passed on.
        shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
        return result;
    }

    static int Sync(sqlite3_file* f, int flags) {
        ++syncs_;
        return Of(f)->pMethods->xSync(Of(f), flags);
    }

    // Version 3 tells SQLite that the shared-memory calls, which WAL uses, and the fetch calls are
    // present, so the real file must have them too.
    static constexpr sqlite3_io_methods kMethods = {
        3,
        [](sqlite3_file* f) { return Of(f)->pMethods->xClose(Of(f)); },
        [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Of(f)->pMethods->xRead(Of(f), b, n, o); },
        [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return Of(f)->pMethods->xWrite(Of(f), b, n, o); },
        [](sqlite3_file* f, sqlite3_int64 size) { return Of(f)->pMethods->xTruncate(Of(f), size); },
        Sync,
        [](sqlite3_file* f, sqlite3_int64* size) { return Of(f)->pMethods->xFileSize(Of(f), size); },
        [](sqlite3_file* f, int lock) { return Of(f)->pMethods->xLock(Of(f), lock); },
        [](sqlite3_file* f, int lock) { return Of(f)->pMethods->xUnlock(Of(f), lock); },
        [](sqlite3_file* f, int* out) { return Of(f)->pMethods->xCheckReservedLock(Of(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return Of(f)->pMethods->xFileControl(Of(f), op, arg); },
        [](sqlite3_file* f) { return Of(f)->pMethods->xSectorSize(Of(f)); },
        [](sqlite3_file* f) { return Of(f)->pMethods->xDeviceCharacteristics(Of(f)); },
        [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Of(f)->pMethods->xShmMap(Of(f), region, size, extend, out);
        },
        [](sqlite3_file* f, int offset, int n, int flags) { return Of(f)->pMethods->xShmLock(Of(f), offset, n, flags); },
        [](sqlite3_file* f) { Of(f)->pMethods->xShmBarrier(Of(f)); },
        [](sqlite3_file* f, int remove) { return Of(f)->pMethods->xShmUnmap(Of(f), remove); },
        [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) { return Of(f)->pMethods->xFetch(Of(f), o, n, out); },
        [](sqlite3_file* f, sqlite3_int64 o, void* p) { return Of(f)->pMethods->xUnfetch(Of(f), o, p); },
    };

    // Static because SQLite hands the methods a file and not this object; atomic because
    // connections may sync on several threads.
    static inline std::atomic<int> syncs_{0};
    sqlite3_vfs vfs_{};
};

}  // namespace testsupport
