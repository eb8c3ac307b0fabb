/*
 * Exercises KeyValueStore, mostly on real SQLite files in a temporary folder made afresh for each
 * test. The usual path is to write through one store, end it by leaving a scope or by killing a
 * child process, and then open the same path again to see what reached the disk. Failures are
 * provoked with an SQL trigger, a simulated full disk, foreign files and unusable paths, and are
 * then observed through health, pendingCount and the captured log. Taking the captured lines
 * empties the capture, so the order of those calls matters. Times are handed to Tick, and to Open
 * where a file name depends on them, so no test has to wait.
 */
#include "platform/KeyValueStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/Log.h"
#include "platform/SimulatedDisk.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, which the byte for byte comparisons rely on. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so the file is emptied, written and closed by the end of this
  // statement, before the next step looks at it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a store file through a connection of its own, as another program would.
void ExecRaw(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // A failed ASSERT returns from this helper alone; the test that called it is marked as failed
  // but runs on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // sqlite3_free accepts null, which is what error still is when the SQL succeeded.
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store file in a fresh folder, and the log captured.
class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and that
    // string then holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "save.db").string();
    Log::StartCapture();
  }
  // A store held in a local variable of the test body is already destroyed by now, so its files
  // are closed before the folder goes.
  void TearDown() override {
    Log::StopCapture();
    fs::remove_all(dir);
  }
  // Builds a new store from the file, so whatever it returns has come from disk and not from the
  // memory of the earlier one.
  std::unique_ptr<KeyValueStore> Reopen() { return KeyValueStore::Open(path); }
  // Takes the captured lines with it, so a second call reports just what was logged in between.
  // Lines of other levels are taken and dropped as well.
  std::vector<LogLine> Errors() {
    std::vector<LogLine> errors;
    for (LogLine& line : Log::TakeCaptured())
      if (line.level == LogLevel::Error) errors.push_back(std::move(line));
    return errors;
  }

  fs::path dir;
  std::string path;
};

struct IntCase { std::string key; int32_t value; };
struct TextCase { std::string key; std::string value; };

