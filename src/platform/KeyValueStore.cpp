#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "platform/Announce.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/StoreEvents.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A key holds exactly one of the two values. The first transaction of a new file runs in the
// rollback journal, so the file's own header carries our ids from the start.
const std::string kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS entries("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  intValue INTEGER,"
    "  textValue TEXT,"
    "  CHECK ((intValue IS NULL) <> (textValue IS NULL)));"
    "PRAGMA application_id = " + std::to_string(KeyValueStore::kApplicationId) + ";"
    "PRAGMA user_version = " + std::to_string(KeyValueStore::kSchemaVersion) + ";"
    "COMMIT;";

// The files SQLite keeps beside a database; they belong to it and move with it.
constexpr std::array<const char*, 3> kSideFiles = {"-wal", "-shm", "-journal"};

// SQLite reads a null pointer as SQL NULL, so an empty view needs a real address.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  assert(text.size() <= INT_MAX && "store key or text too long");
  sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()),
                    SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
}

// A new file's name lives in its folder; syncing the folder makes the name durable too.
bool SyncFolder(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// ---- What lies at the path, read before SQLite touches it ----

enum class Found {
  Nothing,      // no file: a store is created
  Ours,         // a database with our application_id in its header
  Candidate,    // a database in WAL mode without an application_id: possibly an older store of ours
  Foreign,      // anything else that is a file: never written, moved aside
  Untouchable,  // not a plain file, or it cannot be read: left alone
};

struct Inspection {
  Found found = Found::Nothing;
  std::string why;
};

std::uint32_t BigEndian(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// The database header (its first 100 bytes) says what the file is without opening it: a
// refused file must not get so much as a journal-mode change or a side file.
Inspection Inspect(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return {Found::Nothing, ""};
    return {Found::Untouchable, std::string("it cannot be looked at: ") + std::strerror(errno)};
  }
  if (!S_ISREG(info.st_mode)) return {Found::Untouchable, "it is not a plain file"};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {Found::Untouchable, std::string("it cannot be read: ") + std::strerror(errno)};
  unsigned char header[100] = {};
  std::size_t got = 0;
  while (got < sizeof header) {
    const ssize_t n = ::read(fd, header + got, sizeof header - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  // An empty file is what a creation killed before its first commit leaves.
  if (got == 0 && info.st_size == 0) return {Found::Nothing, ""};
  static constexpr char kMagic[16] = "SQLite format 3";
  if (got < sizeof header || !std::equal(kMagic, kMagic + 16, reinterpret_cast<const char*>(header)))
    return {Found::Foreign, "it is not a database"};
  const std::uint32_t applicationId = BigEndian(header + 68);
  if (applicationId == static_cast<std::uint32_t>(KeyValueStore::kApplicationId)) return {Found::Ours, ""};
  if (applicationId != 0) return {Found::Foreign, "it is another program's database"};
  // Stores written before the ids were set are always in WAL mode (bytes 18 and 19 are 2).
  if (header[18] != 2 || header[19] != 2) return {Found::Foreign, "it is a database of another kind"};
  return {Found::Candidate, ""};
}

// ---- What an open database holds ----

enum class Verdict { Ours, Older, Empty, Foreign, Damaged, Unavailable };

struct Classification {
  Verdict verdict = Verdict::Unavailable;
  std::string why;
};

// A damaged or foreign file is moved aside; a failure of the device or of access is not the
// file's fault, and the file is left where it is.
Classification Failure(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
  return {damaged ? Verdict::Damaged : Verdict::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

Classification Classify(sqlite3* db) {
  auto single = [db](const char* sql, std::int64_t& out) -> int {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc == SQLITE_OK) {
      rc = sqlite3_step(raw);
      if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(raw, 0);
        rc = SQLITE_OK;
      }
    }
    sqlite3_finalize(raw);
    return rc;
  };
  auto names = [db](const char* sql, std::vector<std::string>& out) -> int {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
      out.push_back(ColumnText(raw, 0));
      rc = SQLITE_OK;
    }
    sqlite3_finalize(raw);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
  };
  std::int64_t applicationId = 0, version = 0;
  std::vector<std::string> objects, columns;
  for (int rc : {single("PRAGMA application_id", applicationId), single("PRAGMA user_version", version),
                 names("SELECT name FROM sqlite_schema ORDER BY name", objects),
                 names("SELECT name FROM pragma_table_info('entries')", columns)})
    if (rc != SQLITE_OK) return Failure(db, rc);

  if (objects.empty() && version == 0 && applicationId == 0) return {Verdict::Empty, ""};
  const bool entries = columns == std::vector<std::string>{"key", "intValue", "textValue"};
  if (applicationId == KeyValueStore::kApplicationId) {
    if (version > KeyValueStore::kSchemaVersion)
      return {Verdict::Foreign, "it was written by a newer version of the game (schema " + std::to_string(version) + ")"};
    if (version < 1 || !entries) return {Verdict::Damaged, "its table is not a store's"};
    return {Verdict::Ours, ""};
  }
  const bool onlyEntries =
      objects == std::vector<std::string>{"entries", "sqlite_autoindex_entries_1"} || objects == std::vector<std::string>{"entries"};
  if (applicationId == 0 && version == 1 && entries && onlyEntries) return {Verdict::Older, ""};
  return {Verdict::Foreign, "it is a database of another kind"};
}

// The URI form lets a file be read as it stands, without locks or side files.
std::string ImmutableUri(const std::string& path) {
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri + "?immutable=1";
}

struct Closer {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

Connection Connect(const std::string& name, int flags, int& rc) {
  sqlite3* raw = nullptr;
  rc = sqlite3_open_v2(name.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
  return Connection(raw);  // set even when opening fails, so the message can be read and the handle closed
}

// Leaves a file we refused exactly as it was: no checkpoint into it on close.
void CloseUntouched(Connection& db) {
  if (!db) return;
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  db.reset();
}

// "store.db.unreadable-20261224T183958Z", with a number after it when that name is taken.
std::string AsideName(const std::string& path, std::int64_t utcSeconds) {
  const LocalDateTime t = Clock::FromLocalSeconds(utcSeconds);
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute, t.second);
  const std::string base = path + ".unreadable-" + stamp;
  auto taken = [](const std::string& name) {
    if (Exists(name)) return true;
    for (const char* side : kSideFiles)
      if (Exists(name + side)) return true;
    return false;
  };
  std::string name = base;
  for (int n = 2; taken(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// The file and whatever SQLite kept beside it move together, so the new store inherits no
// journal of the old one and the old one stays whole.
bool MoveAside(const std::string& path, const std::string& aside, std::string& error) {
  std::error_code ec;
  if (Exists(path)) fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  for (const char* side : kSideFiles)
    if (Exists(path + side)) fs::rename(path + side, aside + side, ec);
  SyncFolder(path);
  return true;
}

}  // namespace

void KeyValueStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void KeyValueStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

KeyValueStore::KeyValueStore(std::string path, Database db, NoFile noFile)
    : path_(std::move(path)), db_(std::move(db)), noFile_(noFile) {}

KeyValueStore::~KeyValueStore() {
  assert(depth_ == 0 && "a store closes inside a transaction");
  Commit(true);  // a last try for whatever is pending
}

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore("", nullptr, NoFile::InMemory));
}

namespace {

// A new store at a path where nothing is: empty on failure, with `error` set.
Connection CreateFile(const std::string& path, std::string& error) {
  int rc = SQLITE_OK;
  Connection db = Connect(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, rc);
  if (rc == SQLITE_OK && sqlite3_exec(db.get(), kCreateSchema.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) {
    SyncFolder(path);
    return db;
  }
  error = db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc);
  if (db && !sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
  return {};
}

// Side files a refused database did not have before we opened it are ours, and empty: they go
// again, so a refused file is left exactly as it was found.
class NewSideFiles {
public:
  explicit NewSideFiles(const std::string& path) : path_(path) {
    for (std::size_t i = 0; i < kSideFiles.size(); ++i) existed_[i] = Exists(path + kSideFiles[i]);
  }
  void Remove() const {
    std::error_code ec;
    for (std::size_t i = 0; i < kSideFiles.size(); ++i)
      if (!existed_[i]) fs::remove(path_ + kSideFiles[i], ec);
  }

private:
  std::string path_;
  std::array<bool, kSideFiles.size()> existed_{};
};

// Opens what lies at the path if it is a store of ours, bringing an older one up to date.
// Empty when it is not, with `refused` telling whether it is the file's fault (it is then
// moved aside) or the device's (it is left alone).
Connection OpenExisting(const std::string& path, Found found, Verdict& refused, std::string& why) {
  refused = Verdict::Unavailable;
  int rc = SQLITE_OK;
  // A possible older store is first read as it stands: if it is someone else's, not even a
  // side file may appear beside it. Its log, when it has one, is already there.
  if (found == Found::Candidate && !Exists(path + "-wal")) {
    Connection look = Connect(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, rc);
    const Classification c = rc == SQLITE_OK ? Classify(look.get()) : Failure(look.get(), rc);
    CloseUntouched(look);
    if (c.verdict != Verdict::Older && c.verdict != Verdict::Empty) {
      refused = c.verdict;
      why = c.why;
      return {};
    }
  }
  Connection db = Connect(path, SQLITE_OPEN_READWRITE, rc);
  Classification c = rc == SQLITE_OK ? Classify(db.get()) : Failure(db.get(), rc);
  const char* upgrade = nullptr;
  switch (c.verdict) {
    case Verdict::Ours: break;
    case Verdict::Empty: upgrade = kCreateSchema.c_str(); break;  // a creation that never committed
    case Verdict::Older: {
      static const std::string stamp = "PRAGMA application_id = " + std::to_string(KeyValueStore::kApplicationId);
      upgrade = stamp.c_str();
      break;
    }
    default:
      refused = c.verdict;
      why = c.why;
      CloseUntouched(db);
      return {};
  }
  if (upgrade && sqlite3_exec(db.get(), upgrade, nullptr, nullptr, nullptr) != SQLITE_OK) {
    why = sqlite3_errmsg(db.get());
    if (!sqlite3_get_autocommit(db.get())) sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    CloseUntouched(db);
    return {};
  }
  return db;
}

}  // namespace

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path, std::int64_t utcSecondsNow) {
  assert(!path.empty() && "KeyValueStore::Open needs a path; use InMemory for a store without a file");
  std::unique_ptr<KeyValueStore> store(new KeyValueStore(path, nullptr, NoFile::CreateLater));
  store->retryAt_ = kFirstRetrySeconds;
  const Inspection inspection = Inspect(path);
  std::string why = inspection.why;
  Verdict refused = inspection.found == Found::Foreign ? Verdict::Foreign : Verdict::Unavailable;

  if (inspection.found == Found::Ours || inspection.found == Found::Candidate) {
    const NewSideFiles sides(path);
    Connection db = OpenExisting(path, inspection.found, refused, why);
    if (!db) sides.Remove();
    if (db) {
      sqlite3* raw = db.release();
      const int rc = store->Attach(raw);
      db.reset(raw);
      if (rc == SQLITE_OK) return store;
      const Classification c = Failure(db.get(), rc);
      refused = c.verdict;
      why = c.why;
      CloseUntouched(db);
      sides.Remove();
    }
  } else if (inspection.found == Found::Nothing && Exists(path + "-wal")) {
    // A log without its database would be taken into the new file: it is kept apart.
    std::string error;
    const std::string aside = AsideName(path, utcSecondsNow);
    if (MoveAside(path, aside, error))
      Log::Warning("KeyValueStore: '" + path + "' had a log but no database; the log is kept as '" + aside + "-wal'");
  }

  const bool moveAside = inspection.found != Found::Nothing && inspection.found != Found::Untouchable &&
                         (refused == Verdict::Foreign || refused == Verdict::Damaged);
  bool untouchable = inspection.found != Found::Nothing && !moveAside;
  if (moveAside) {
    const std::string aside = AsideName(path, utcSecondsNow);
    std::string error;
    if (MoveAside(path, aside, error)) {
      Log::Error("KeyValueStore: '" + path + "' cannot be used (" + why + "); it is kept as '" + aside +
                 "' and a new store starts");
      store->health_.setAside = aside;
    } else {
      why += "; it cannot be moved aside: " + error;
      untouchable = true;
    }
  }
  if (untouchable) {
    Log::Error("KeyValueStore: cannot use '" + path + "': " + why + "; it is left as it is and nothing is saved this run");
    store->noFile_ = NoFile::Untouchable;
    store->health_.writesFailing = true;
    return store;
  }

  Connection db = CreateFile(path, why);
  sqlite3* raw = db.release();
  const int rc = raw ? store->Attach(raw) : SQLITE_CANTOPEN;
  db.reset(raw);
  if (rc != SQLITE_OK) {
    if (db) why = sqlite3_errmsg(db.get());
    Log::Error("KeyValueStore: cannot create '" + path + "': " + why + "; values are kept in memory and it is tried again");
    store->health_.writesFailing = true;
  }
  return store;
}

// Takes the connection when the store can use it; else leaves it with the caller.
int KeyValueStore::Attach(sqlite3*& raw) {
  // WAL with NORMAL sync: a commit survives the process being killed at once; the
  // checkpoint in Flush adds the fsyncs that make it survive power loss. The automatic
  // checkpoint (two fsyncs, several milliseconds) would land inside a find now and then:
  // the game checkpoints when a scene changes instead, and SQLite only past a large log.
  int rc = sqlite3_exec(raw, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 4000;",
                        nullptr, nullptr, nullptr);
  auto prepare = [raw, &rc](Statement& out, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v3(raw, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
  };
  Statement load;
  prepare(begin_, "BEGIN IMMEDIATE");
  prepare(commit_, "COMMIT");
  prepare(rollback_, "ROLLBACK");
  prepare(setInt_, "INSERT OR REPLACE INTO entries(key, intValue, textValue) VALUES(?1, ?2, NULL)");
  prepare(setText_, "INSERT OR REPLACE INTO entries(key, intValue, textValue) VALUES(?1, NULL, ?2)");
  prepare(deleteKey_, "DELETE FROM entries WHERE key = ?1");
  prepare(deleteAll_, "DELETE FROM entries");
  prepare(load, "SELECT key, intValue, textValue FROM entries");

  std::map<std::string, Value, std::less<>> loaded;
  while (rc == SQLITE_OK && (rc = sqlite3_step(load.get())) == SQLITE_ROW) {
    rc = SQLITE_OK;
    std::string key = ColumnText(load.get(), 0);
    if (sqlite3_column_type(load.get(), 1) == SQLITE_INTEGER) {
      // Only an edited file can hold more than 32 bits; such a row is skipped.
      sqlite3_int64 number = sqlite3_column_int64(load.get(), 1);
      if (number >= INT32_MIN && number <= INT32_MAX) loaded.emplace(std::move(key), static_cast<int32_t>(number));
    } else if (sqlite3_column_type(load.get(), 2) != SQLITE_NULL) {
      loaded.emplace(std::move(key), ColumnText(load.get(), 2));
    }
  }
  if (rc == SQLITE_DONE) rc = SQLITE_OK;
  load.reset();
  if (rc != SQLITE_OK) {
    for (Statement* s : {&begin_, &commit_, &rollback_, &setInt_, &setText_, &deleteKey_, &deleteAll_}) s->reset();
    return rc;
  }
  // A store made later in the run keeps what the run already holds; its file is new and empty.
  values_.merge(loaded);
  db_.reset(std::exchange(raw, nullptr));
  return SQLITE_OK;
}

// ---- Transactions ----

KeyValueStore::Transaction::Transaction(KeyValueStore& store) : store_(store) { ++store_.depth_; }

KeyValueStore::Transaction::~Transaction() {
  assert(store_.depth_ > 0 && "a transaction ends twice");
  if (--store_.depth_ > 0) return;
  store_.Commit(false);
  if (std::exchange(store_.flushAfterCommit_, false)) store_.Flush();
}

// ---- Reads and writes ----

int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int32_t* number = std::get_if<int32_t>(&it->second);
  return number ? *number : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(defaultValue);
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::SetInt(std::string_view key, int32_t value) {
  if (beforeWrite) beforeWrite(key);
  values_.insert_or_assign(std::string(key), value);
  Changed(key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  if (beforeWrite) beforeWrite(key);
  values_.insert_or_assign(std::string(key), std::string(value));
  Changed(key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  if (beforeWrite) beforeWrite(key);
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  Changed(key);
}

void KeyValueStore::DeleteAll() {
  if (beforeWrite) beforeWrite("");
  values_.clear();
  if (noFile_ == NoFile::InMemory) return;
  dirty_.clear();
  clearAll_ = true;
  Commit(false);
}

void KeyValueStore::Changed(std::string_view key) {
  if (noFile_ == NoFile::InMemory) return;
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  Commit(false);
}

std::vector<StoreEntry> KeyValueStore::All() const {
  std::vector<StoreEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    StoreEntry& entry = entries.emplace_back(StoreEntry{key, std::nullopt, std::nullopt});
    if (const int32_t* number = std::get_if<int32_t>(&value))
      entry.intValue = *number;
    else
      entry.textValue = std::get<std::string>(value);
  }
  return entries;
}

// ---- Committing, and trying again ----

// Everything pending goes in one transaction: the file holds all of it or none, so a step
// that was refused is never written half when the disk takes writes again.
bool KeyValueStore::WriteAll(std::string& error) {
  auto step = [](sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
  };
  bool ok = step(begin_.get());
  if (ok && clearAll_) ok = step(deleteAll_.get());
  for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
    const auto it = values_.find(*key);
    if (it == values_.end()) {
      BindText(deleteKey_.get(), 1, *key);
      ok = step(deleteKey_.get());
    } else if (const int32_t* number = std::get_if<int32_t>(&it->second)) {
      BindText(setInt_.get(), 1, *key);
      sqlite3_bind_int(setInt_.get(), 2, *number);
      ok = step(setInt_.get());
    } else {
      BindText(setText_.get(), 1, *key);
      BindText(setText_.get(), 2, std::get<std::string>(it->second));
      ok = step(setText_.get());
    }
  }
  if (ok) ok = step(commit_.get());
  if (!ok) {
    error = sqlite3_errmsg(db_.get());  // before the rollback replaces it
    if (!sqlite3_get_autocommit(db_.get())) step(rollback_.get());
  }
  return ok;
}

void KeyValueStore::Commit(bool force) {
  if (depth_ > 0 || noFile_ == NoFile::InMemory) return;
  if (!db_ && noFile_ == NoFile::Untouchable) return;
  if (health_.writesFailing && !force && now_ < retryAt_) return;

  std::string why;
  if (!db_) {
    // Nothing was at the path when the run began: a store made now loses nothing there.
    if (Inspect(path_).found == Found::Nothing) {
      Connection made = CreateFile(path_, why);
      sqlite3* raw = made.release();
      const int rc = raw ? Attach(raw) : SQLITE_CANTOPEN;
      made.reset(raw);
      if (rc == SQLITE_OK) {
        Log::Info("KeyValueStore: '" + path_ + "' is created at last");
      } else if (made) {
        why = sqlite3_errmsg(made.get());
      }
    } else {
      why = "a file appeared there meanwhile; it is left as it is";
      noFile_ = NoFile::Untouchable;
    }
  }
  if (db_) {
    auto written = [this] {
      const bool wrote = pendingCount() > 0;
      dirty_.clear();
      clearAll_ = false;
      SetFailing(false, "");
      if (wrote && afterCommit) afterCommit();
    };
    if (pendingCount() == 0 || WriteAll(why)) {
      written();
      return;
    }
    const bool first = !health_.writesFailing;
    SetFailing(true, why);  // caches give up their space as they hear it
    std::string again;
    if (first && WriteAll(again)) {
      written();
      return;
    }
  } else {
    SetFailing(true, why);
  }
  retryAt_ = now_ + retryPause_;
  retryPause_ = std::min(retryPause_ * 2, kLongestRetrySeconds);
}

void KeyValueStore::SetFailing(bool failing, std::string_view why) {
  if (health_.writesFailing == failing) return;
  health_.writesFailing = failing;
  if (failing) {
    // A disk that has gone bad fails every write; one line says so until writes succeed again.
    Log::Error("KeyValueStore: writing to '" + path_ + "' failed: " + std::string(why) + "; " +
               std::to_string(pendingCount()) + " change(s) are kept and tried again");
  } else {
    Log::Info("KeyValueStore: '" + path_ + "' takes writes again; everything pending is written");
    retryPause_ = kFirstRetrySeconds;
  }
  if (Engine::HasCurrent()) Announce(StoreWritesFailing{failing});
}

void KeyValueStore::Tick(double realSeconds) {
  now_ = realSeconds;
  if (health_.writesFailing && depth_ == 0 && now_ >= retryAt_) Commit(false);
}

void KeyValueStore::Checkpoint() {
  if (!db_ || health_.writesFailing) return;
  if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
    Log::Warning("KeyValueStore: checkpoint of '" + path_ + "' failed: " + sqlite3_errmsg(db_.get()));
}

void KeyValueStore::Flush() {
  if (depth_ > 0) {
    flushAfterCommit_ = true;
    return;
  }
  Commit(true);
  if (!db_ || health_.writesFailing) return;
  if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    Log::Error("KeyValueStore: flush of '" + path_ + "' failed: " + sqlite3_errmsg(db_.get()));
  else if (!SyncFolder(path_))
    Log::Error("KeyValueStore: flush of '" + path_ + "' could not sync its folder");
}

}  // namespace engine
