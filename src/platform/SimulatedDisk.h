#pragma once
// A disk that fills up on request, for the headless driver and the tests: while one of these
// lives, SQLite's default file system is a thin layer over the real one whose writes fail as
// a full disk's do (SQLITE_FULL) while `full` is set. Reads, locks and everything else go to
// the real files. One at a time.
#include <sqlite3.h>

namespace engine {

class SimulatedDisk {
public:
  SimulatedDisk();
  ~SimulatedDisk();
  SimulatedDisk(const SimulatedDisk&) = delete;
  SimulatedDisk& operator=(const SimulatedDisk&) = delete;

  bool full = false;
  int refusedWrites = 0;  // writes refused while full

private:
  struct File;
  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags);
  void Wrap(const sqlite3_io_methods& real);

  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};

}  // namespace engine