// Both ends of the int32_t range, an empty key and a key outside ASCII. None of the values is 99,
// the default the tests pass, so a missing key cannot look like a stored one.
const std::vector<IntCase> kInts = {
    {"zero", 0}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"minusOne", -1},
    {"bản đồ🗺CLASSIC", 7}, {"", 42},
};
// Quotes and SQL in a key and a value show that both are stored as data. The "nul" value gives its
// length explicitly, since otherwise the string would end after the a.
const std::vector<TextCase> kTexts = {
    {"GameSave", R"({"months":[{"id":1}],"name":"Lỗi LoadData:"})"},
    {"it's; DROP TABLE entries; --\"", "'); DELETE FROM entries; --"},
    {"empty", ""},
    {"nul", std::string("a\0b", 3)},
    {"long", std::string(100'000, 'x')},
};

TEST_F(KeyValueStoreTest, RoundTripsInSessionAndAfterReopen) {
  {
    auto store = KeyValueStore::Open(path);
    ASSERT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->Path(), path);
    for (const auto& c : kInts) store->SetInt(c.key, c.value);
    for (const auto& c : kTexts) store->SetString(c.key, c.value);
    for (const auto& c : kInts) EXPECT_EQ(store->GetInt(c.key, 99), c.value) << c.key;
    for (const auto& c : kTexts) EXPECT_EQ(store->GetString(c.key, "?"), c.value) << c.key;
  }
  auto store = Reopen();
  ASSERT_TRUE(store->IsPersistent());
  for (const auto& c : kInts) EXPECT_EQ(store->GetInt(c.key, 99), c.value) << c.key;
  for (const auto& c : kTexts) EXPECT_EQ(store->GetString(c.key, "?"), c.value) << c.key;
  // No key occurs in both tables, so the sizes add up: 6 integers and 5 texts make 11 entries.
  EXPECT_EQ(store->All().size(), kInts.size() + kTexts.size());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(KeyValueStoreTest, AWriteOfTheOtherTypeReplacesTheValue) {
  {
    auto store = KeyValueStore::Open(path);
    store->SetString("a", "done");
    store->SetInt("a", 5);
    store->SetInt("b", 5);
    store->SetString("b", "done");
    // A key holds one value of one type. After the later SetInt the text under "a" is gone, so
    // reading it as text gives the default instead of a converted 5.
    EXPECT_EQ(store->GetInt("a", -1), 5);
    EXPECT_EQ(store->GetString("a", "none"), "none");
    EXPECT_EQ(store->GetInt("b", -1), -1);
    EXPECT_EQ(store->GetString("b", "none"), "done");
  }
  auto store = Reopen();
  std::vector<StoreEntry> all = store->All();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_EQ(all[0].intValue, 5);
  EXPECT_FALSE(all[0].textValue);
  EXPECT_EQ(all[1].key, "b");
  EXPECT_FALSE(all[1].intValue);
  EXPECT_EQ(all[1].textValue, "done");
}

TEST_F(KeyValueStoreTest, MissingKeysGiveDefaultsAndAreNotCreated) {
  {
    auto store = KeyValueStore::Open(path);
    EXPECT_EQ(store->GetInt("hint"), 0);
    EXPECT_EQ(store->GetInt("hint", 1), 1);
    EXPECT_EQ(store->GetString("classicEnd"), "");
    EXPECT_EQ(store->GetString("classicEnd", "ClassicNone"), "ClassicNone");
    EXPECT_FALSE(store->HasKey("hint"));
    EXPECT_FALSE(store->HasKey("classicEnd"));
    // Deleting a key that was never there must be harmless and must not leave an entry behind.
    store->DeleteKey("neverWritten");
  }
  EXPECT_TRUE(Reopen()->All().empty());
}

TEST_F(KeyValueStoreTest, HasKeyDeleteKeyAndDeleteAll) {
  {
    auto store = KeyValueStore::Open(path);
    store->SetInt("count", 3);
    store->SetString("1stClassic", "done");
    store->SetString("other", "x");
    EXPECT_TRUE(store->HasKey("count"));
    EXPECT_TRUE(store->HasKey("1stClassic"));
    store->DeleteKey("1stClassic");
    EXPECT_FALSE(store->HasKey("1stClassic"));
  }
  {
    auto store = Reopen();
    EXPECT_TRUE(store->HasKey("count"));
    EXPECT_TRUE(store->HasKey("other"));
    EXPECT_FALSE(store->HasKey("1stClassic"));
    store->DeleteAll();
    EXPECT_TRUE(store->All().empty());
    // A write made after DeleteAll in the same session has to survive, so the clearing may not
    // reach the disk later than this write.
    store->SetInt("afterwards", 1);
  }
  auto store = Reopen();
  std::vector<StoreEntry> all = store->All();
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].key, "afterwards");
}

TEST_F(KeyValueStoreTest, AllIsSortedByKeyBytes) {
  auto store = KeyValueStore::Open(path);
  for (const char* key : {"ä", "b", "B", "a", "ab", "🗺", ""}) store->SetInt(key, 1);
  std::vector<std::string> keys;
  for (const StoreEntry& e : store->All()) keys.push_back(e.key);
  // Keys compare as raw UTF-8 bytes without regard to language: "B" is 0x42 and comes before "a"
  // at 0x61, "ä" starts with 0xC3 and the map sign with 0xF0. The empty key is a prefix of them
  // all and comes first.
  EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "ab", "b", "ä", "🗺"}));
}

TEST_F(KeyValueStoreTest, InMemoryStoreWorksWithoutAFile) {
  auto store = KeyValueStore::InMemory();
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("a", 1);
  store->SetString("a", "t");
  EXPECT_EQ(store->GetString("a"), "t");
  // With no file behind the store, a flush has nothing to do and must not be reported as an error.
  store->Flush();
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(Errors().empty());
}

// The child is killed in the middle of its run; every write it made before must be there.
TEST_F(KeyValueStoreTest, WritesSurviveTheProcessBeingKilled) {
  const std::string record(20'000, 'm');
  // The child sends one byte through this pipe once its writes are made, so the parent kills it
  // after them and not at some chance moment.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = KeyValueStore::Open(path);
    // The child leaves through _exit, so it neither returns into the test runner nor runs the
    // parent's cleanup a second time.
    if (!store->IsPersistent()) _exit(1);
    for (int i = 0; i < 50; ++i) store->SetInt("n" + std::to_string(i), i);
    store->SetString("Map1CLASSIC", record);
    store->SetString("hint", "text first");
    store->SetInt("hint", 9);
    store->SetInt("gone", 1);
    store->DeleteKey("gone");
    store->SetString("last", "written just before the kill");
    char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    // Waiting here keeps the store open until the kill, so its destructor never gets a chance to
    // write anything out.
    for (;;) pause();
  }
  // The parent gives up its own writing end; if it kept it, the read below would block forever
  // when the child died early instead of returning 0.
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child died before writing";
  close(ready[0]);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  auto store = Reopen();
  ASSERT_TRUE(store->IsPersistent());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt("n" + std::to_string(i), -1), i);
  EXPECT_EQ(store->GetString("Map1CLASSIC"), record);
  EXPECT_EQ(store->GetInt("hint"), 9);
  EXPECT_FALSE(store->HasKey("gone"));
  EXPECT_EQ(store->GetString("last"), "written just before the kill");
}

