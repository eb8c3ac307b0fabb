#include "platform/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cassert>
#include <climits>
#include <filesystem>

#include "platform/Log.h"

namespace engine {
namespace {

// Bumped whenever the table changes; a file written by a newer game is left alone.
constexpr int kSchemaVersion = 1;

// A key holds exactly one of the two values.
const std::string kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS entries("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  intValue INTEGER,"
    "  textValue TEXT,"
    "  CHECK ((intValue IS NULL) <> (textValue IS NULL)));"
    "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";"
    "COMMIT;";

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
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

void KeyValueStore::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void KeyValueStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

KeyValueStore::KeyValueStore(std::string path, Database db) : path_(std::move(path)), db_(std::move(db)) {}
KeyValueStore::~KeyValueStore() = default;

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore("", nullptr));
}

std::unique_ptr<KeyValueStore> KeyValueStore::Open(const std::string& path) {
  assert(!path.empty() && "KeyValueStore::Open needs a path; use InMemory for a store without a file");
  sqlite3* raw = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  Database db(raw);  // set even when opening fails, so the message can be read and the handle closed
  std::string error = rc == SQLITE_OK ? "" : (raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
  if (error.empty()) {
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(path, std::move(db)));
    error = store->Prepare();
    if (error.empty()) return store;
    // Leave a file we refused exactly as it was: no checkpoint into it on close.
    sqlite3_db_config(store->db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  Log::Error("KeyValueStore: cannot use '" + path + "': " + error + "; values are kept in memory for this run");
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(path, nullptr));
}

std::string KeyValueStore::Prepare() {
  sqlite3* db = db_.get();
  auto failed = [db] { return std::string(sqlite3_errmsg(db)); };

  // Reading the version first also rejects a file that is not a database before anything is written.
  int version = 0;
  {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK) return failed();
    Statement read(raw);
    if (sqlite3_step(raw) != SQLITE_ROW) return failed();
    version = sqlite3_column_int(raw, 0);
  }
  if (version > kSchemaVersion)
    return "schema version " + std::to_string(version) + " is newer than this game's " +
           std::to_string(kSchemaVersion);
  if (sqlite3_db_readonly(db, "main") == 1) return "the file is read-only";

  // WAL with NORMAL sync: a commit survives the process being killed at once; the
  // checkpoint in Flush adds the fsyncs that make it survive power loss. The automatic
  // checkpoint (two fsyncs, several milliseconds) would land inside a find now and then:
  // the game checkpoints when a scene changes instead, and SQLite only past a large log.
  if (sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; PRAGMA wal_autocheckpoint = 4000;",
                   nullptr, nullptr, nullptr) != SQLITE_OK)
    return failed();
  if (version == 0 && sqlite3_exec(db, kCreateSchema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    std::string message = failed();
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return message;
  }

  auto prepare = [db](Statement& out, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc == SQLITE_OK;
  };
  Statement load;
  if (!prepare(setInt_, "INSERT OR REPLACE INTO entries(key, intValue, textValue) VALUES(?1, ?2, NULL)") ||
      !prepare(setText_, "INSERT OR REPLACE INTO entries(key, intValue, textValue) VALUES(?1, NULL, ?2)") ||
      !prepare(deleteKey_, "DELETE FROM entries WHERE key = ?1") ||
      !prepare(deleteAll_, "DELETE FROM entries") ||
      !prepare(load, "SELECT key, intValue, textValue FROM entries"))
    return failed();

  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(load.get())) == SQLITE_ROW) {
    std::string key = ColumnText(load.get(), 0);
    if (sqlite3_column_type(load.get(), 1) == SQLITE_INTEGER) {
      // Only an edited file can hold more than 32 bits; such a row is skipped.
      sqlite3_int64 number = sqlite3_column_int64(load.get(), 1);
      if (number >= INT32_MIN && number <= INT32_MAX) values_.emplace(std::move(key), static_cast<int32_t>(number));
    } else if (sqlite3_column_type(load.get(), 2) != SQLITE_NULL) {
      values_.emplace(std::move(key), ColumnText(load.get(), 2));
    }
  }
  return rc == SQLITE_DONE ? "" : failed();
}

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
  values_.insert_or_assign(std::string(key), value);
  if (!db_) return;
  BindText(setInt_.get(), 1, key);
  sqlite3_bind_int(setInt_.get(), 2, value);
  Run(setInt_.get(), "write", key);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  if (!db_) return;
  BindText(setText_.get(), 1, key);
  BindText(setText_.get(), 2, value);
  Run(setText_.get(), "write", key);
}

void KeyValueStore::DeleteKey(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
  if (!db_) return;
  BindText(deleteKey_.get(), 1, key);
  Run(deleteKey_.get(), "delete", key);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  if (!db_) return;
  Run(deleteAll_.get(), "delete of every key", "");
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

void KeyValueStore::Checkpoint() {
  if (!db_) return;
  if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) != SQLITE_OK)
    Log::Warning("KeyValueStore: checkpoint of '" + path_ + "' failed: " + sqlite3_errmsg(db_.get()));
}

void KeyValueStore::Flush() {
  if (!db_) return;
  if (sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
    Log::Error("KeyValueStore: flush of '" + path_ + "' failed: " + sqlite3_errmsg(db_.get()));
  else if (!SyncFolder(path_))
    Log::Error("KeyValueStore: flush of '" + path_ + "' could not sync its folder");
}

// One statement is one transaction: it is committed, or rolled back, when the step returns.
void KeyValueStore::Run(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) {
    failing_ = false;
  } else if (!failing_) {
    // A disk that has gone bad fails every write; one line says so until a write succeeds again.
    failing_ = true;
    std::string what(action);
    if (!key.empty()) what += " of '" + std::string(key) + "'";
    Log::Error("KeyValueStore: " + what + " in '" + path_ + "' failed: " + sqlite3_errmsg(db_.get()) +
               "; the change is kept in memory for this run");
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

}  // namespace engine
