/*
 * Puts a copy of SQLite's default file system in front of the original and makes it the default.
 * Each file opened through it is a small wrapper followed in memory by the real file, and calls on
 * the wrapper are forwarded to that real file. Only the write call looks at the `full` switch, so
 * a test can open a database normally, set the switch, and clear it again later.
 */
#pragma once
// A disk that fills up on request: while one of these lives, SQLite's default file system is
// a thin layer over the real one whose writes fail as a full disk's do (SQLITE_FULL) while
// `full` is set. Reads, locks and everything else go to the real files.
#include <sqlite3.h>

#include <cassert>
#include <cstring>

namespace testing_support {

// Must exist before the database is opened, since SQLite picks the file system at open time, and
// must outlive each connection opened through it, because open files point into this object.
class FailingDisk {
public:
  FailingDisk() {
    real_ = sqlite3_vfs_find(nullptr);
    assert(real_ && "SQLite has a default file system");
    vfs_ = *real_;
    vfs_.zName = "failing-disk";
    // SQLite allocates this many bytes per open file, so the size covers the wrapper and the real
    // file's own structure behind it.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    methods_ = {};
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingDisk() {
    // Puts the real file system back as the default for later opens.
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  // SQLite holds the address of `vfs_` and open files hold that of `methods_`, so a copy could not
  // stand in for the original.
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

  bool full = false;
  int refusedWrites = 0;  // writes refused while full

private:
  struct File {
    sqlite3_file base;
    FailingDisk* disk;
    // The real file starts right after this wrapper, in the extra room asked for through szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* disk = static_cast<FailingDisk*>(vfs->pAppData);
    File* wrapped = Of(file);
    // Leaves base.pMethods null until the open succeeds, which tells SQLite there is nothing to
    // close after a failure.
    std::memset(wrapped, 0, sizeof(File));
    wrapped->disk = disk;
    // The real open gets its own file system object, not the copy, whose pAppData now points to
    // this class.
    const int rc = disk->real_->xOpen(disk->real_, name, wrapped->real(), flags, outFlags);
    if (rc != SQLITE_OK || !wrapped->real()->pMethods) return rc;
    disk->Wrap(*wrapped->real()->pMethods);
    wrapped->base.pMethods = &disk->methods_;
    return SQLITE_OK;
  }

  // The real file's methods, with writes that can fail. Version 3 methods include the
  // shared-memory calls WAL needs; each goes straight to the real file.
  void Wrap(const sqlite3_io_methods& real) {
    // A zero version marks the table as unfilled, so the first successful open fills it and later
    // files share it. The lambdas capture nothing, as plain function pointers require, and find
    // their disk and real file through the handle.
    if (methods_.iVersion != 0) return;
    methods_ = real;
    methods_.xClose = [](sqlite3_file* f) {
      File* w = Of(f);
      return w->real()->pMethods->xClose(w->real());
    };
    methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
      return Of(f)->real()->pMethods->xRead(Of(f)->real(), p, n, at);
    };
    methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
      File* w = Of(f);
      // Refused before the real file is reached, so no part of the data is written. Truncating,
      // syncing and shared-memory calls do not check the switch and go through even while it is
      // set.
      if (w->disk->full) {
        ++w->disk->refusedWrites;
        return SQLITE_FULL;
      }
      return w->real()->pMethods->xWrite(w->real(), p, n, at);
    };
    methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Of(f)->real()->pMethods->xTruncate(Of(f)->real(), size); };
    methods_.xSync = [](sqlite3_file* f, int flags) { return Of(f)->real()->pMethods->xSync(Of(f)->real(), flags); };
    methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
      return Of(f)->real()->pMethods->xFileSize(Of(f)->real(), size);
    };
    methods_.xLock = [](sqlite3_file* f, int lock) { return Of(f)->real()->pMethods->xLock(Of(f)->real(), lock); };
    methods_.xUnlock = [](sqlite3_file* f, int lock) { return Of(f)->real()->pMethods->xUnlock(Of(f)->real(), lock); };
    methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
      return Of(f)->real()->pMethods->xCheckReservedLock(Of(f)->real(), out);
    };
    methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
      return Of(f)->real()->pMethods->xFileControl(Of(f)->real(), op, arg);
    };
    methods_.xSectorSize = [](sqlite3_file* f) { return Of(f)->real()->pMethods->xSectorSize(Of(f)->real()); };
    methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
      return Of(f)->real()->pMethods->xDeviceCharacteristics(Of(f)->real());
    };
    methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
      return Of(f)->real()->pMethods->xShmMap(Of(f)->real(), page, size, extend, out);
    };
    methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
      return Of(f)->real()->pMethods->xShmLock(Of(f)->real(), offset, n, flags);
    };
    methods_.xShmBarrier = [](sqlite3_file* f) { Of(f)->real()->pMethods->xShmBarrier(Of(f)->real()); };
    methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
      return Of(f)->real()->pMethods->xShmUnmap(Of(f)->real(), deleteFlag);
    };
    methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return Of(f)->real()->pMethods->xFetch(Of(f)->real(), at, n, out);
    };
    methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
      return Of(f)->real()->pMethods->xUnfetch(Of(f)->real(), at, p);
    };
  }

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};

}  // namespace testing_support