// After Flush the main file alone holds everything: nothing waits in the journal.
TEST_F(KeyValueStoreTest, FlushMovesEveryWriteIntoTheMainFile) {
  auto store = KeyValueStore::Open(path);
  store->SetInt("a", 1);
  store->SetString("b", "two");
  store->Flush();
  EXPECT_TRUE(Errors().empty());
  fs::path copy = dir / "copy.db";
  // The copy is taken while the first store is still open, so it shows the effect of Flush and not
  // that of closing.
  fs::copy_file(path, copy);  // without the -wal file
  auto copied = KeyValueStore::Open(copy.string());
  EXPECT_EQ(copied->GetInt("a"), 1);
  EXPECT_EQ(copied->GetString("b"), "two");
}


// Runs `body` in a child process that is killed where it stops; the test goes on in the parent.
void RunKilled(const std::function<void()>& body) {
  // The fork copies the test's state, so what the body changes in memory stays in the child and
  // the parent sees just the files.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    body();
    // SIGKILL cannot be caught, so nothing is cleaned up from here on. Locals of the body are
    // already destroyed by then, though: a body that has to leave a store or transaction open must
    // raise the signal itself.
    raise(SIGKILL);
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
}

TEST_F(KeyValueStoreTest, ATransactionIsCommittedWholeWhenTheOutermostEnds) {
  {
    auto store = KeyValueStore::Open(path);
    store->SetInt("before", 1);
  }
  struct Case {
    const char* name;
    void (*step)(KeyValueStore&);
    bool kept;  // whether the step's writes are there after the kill
  };
  // The lambdas capture nothing, which lets them convert to the plain function pointer in Case.
  // Each one runs in a child that has the store open.
  const Case cases[] = {
      {"killed inside", [](KeyValueStore& s) {
         KeyValueStore::Transaction step(s);
         s.SetInt("a", 1);
         s.DeleteKey("before");
         s.SetString("b", "two");
         raise(SIGKILL);
       }, false},
      {"killed after an inner one ended", [](KeyValueStore& s) {
         KeyValueStore::Transaction outer(s);
         s.SetInt("a", 1);
         {
           // The inner transaction ends before the kill, but it must not commit by itself:
           // "before" has to be there again along with the missing "a" and "b".
           KeyValueStore::Transaction inner(s);
           s.DeleteKey("before");
           s.SetString("b", "two");
         }
         raise(SIGKILL);
       }, false},
      {"killed after it ended", [](KeyValueStore& s) {
         {
           KeyValueStore::Transaction outer(s);
           s.SetInt("a", 1);
           // Locals are destroyed in reverse order, so inner ends first and the commit comes when
           // outer ends at the closing brace.
           KeyValueStore::Transaction inner(s);
           s.DeleteKey("before");
           s.SetString("b", "two");
         }
         raise(SIGKILL);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunKilled([&] {
      auto store = KeyValueStore::Open(path);
      c.step(*store);
    });
    auto store = Reopen();
    EXPECT_EQ(store->HasKey("a"), c.kept);
    EXPECT_EQ(store->HasKey("b"), c.kept);
    // The step deletes this key, so it is present exactly when the step was not kept; checking it
    // with the two writes shows that all three changes go together.
    EXPECT_EQ(store->HasKey("before"), !c.kept);
    // Puts back the starting state for the next case, which uses the same file: "before" present,
    // "a" and "b" absent.
    store->SetInt("before", 1);
    store->DeleteKey("a");
    store->DeleteKey("b");
  }
}

TEST_F(KeyValueStoreTest, ReadsInsideATransactionSeeItsWrites) {
  auto store = KeyValueStore::Open(path);
  KeyValueStore::Transaction step(*store);
  store->SetInt("n", 4);
  store->SetString("t", "x");
  store->DeleteKey("t");
  EXPECT_EQ(store->GetInt("n"), 4);
  EXPECT_FALSE(store->HasKey("t"));
  // Pending changes are counted by key, not by call: "t" was set and then deleted but counts once,
  // next to "n".
  EXPECT_EQ(store->pendingCount(), 2u);
}

TEST_F(KeyValueStoreTest, AFlushInsideATransactionWaitsForItsCommit) {
  auto store = KeyValueStore::Open(path);
  {
    KeyValueStore::Transaction step(*store);
    store->SetInt("a", 1);
    store->Flush();
    // The write is still pending after Flush, because writing it out now would break the
    // transaction's promise to appear whole or not at all.
    EXPECT_EQ(store->pendingCount(), 1u);
  }
  EXPECT_EQ(store->pendingCount(), 0u);
  fs::copy_file(path, dir / "copy.db");  // without the log: the flush reached the file itself
  EXPECT_EQ(KeyValueStore::Open((dir / "copy.db").string())->GetInt("a"), 1);
}

// Once this trigger is in the file, an insert into entries fails with the given message until the
// trigger is dropped. It is added through a second connection while the store is open, so the
// store meets the failure on its own next write.
const char* kRefuseInserts =
    "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'disk is full'); END;";

// A refused write is never dropped: it waits, and the first write that goes through takes it along.
TEST_F(KeyValueStoreTest, ARefusedWriteStaysPendingAndLogsOnceUntilWritesSucceed) {
  auto store = KeyValueStore::Open(path);
  store->SetInt("kept", 1);
  ExecRaw(path, kRefuseInserts);
  store->SetInt("kept", 2);
  store->SetString("fresh", "waits");
  // Reads answer with the newest value even though the file still holds 1, so the game does not
  // notice the refusal.
  EXPECT_EQ(store->GetInt("kept"), 2);
  EXPECT_EQ(store->GetString("fresh"), "waits");
  EXPECT_TRUE(store->health().writesFailing);
  EXPECT_EQ(store->pendingCount(), 2u);
  std::vector<LogLine> errors = Errors();
  // Two writes were refused but one line is logged; it names the file and carries SQLite's own
  // reason.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find(path), std::string::npos) << errors[0].text;
  EXPECT_NE(errors[0].text.find("disk is full"), std::string::npos) << errors[0].text;

  ExecRaw(path, "DROP TRIGGER refuse;");
  // Tick takes a running time in seconds, not the length of a step, and this is the first moment
  // at which a retry is due.
  store->Tick(KeyValueStore::kFirstRetrySeconds);
  EXPECT_FALSE(store->health().writesFailing);
  EXPECT_EQ(store->pendingCount(), 0u);
  EXPECT_TRUE(Errors().empty());
  ExecRaw(path, kRefuseInserts);
  store->SetInt("again", 4);
  EXPECT_EQ(Errors().size(), 1u) << "a new run of failures is reported again";
  ExecRaw(path, "DROP TRIGGER refuse;");
  store.reset();  // closing tries once more

  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("kept"), 2);
  EXPECT_EQ(reopened->GetString("fresh"), "waits");
  EXPECT_EQ(reopened->GetInt("again"), 4);
}

// While the disk refuses, the store tries again after 1, 2, 4 and then every 8 seconds, not at
// every write, and a flush (the profile's save at a pause or quit) tries at once.
TEST_F(KeyValueStoreTest, RefusedWritesAreTriedAgainWithAGrowingPause) {
  // Declared before the store and therefore destroyed after it, so the simulation is still in
  // place whenever the store touches its file.
  SimulatedDisk disk;
  auto store = KeyValueStore::Open(path);
  store->SetInt("a", 1);
  disk.full = true;
  store->SetInt("a", 2);
  ASSERT_TRUE(store->health().writesFailing);
  // Reports whether a Tick at time t reached the disk. It asks if the count of refused writes grew
  // and not by how much, so it does not depend on how many writes one attempt makes.
  auto attemptsAt = [&](double t) {
    const int before = disk.refusedWrites;
    store->Tick(t);
    return disk.refusedWrites > before;
  };
  const int afterFirst = disk.refusedWrites;
  store->SetInt("b", 1);  // waits: no attempt of its own
  EXPECT_EQ(disk.refusedWrites, afterFirst);
  struct Beat {
    double at;
    bool tries;
  };
  // The attempts fall at 1, then 2 seconds later at 3, 4 later at 7, 8 later at 15 and again 8
  // later at 23. The false entries, such as 6.9 and 14.9, come shortly before one is due and show
  // that the pause is kept.
  for (const Beat b : {Beat{0.5, false}, Beat{1, true}, Beat{2.5, false}, Beat{3, true}, Beat{6.9, false}, Beat{7, true},
                       Beat{14.9, false}, Beat{15, true}, Beat{23, true}}) {
    EXPECT_EQ(attemptsAt(b.at), b.tries) << "at " << b.at;
  }
  const int beforeFlush = disk.refusedWrites;
  store->Flush();
  EXPECT_GT(disk.refusedWrites, beforeFlush);

  disk.full = false;
  // 31 is 8 seconds after the last timed attempt at 23, so the longest pause has passed and this
  // try goes through.
  store->Tick(31);
  EXPECT_FALSE(store->health().writesFailing);
  store.reset();
  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("a"), 2);
  EXPECT_EQ(reopened->GetInt("b"), 1);
}

