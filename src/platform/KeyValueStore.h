#pragma once
// The persistent store of small integers and texts under text keys, over SQLite.
//
// Every write is committed before the call returns, so a process killed right after a
// write loses nothing; Flush makes everything durable against power loss too. Values are
// also kept in memory: reads never touch the file, and when a write cannot reach the file
// the value still holds for the rest of the run. Nothing here throws; failures are logged.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct StoreEntry {
  std::string key;
  std::optional<int32_t> intValue;
  std::optional<std::string> textValue;
};

class KeyValueStore {
public:
  // Opens or creates the store file. Never fails: a file that is not a store, cannot be
  // created or cannot be written logs one error and gives an in-memory store instead.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path);
  static std::unique_ptr<KeyValueStore> InMemory();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // A key holds an integer or a text; reading it as the other type gives the default,
  // and writing the other type replaces it.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  void Flush();
  // Moves committed writes from the log into the file, without waiting on readers; the
  // engine does it when a scene changes, where a few milliseconds go unnoticed.
  void Checkpoint();

  bool IsPersistent() const { return db_ != nullptr; }  // false for the in-memory fallback
  const std::string& Path() const { return path_; }
  std::vector<StoreEntry> All() const;  // sorted by key

private:
  struct CloseDatabase { void operator()(sqlite3* db) const; };
  struct FinalizeStatement { void operator()(sqlite3_stmt* statement) const; };
  using Database = std::unique_ptr<sqlite3, CloseDatabase>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  using Value = std::variant<int32_t, std::string>;

  KeyValueStore(std::string path, Database db);
  std::string Prepare();  // empty on success, else what went wrong
  void Run(sqlite3_stmt* statement, std::string_view action, std::string_view key);

  std::string path_;
  Database db_;  // null for an in-memory store; declared first so statements finalize before it closes
  Statement setInt_, setText_, deleteKey_, deleteAll_;
  std::map<std::string, Value, std::less<>> values_;
  bool failing_ = false;  // the last write failed; logged once until a write succeeds again
};

}  // namespace engine
