/*
 * Puts a layer between SQLite and its default file system. The constructor registers a copy of the
 * real file system as the default, with only the opening of files replaced. Each file opened
 * through it is a small header followed by the real file's own storage, and its method table
 * forwards every call to that real file. The write method alone looks at the disk's `full` switch
 * first, so flipping it affects files already open.
 */
#include "platform/SimulatedDisk.h"

#include <cassert>
#include <cstring>

namespace engine {

// Our part of SQLite's file, with the real file's right after it.
struct SimulatedDisk::File {
  // Must stay the first member: SQLite hands back a pointer to this base, and Of casts it straight
  // to the whole File.
  sqlite3_file base;
  SimulatedDisk* disk;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
  static sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real(); }
  static const sqlite3_io_methods& M(sqlite3_file* f) { return *Real(f)->pMethods; }
};

SimulatedDisk::SimulatedDisk() {
  real_ = sqlite3_vfs_find(nullptr);
  assert(real_ && "SQLite has a default file system");
  vfs_ = *real_;
  vfs_.zName = "simulated-disk";
  // SQLite allocates this many bytes for each file it opens, so the sum leaves room for the real
  // file behind our header.
  vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
  vfs_.pAppData = this;
  vfs_.xOpen = &Open;
  // The 1 makes this the default, so databases opened without naming a file system pass through
  // it.
  sqlite3_vfs_register(&vfs_, 1);
}

SimulatedDisk::~SimulatedDisk() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

int SimulatedDisk::Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  auto* disk = static_cast<SimulatedDisk*>(vfs->pAppData);
  File* wrapped = File::Of(file);
  // The method pointer stays null until the real open succeeds, which tells SQLite there is
  // nothing to close.
  std::memset(wrapped, 0, sizeof(File));
  wrapped->disk = disk;
  const int rc = disk->real_->xOpen(disk->real_, name, wrapped->real(), flags, outFlags);
  if (rc != SQLITE_OK || !wrapped->real()->pMethods) return rc;
  disk->Wrap(*wrapped->real()->pMethods);
  wrapped->base.pMethods = &disk->methods_;
  return SQLITE_OK;
}

// The real file's methods, each going straight to the real file, with writes that can fail.
// Version 3 methods include the shared-memory calls WAL needs.
void SimulatedDisk::Wrap(const sqlite3_io_methods& real) {
  // One table serves every file of this disk, filled at the first successful open. Sharing works
  // because M looks up each file's own real methods at call time.
  if (methods_.iVersion != 0) return;
  methods_ = real;
  using F = File;
  methods_.xClose = [](sqlite3_file* f) { return F::M(f).xClose(F::Real(f)); };
  methods_.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) { return F::M(f).xRead(F::Real(f), p, n, at); };
  methods_.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
    SimulatedDisk& disk = *F::Of(f)->disk;
    // Refused before the real file is touched, so no part of the data lands on disk.
    if (disk.full) {
      ++disk.refusedWrites;
      return SQLITE_FULL;
    }
    return F::M(f).xWrite(F::Real(f), p, n, at);
  };
  methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return F::M(f).xTruncate(F::Real(f), size); };
  methods_.xSync = [](sqlite3_file* f, int flags) { return F::M(f).xSync(F::Real(f), flags); };
  methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return F::M(f).xFileSize(F::Real(f), size); };
  methods_.xLock = [](sqlite3_file* f, int lock) { return F::M(f).xLock(F::Real(f), lock); };
  methods_.xUnlock = [](sqlite3_file* f, int lock) { return F::M(f).xUnlock(F::Real(f), lock); };
  methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) { return F::M(f).xCheckReservedLock(F::Real(f), out); };
  methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) { return F::M(f).xFileControl(F::Real(f), op, arg); };
  methods_.xSectorSize = [](sqlite3_file* f) { return F::M(f).xSectorSize(F::Real(f)); };
  methods_.xDeviceCharacteristics = [](sqlite3_file* f) { return F::M(f).xDeviceCharacteristics(F::Real(f)); };
  // The version number was copied from the real table, and SQLite calls no method beyond it, so
  // older tables need no further wrappers.
  if (real.iVersion < 2) return;
  methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return F::M(f).xShmMap(F::Real(f), page, size, extend, out);
  };
  methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) { return F::M(f).xShmLock(F::Real(f), offset, n, flags); };
  methods_.xShmBarrier = [](sqlite3_file* f) { F::M(f).xShmBarrier(F::Real(f)); };
  methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return F::M(f).xShmUnmap(F::Real(f), deleteFlag); };
  if (real.iVersion < 3) return;
  methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return F::M(f).xFetch(F::Real(f), at, n, out); };
  methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return F::M(f).xUnfetch(F::Real(f), at, p); };
}

}  // namespace engine