// Steps refused one after another are written in one go, so none is ever half there.
TEST_F(KeyValueStoreTest, StepsRefusedByAFullDiskAreWrittenWholeAtTheFirstSuccess) {
  SimulatedDisk disk;
  {
    auto store = KeyValueStore::Open(path);
    store->SetInt("finds", 0);
    disk.full = true;
    for (int i = 1; i <= 15; ++i) {
      // The transaction ends with each turn of the loop, so there are 15 separate commits onto a
      // full disk. Each leaves its two changes waiting on top of the earlier ones, with "finds"
      // replaced by the newest number.
      KeyValueStore::Transaction find(*store);
      store->SetInt("finds", i);
      store->SetString("find" + std::to_string(i), "acknowledged");
    }
    disk.full = false;
    store->Flush();
    EXPECT_FALSE(store->health().writesFailing);
    EXPECT_EQ(store->pendingCount(), 0u);
  }
  auto store = Reopen();
  EXPECT_EQ(store->GetInt("finds"), 15);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(store->GetString("find" + std::to_string(i)), "acknowledged") << i;
}

TEST_F(KeyValueStoreTest, ANewFileCarriesTheGamesIdsInItsOwnHeader) {
  // The store is a temporary that is destroyed at the end of this statement, so the file is closed
  // before its bytes are read.
  KeyValueStore::Open(path)->SetInt("a", 1);
  const std::string bytes = ReadBytes(path);
  // An SQLite file starts with a header of 100 bytes, which holds both numbers read below.
  ASSERT_GE(bytes.size(), 100u);
  // Header numbers are stored with the highest byte first. The cast to unsigned char keeps a byte
  // of 0x80 or more from turning negative and spilling into the higher bits.
  auto at = [&](std::size_t offset) {
    return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset])) << 24) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 1])) << 16) |
           (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + 2])) << 8) |
           static_cast<unsigned char>(bytes[offset + 3]);
  };
  // In the SQLite file format the application id is at offset 68 and the user version at offset
  // 60.
  EXPECT_EQ(at(68), static_cast<std::uint32_t>(KeyValueStore::kApplicationId));
  EXPECT_EQ(at(60), static_cast<std::uint32_t>(KeyValueStore::kSchemaVersion));
}

