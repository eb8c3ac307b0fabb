#include "platform/KeyValueStore.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "platform/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs SQL on a store file through a connection of its own, as another program would.
void ExecRaw(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// A real store file in a fresh folder, and the log captured.
class KeyValueStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    path = (dir / "save.db").string();
    Log::StartCapture();
  }
  void TearDown() override {
    Log::StopCapture();
    fs::remove_all(dir);
  }
  std::unique_ptr<KeyValueStore> Reopen() { return KeyValueStore::Open(path); }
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

const std::vector<IntCase> kInts = {
    {"zero", 0}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"minusOne", -1},
    {"bản đồ🗺CLASSIC", 7}, {"", 42},
};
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
  EXPECT_EQ(keys, (std::vector<std::string>{"", "B", "a", "ab", "b", "ä", "🗺"}));
}

TEST_F(KeyValueStoreTest, InMemoryStoreWorksWithoutAFile) {
  auto store = KeyValueStore::InMemory();
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("a", 1);
  store->SetString("a", "t");
  EXPECT_EQ(store->GetString("a"), "t");
  store->Flush();
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(Errors().empty());
}

// The child is killed in the middle of its run; every write it made before must be there.
TEST_F(KeyValueStoreTest, WritesSurviveTheProcessBeingKilled) {
  const std::string record(20'000, 'm');
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    auto store = KeyValueStore::Open(path);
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
    for (;;) pause();
  }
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
  fs::copy_file(path, copy);  // without the -wal file
  auto copied = KeyValueStore::Open(copy.string());
  EXPECT_EQ(copied->GetInt("a"), 1);
  EXPECT_EQ(copied->GetString("b"), "two");
}

TEST_F(KeyValueStoreTest, AFailedWriteKeepsTheValueForTheRunAndLogsOnce) {
  auto store = KeyValueStore::Open(path);
  store->SetInt("kept", 1);
  ExecRaw(path, "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
  store->SetInt("kept", 2);
  store->SetString("fresh", "only in memory");
  EXPECT_EQ(store->GetInt("kept"), 2);
  EXPECT_EQ(store->GetString("fresh"), "only in memory");
  std::vector<LogLine> errors = Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find(path), std::string::npos) << errors[0].text;
  EXPECT_NE(errors[0].text.find("disk is full"), std::string::npos) << errors[0].text;

  ExecRaw(path, "DROP TRIGGER refuse;");
  store->SetInt("later", 3);
  EXPECT_TRUE(Errors().empty());
  ExecRaw(path, "CREATE TRIGGER refuse BEFORE INSERT ON entries BEGIN SELECT RAISE(ABORT, 'disk is full'); END;");
  store->SetInt("again", 4);
  EXPECT_EQ(Errors().size(), 1u) << "a new run of failures is reported again";
  store.reset();

  auto reopened = Reopen();
  EXPECT_EQ(reopened->GetInt("kept"), 1);
  EXPECT_FALSE(reopened->HasKey("fresh"));
  EXPECT_EQ(reopened->GetInt("later"), 3);
}

std::string RandomBytes(std::size_t n) {
  std::mt19937 rng(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

// Each case leaves something at the store's path that cannot be used as a store.
struct UnusableCase {
  const char* name;
  void (*make)(const fs::path& dir, std::string& path);
};

const UnusableCase kUnusable[] = {
    {"random bytes", [](const fs::path&, std::string& path) { WriteBytes(path, RandomBytes(8192)); }},
    {"short text", [](const fs::path&, std::string& path) { WriteBytes(path, "not a store\n"); }},
    {"a directory", [](const fs::path&, std::string& path) { fs::create_directory(path); }},
    {"inside a missing directory", [](const fs::path& dir, std::string& path) { path = (dir / "missing" / "save.db").string(); }},
    {"newer schema", [](const fs::path&, std::string& path) {
       ExecRaw(path, "CREATE TABLE entries(key TEXT PRIMARY KEY, v); INSERT INTO entries VALUES('k', 1);"
                     "PRAGMA user_version = 2;");
     }},
};

TEST_F(KeyValueStoreTest, AnUnusablePathGivesAnInMemoryStoreAndLeavesTheFileAlone) {
  for (const UnusableCase& c : kUnusable) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir);
    fs::create_directory(dir);
    path = (dir / "save.db").string();
    c.make(dir, path);
    std::string before = fs::is_regular_file(path) ? ReadBytes(path) : "";
    auto filesBefore = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
    Log::TakeCaptured();

    auto store = KeyValueStore::Open(path);
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_EQ(store->Path(), path);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    store->Flush();
    store.reset();

    std::vector<LogLine> lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find(path), std::string::npos) << lines[0].text;
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(ReadBytes(path), before);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), filesBefore);
  }
}

}  // namespace
