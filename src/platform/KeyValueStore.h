#pragma once
// The persistent store of small integers and texts under text keys, over SQLite.
//
// Every change is committed before the call returns, so a process killed right after a
// write loses nothing; a Transaction groups the changes of one step into one commit, so a
// kill leaves all of the step or none of it. Flush makes everything durable against power
// loss too. Values are also kept in memory: reads never touch the file. A change the disk
// refuses (it is full, say) stays pending: it is tried again with a growing pause, at every
// Flush and when the store closes, and everything pending goes at the first success.
//
// The file is recognisably ours (SQLite's application_id and user_version). Anything else
// found at the path is never written to: it is moved aside whole, under a name that says so,
// and a new store starts in its place. Nothing here throws; failures are logged.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// What the player is told about the store (the screens' save notices).
struct StoreHealth {
  bool writesFailing = false;  // changes are waiting in memory: the file cannot take them now
  std::string setAside;        // an unusable file found at the path was kept under this name
};

class KeyValueStore {
public:
  // SQLite's application_id of our files: "SGKV".
  static constexpr int32_t kApplicationId = 0x53474b56;
  static constexpr int32_t kSchemaVersion = 1;

  // Opens or creates the store file; never fails. An unusable file at the path is moved
  // aside (named after `utcSecondsNow`) and a new store starts; when no file can be used at
  // all the values are kept in memory, and the store says its writes are failing.
  static std::unique_ptr<KeyValueStore> Open(const std::string& path, std::int64_t utcSecondsNow = 0);
  static std::unique_ptr<KeyValueStore> InMemory();
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The changes made while one is alive are committed together when the outermost ends;
  // one opened inside another joins it. Reads see every change at once.
  class Transaction {
  public:
    explicit Transaction(KeyValueStore& store);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    KeyValueStore& store_;
  };

  // A key holds an integer or a text; reading it as the other type gives the default,
  // and writing the other type replaces it.
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  void SetInt(std::string_view key, int32_t value);
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  // Writes whatever is pending, then makes the file durable.
  void Flush();
  // Moves committed writes from the log into the file, without waiting on readers; the
  // engine does it when a scene changes, where a few milliseconds go unnoticed.
  void Checkpoint();
  // The engine's frame: pending changes are tried again once their pause has passed.
  void Tick(double realSeconds);

  bool IsPersistent() const { return db_ != nullptr; }  // false while no file is in use
  const std::string& Path() const { return path_; }
  const StoreHealth& health() const { return health_; }
  std::size_t pendingCount() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
  std::vector<StoreEntry> All() const;  // sorted by key

  // Tests only: called before every change is made (a test stops the process there).
  std::function<void(std::string_view key)> beforeWrite;
  // Tests only: called after every commit that reached the file.
  std::function<void()> afterCommit;

  // The pause before the first retry of a refused write, doubling up to the longest.
  static constexpr double kFirstRetrySeconds = 1;
  static constexpr double kLongestRetrySeconds = 8;

private:
  struct CloseDatabase { void operator()(sqlite3* db) const; };
  struct FinalizeStatement { void operator()(sqlite3_stmt* statement) const; };
  using Database = std::unique_ptr<sqlite3, CloseDatabase>;
  using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
  using Value = std::variant<int32_t, std::string>;

  // Why no file is in use.
  enum class NoFile {
    InMemory,     // asked for
    CreateLater,  // nothing was at the path and it could not be made yet: tried again
    Untouchable,  // something is there that cannot be opened, read or moved: left alone
  };

  KeyValueStore(std::string path, Database db, NoFile noFile);
  // Prepares the statements and loads the values; takes the connection (and nulls `db`) on
  // success, else returns the failure and leaves it with the caller.
  int Attach(sqlite3*& db);
  void Changed(std::string_view key);
  void Commit(bool force);
  bool WriteAll(std::string& error);
  void SetFailing(bool failing, std::string_view why);

  std::string path_;
  Database db_;  // declared first so statements finalize before it closes
  Statement begin_, commit_, rollback_, setInt_, setText_, deleteKey_, deleteAll_;
  NoFile noFile_ = NoFile::InMemory;
  std::map<std::string, Value, std::less<>> values_;
  std::set<std::string, std::less<>> dirty_;  // keys whose value (or absence) the file lacks
  bool clearAll_ = false;                     // the file still holds keys DeleteAll removed
  int depth_ = 0;                             // open transactions
  bool flushAfterCommit_ = false;
  StoreHealth health_;
  double now_ = 0;        // real seconds, from Tick
  double retryAt_ = 0;
  double retryPause_ = kFirstRetrySeconds;
};

}  // namespace engine