// A store from before the ids were set is taken as it is, and marked as ours from then on.
TEST_F(KeyValueStoreTest, AStoreWrittenBeforeTheIdsIsOpenedAndMarked) {
  // Builds a store by hand with the version set but no application id. The CHECK demands that
  // exactly one of the two value columns is filled, which is how an entry's type is known.
  ExecRaw(path,
          "PRAGMA journal_mode = WAL; BEGIN IMMEDIATE;"
          "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, intValue INTEGER, textValue TEXT,"
          "  CHECK ((intValue IS NULL) <> (textValue IS NULL)));"
          "PRAGMA user_version = 1; INSERT INTO entries VALUES('currentLevel', 4, NULL); COMMIT;");
  {
    auto store = KeyValueStore::Open(path);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("currentLevel"), 4);
    EXPECT_TRUE(store->health().setAside.empty());
    store->Flush();
  }
  // Expects the database alone in the folder, so the -wal and -shm files must be gone after
  // closing too.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "nothing was set aside";
  // The id is read over a separate connection, so the answer comes from the file and not from the
  // store under test.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &read, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(read, 0), KeyValueStore::kApplicationId);
  sqlite3_finalize(read);
  sqlite3_close(db);
}

std::string RandomBytes(std::size_t n) {
  // The fixed seed gives the same bytes in every run, so a failure can be repeated.
  std::mt19937 rng(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// Each case leaves something at the store's path that is not a store of ours.
struct UnusableCase {
  // Name shown in the trace when the case fails.
  const char* name;
  // Called with an empty folder; it has to leave a file at path and close whatever it opened.
  void (*make)(const std::string& path);
};

const UnusableCase kUnusable[] = {
    {"random bytes", [](const std::string& path) { WriteBytes(path, RandomBytes(8192)); }},
    {"short text", [](const std::string& path) { WriteBytes(path, "not a store\n"); }},
    {"another program's database", [](const std::string& path) {
       ExecRaw(path, "CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT); INSERT INTO notes VALUES(1, 'mine');");
     }},
    {"another program's database with an entries table", [](const std::string& path) {
       // A table with the right name and columns is not enough to be taken as ours: this database
       // has no application id and holds a further table.
       ExecRaw(path, "CREATE TABLE entries(key TEXT PRIMARY KEY, intValue INTEGER, textValue TEXT); CREATE TABLE more(x);");
     }},
    {"another program's database in WAL mode", [](const std::string& path) {
       ExecRaw(path, "PRAGMA journal_mode = WAL; CREATE TABLE notes(id); INSERT INTO notes VALUES(1);");
     }},
    {"a database with another application's id", [](const std::string& path) {
       ExecRaw(path, "PRAGMA application_id = 1234; CREATE TABLE entries(key, intValue, textValue);");
     }},
    {"a store of a newer version", [](const std::string& path) {
       // Written by the store itself, so id and table are right and the version number is the
       // single reason to turn it away.
       KeyValueStore::Open(path)->SetInt("k", 1);
       ExecRaw(path, "PRAGMA user_version = 2;");
     }},
    {"a store whose pages are damaged", [](const std::string& path) {
       {
         auto store = KeyValueStore::Open(path);
         // 400 values of 200 bytes are 80,000 bytes, so the file reaches far beyond its first 4096
         // bytes and there is something to damage.
         for (int i = 0; i < 400; ++i) store->SetString("k" + std::to_string(i), std::string(200, 'v'));
         store->Flush();
       }
       std::string bytes = ReadBytes(path);
       // The first 4096 bytes stay intact, header and ids included, so the file still looks like a
       // store at first sight and the damage has to be found further in.
       for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
       WriteBytes(path, bytes);
     }},
};

// Never written to, not even a journal-mode change or a side file: the file is moved aside
// whole under a name that says so, and the game carries on with a new store that keeps.
TEST_F(KeyValueStoreTest, AFileThatIsNotOursIsKeptAsideByteForByteAndANewStoreStarts) {
  for (const UnusableCase& c : kUnusable) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directory(dir);
    c.make(path);
    // Leaves just the main file, so the bytes read next are all there is to preserve.
    for (const char* side : {"-wal", "-shm"}) fs::remove(path + side);
    const std::string before = ReadBytes(path);
    // Making the case may itself have opened a store; dropping its lines makes the count of one
    // error below belong to the Open under test.
    Log::TakeCaptured();

    // The fixed time makes the name of the file set aside predictable: it is written in UTC with
    // the separators left out, as 20261223T042640Z.
    auto store = KeyValueStore::Open(path, 1'798'000'000);  // 2026-12-23T04:26:40Z
    EXPECT_TRUE(store->IsPersistent());
    const std::string aside = path + ".unreadable-20261223T042640Z";
    EXPECT_EQ(store->health().setAside, aside);
    EXPECT_FALSE(store->health().writesFailing);
    store->SetInt("a", 1);
    // The new store is closed before the comparison, so a late write to the old file would be
    // caught too.
    store.reset();

    EXPECT_TRUE(ReadBytes(aside) == before) << "the file set aside changed";
    for (const char* side : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(aside + side)) << side;
    std::vector<LogLine> errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find(aside), std::string::npos) << errors[0].text;
    EXPECT_EQ(Reopen()->GetInt("a"), 1);
  }
}

TEST_F(KeyValueStoreTest, AFileSetAsideNeverReplacesOneSetAsideEarlier) {
  WriteBytes(path, "first");
  // Time 0 gives the stamp 19700101T000000Z. Using it twice forces both files to want the same
  // name, which the second one resolves with the ending "-2".
  KeyValueStore::Open(path, 0);
  // The first Open left a new store at the path; it is removed so the second foreign file can take
  // its place.
  fs::remove(path);
  WriteBytes(path, "second");
  auto store = KeyValueStore::Open(path, 0);
  EXPECT_EQ(store->health().setAside, path + ".unreadable-19700101T000000Z-2");
  EXPECT_EQ(ReadBytes(path + ".unreadable-19700101T000000Z"), "first");
  EXPECT_EQ(ReadBytes(path + ".unreadable-19700101T000000Z-2"), "second");
}

// A log whose database is gone would pour someone's pages into the new store.
TEST_F(KeyValueStoreTest, ALogWithoutItsDatabaseIsKeptApartFromTheNewStore) {
  fs::path other = dir / "other.db";
  RunKilled([&] {
    auto store = KeyValueStore::Open(other.string());
    store->SetString("stray", "from another store");
    // Killed with the store still open, the child leaves its write in the -wal file instead of
    // having it moved into other.db on closing.
    raise(SIGKILL);
  });
  // Gives the log the name SQLite would look for next to path, where no database exists yet.
  fs::rename(other.string() + "-wal", path + "-wal");
  auto store = KeyValueStore::Open(path, 0);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_FALSE(store->HasKey("stray"));
  // The log is renamed with the same stamp and keeps its -wal ending, so it stays available but is
  // not picked up by the new store.
  EXPECT_TRUE(fs::exists(path + ".unreadable-19700101T000000Z-wal"));
}

// Where the path cannot be used at all, nothing is written there this run; the game plays on
// in memory and says so.
TEST_F(KeyValueStoreTest, APathThatCannotBeUsedIsLeftAloneAndTheStoreSaysItCannotSave) {
  struct Case {
    const char* name;
    void (*make)(const fs::path& dir, std::string& path);
  };
  const Case cases[] = {
      {"a directory", [](const fs::path&, std::string& path) { fs::create_directory(path); }},
      {"a file that cannot be read", [](const fs::path&, std::string& path) {
         KeyValueStore::Open(path)->SetInt("k", 1);
         // A valid store, but without any permission left, so it can be neither opened nor judged.
         fs::permissions(path, fs::perms::none);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directory(dir);
    path = (dir / "save.db").string();
    c.make(dir, path);
    // Permissions do not stop root, so the case would not test anything there. Comparing the
    // function pointers limits the skip to this one case.
    if (c.make == cases[1].make && ::access(path.c_str(), R_OK) == 0) continue;  // root reads anything
    auto filesBefore = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    Log::TakeCaptured();

    auto store = KeyValueStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->health().writesFailing);
    EXPECT_TRUE(store->health().setAside.empty());
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    // Far beyond the longest pause, so a retry would be due by now; together with the flush it
    // must still leave the path untouched.
    store->Tick(100);
    store->Flush();
    store.reset();
    std::vector<LogLine> lines = Log::TakeCaptured();
    // One line of any level for the whole run: neither the retries nor the flush nor the closing
    // adds another.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
    // The same number of entries as before means that no new store, side file or renamed copy was
    // put in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), filesBefore);
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
  }
}

// A store that cannot be made yet (its folder is not there, the disk is full) is made as soon
// as it can be, with everything the run wrote until then.
TEST_F(KeyValueStoreTest, AStoreThatCannotBeCreatedYetIsCreatedLaterWithEverything) {
  // The folder "later" does not exist, so the file cannot be created until the test makes it.
  path = (dir / "later" / "save.db").string();
  auto store = KeyValueStore::Open(path);
  EXPECT_FALSE(store->IsPersistent());
  EXPECT_TRUE(store->health().writesFailing);
  store->SetInt("a", 1);
  store->SetString("b", "two");
  // Set and deleted while nothing could be saved, so the file made later must not bring the key
  // back.
  store->DeleteKey("b");
  fs::create_directory(dir / "later");
  store->Tick(0.5);
  EXPECT_FALSE(store->IsPersistent()) << "not before its pause";
  // One second is the first retry pause, and the folder is there by now, so this attempt creates
  // the file and writes what was waiting.
  store->Tick(1);
  EXPECT_TRUE(store->IsPersistent());
  EXPECT_FALSE(store->health().writesFailing);
  store.reset();
  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("a"), 1);
  EXPECT_FALSE(reopened->HasKey("b"));
}

}  // namespace
