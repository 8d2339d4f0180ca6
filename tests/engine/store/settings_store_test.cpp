/*
 * Tests the settings store against real SQLite files, including damaged, locked, replaced and
 * forbidden ones. The fixture opens the store singleton on a file of its own; tests then write
 * through the store and look at the result through the store again, a second raw SQLite
 * connection, the file's bytes or the log. Those that plant a file at that path, or fork, close
 * the store first. Two tests do part of their work in a child process and get its results through
 * a pipe, because a failed expectation there would not reach the parent.
 */
#include "engine/store/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tests/support/engine_test.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a content
// mismatch.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncating keeps the same file and changes only its contents, which the in-place overwrite case
// below depends on. The temporary stream is closed at the end of the statement, so the bytes are
// written out before the function returns.
void spit(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The whole line has to match, not a part of it.
bool logged(const std::string& line) {
    const auto& lines = LogSink::instance().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A plain connection beside the store's, to see what is really on disk.
void rawExec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Type and value come back joined, such as "int:3", so one comparison checks both. A key with no
// row gives an empty string.
std::string rawValue(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT type || ':' || value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out;
    if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return out;
}

class SettingsStoreTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = tempDir();
        path_ = dir_ + "/settings.db";
        ASSERT_TRUE(store().open(path_));
    }
    static SettingsStore& store() { return SettingsStore::instance(); }
    // What is read after this has to come from the file through a new connection.
    void reopen() {
        store().close();
        ASSERT_TRUE(store().open(path_));
    }

    std::string dir_;
    std::string path_;
};

TEST_F(SettingsStoreTest, AbsentKeysGiveTheReadersDefault) {
    // Asking with both defaults shows that the answer is the caller's and not a fixed false.
    EXPECT_TRUE(store().getBool("missing", true));
    EXPECT_FALSE(store().getBool("missing", false));
    EXPECT_EQ(store().getInt("missing", 20), 20);
    EXPECT_EQ(store().getFloat("missing", -1.0f), -1.0f);
    EXPECT_EQ(store().getString("missing", "none"), "none");
    // Reading an absent key must not create a row for it.
    EXPECT_TRUE(store().entries().empty());
}

TEST_F(SettingsStoreTest, EveryTypeSurvivesCloseAndReopen) {
    ASSERT_TRUE(store().setBool("BubbleDragonExist", true));
    ASSERT_TRUE(store().setInt("total_golds", -123456));
    ASSERT_TRUE(store().setFloat("LevelPos", 0.3f));
    // Bytes outside ASCII have to come back unchanged.
    ASSERT_TRUE(store().setString("name", "\xe9\xbe\x99 dragon"));
    reopen();
    EXPECT_TRUE(store().getBool("BubbleDragonExist", false));
    EXPECT_EQ(store().getInt("total_golds", 0), -123456);
    // 0.3 has no exact binary form, so this exact comparison holds only if the stored value
    // converts back to the very same float.
    EXPECT_EQ(store().getFloat("LevelPos", -1.0f), 0.3f);
    EXPECT_EQ(store().getString("name", ""), "\xe9\xbe\x99 dragon");
}

TEST_F(SettingsStoreTest, ReadsOfAnotherTypeConvertOrFallBack) {
    store().setInt("i", 7);
    store().setFloat("f", 2.5f);
    store().setBool("b", true);
    store().setString("s", "12");
    store().setString("word", "dragon");
    EXPECT_EQ(store().getFloat("i", 0), 7.0f);
    EXPECT_TRUE(store().getBool("i", false));
    EXPECT_EQ(store().getString("i", ""), "7");
    EXPECT_EQ(store().getInt("f", 0), 2);
    EXPECT_EQ(store().getInt("b", 0), 1);
    // Text that holds a number is read as that number; the word below holds none, so its reader
    // gets the default.
    EXPECT_EQ(store().getInt("s", 0), 12);
    EXPECT_EQ(store().getInt("word", -1), -1);
    EXPECT_TRUE(store().getBool("word", true));
}

TEST_F(SettingsStoreTest, ARewriteReplacesValueAndTypeAndEntriesListThem) {
    store().setInt("b_key", 1);
    store().setString("b_key", "x");
    store().setFloat("a_key", 1.5f);
    store().setBool("c_key", false);
    // The keys were written as b, a, b again and c, and come back once each in key order.
    auto entries = store().entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a_key");
    EXPECT_EQ(entries[0].type, StoredType::Float);
    EXPECT_EQ(entries[0].value, "1.5");
    EXPECT_EQ(entries[1].key, "b_key");
    EXPECT_EQ(entries[1].type, StoredType::String);
    EXPECT_EQ(entries[1].value, "x");
    EXPECT_EQ(entries[2].type, StoredType::Bool);
    EXPECT_EQ(entries[2].value, "false");
}

TEST_F(SettingsStoreTest, WritesAreOnDiskAtOnceAndReadsSeeTheDiskNotACache) {
    store().setInt("locknum", 3);
    EXPECT_EQ(rawValue(path_, "locknum"), "int:3");
    // The change goes past the store through another connection, so a store answering from memory
    // would still say 3.
    rawExec(path_, "UPDATE settings SET value = 9 WHERE key = 'locknum'");
    EXPECT_EQ(store().getInt("locknum", 0), 9);
}

TEST_F(SettingsStoreTest, KeysAreDataNotSql) {
    // Pasted into the statement, this key would close the string and drop the table. Bound as a
    // parameter it is an ordinary key, and the one entry left at the end shows the table is still
    // there.
    const std::string key = "x'); DROP TABLE settings; --";
    ASSERT_TRUE(store().setString(key, "'quoted'"));
    EXPECT_EQ(store().getString(key, ""), "'quoted'");
    EXPECT_EQ(store().entries().size(), 1u);
}

TEST_F(SettingsStoreTest, BadRowsReadAsAbsentAndLeaveTheRestAlone) {
    store().setInt("good", 5);
    // One row has a type the store does not know, the other a known type whose value does not fit
    // it.
    rawExec(path_,
            "INSERT INTO settings VALUES('odd_type', 'colour', 1);"
            "INSERT INTO settings VALUES('int_as_text', 'int', 'lots');");
    EXPECT_EQ(store().getInt("odd_type", -1), -1);
    EXPECT_EQ(store().getInt("int_as_text", -1), -1);
    EXPECT_TRUE(logged("SettingsStore: " + path_ +
                       ": key odd_type holds a bad value (type 'colour'), read as absent"));
    EXPECT_EQ(store().getInt("good", 0), 5);
    // Both bad rows are left out of the listing as well. They do not make the whole file count as
    // broken, so nothing is moved aside.
    EXPECT_EQ(store().entries().size(), 1u);
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
}

// A file the store cannot read is kept beside a fresh store, never deleted.
TEST_F(SettingsStoreTest, UnreadableFilesAreMovedAsideAndKept) {
    store().setInt("total_golds", 20);
    // The filler makes the database long enough for the cuts below to fall in different places.
    for (int i = 0; i < 200; ++i) store().setString("filler" + std::to_string(i), std::string(100, 'x'));
    store().close();
    std::string database = slurp(path_);
    // The cases take 4096 bytes as one page. With more than two pages, 4096 + 1500 ends inside the
    // second and the last cut lies further on.
    ASSERT_GT(database.size(), 8192u);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The damaged case keeps its first page, so the file still begins like a database and only its
    // later pages are bad.
    const Case cases[] = {
        {"text garbage", "this is not a database, just some words\n"},
        {"damaged pages", database.substr(0, 4096) + std::string(database.size() - 4096, '\xa5')},
        {"cut inside the header", database.substr(0, 50)},
        {"cut after the first page", database.substr(0, 4096)},
        {"cut inside a page", database.substr(0, 4096 + 1500)},
        {"cut inside the last page", database.substr(0, database.size() - 100)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spit(path_, c.bytes);
        LogSink::instance().clear();
        ASSERT_TRUE(store().open(path_));
        // The number goes up with each case because the earlier files are still there: the third
        // case is kept as .broken-3.
        std::string aside = path_ + ".broken-" + std::to_string(++n);
        // Compared whole, reported by size: the bytes would flood the output.
        const std::string kept = slurp(aside);
        EXPECT_TRUE(kept == c.bytes) << kept.size() << " bytes kept of " << c.bytes.size();
        const std::string& line = LogSink::instance().lines().back();
        // A match at position 0 means that the line starts with this text.
        EXPECT_EQ(line.rfind("SettingsStore: " + path_ + " unreadable (", 0), 0u) << line;
        EXPECT_TRUE(line.ends_with("), moved to " + aside)) << line;
        // The reason in the brackets must not spread the message over several lines.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        // The fresh store knows nothing of the 20 written before the damage, and it has to take
        // writes at once.
        EXPECT_EQ(store().getInt("total_golds", 0), 0);
        EXPECT_TRUE(store().setInt("total_golds", 7));
        EXPECT_EQ(store().getInt("total_golds", 0), 7);
        store().close();
    }
    // The five later cases must not have overwritten the first file kept.
    EXPECT_TRUE(slurp(path_ + ".broken-1") == cases[0].bytes);
}

// SQLite itself leaves an empty file between creating a store and its first
// commit: it holds nothing to keep, so it is the empty store it looks like.
TEST_F(SettingsStoreTest, AnEmptyFileIsAnEmptyStoreAndStaysInPlace) {
    store().close();
    spit(path_, "");
    LogSink::instance().clear();
    ASSERT_TRUE(store().open(path_));
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    // Nothing was lost, so nothing is reported.
    EXPECT_TRUE(LogSink::instance().lines().empty());
    EXPECT_EQ(store().getInt("total_golds", 20), 20);
    EXPECT_TRUE(store().setInt("total_golds", 7));
    reopen();
    EXPECT_EQ(store().getInt("total_golds", 0), 7);
}

// A store the player may not open is theirs all the same: it is left where it
// is, untouched, and this run keeps nothing.
TEST_F(SettingsStoreTest, AStoreThatMayNotBeOpenedIsLeftInPlace) {
    ASSERT_TRUE(store().setInt("total_golds", 95));
    store().close();
    const std::string before = slurp(path_);
    // As root, the child becomes nobody: root reads any file.
    ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);
    // The folder stays open to everyone, so its permissions do not stop the child from renaming
    // the file: leaving it in place is the store's own doing.
    ASSERT_EQ(chmod(path_.c_str(), 0), 0);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // The group goes first, because a process that has given up root may no longer change it.
        // Exit code 77 tells the parent that the test cannot be set up here and should be skipped.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(77);
        // If the file can still be read, a successful open would say nothing about the store.
        if (access(path_.c_str(), R_OK) == 0) _exit(77);
        bool opened = store().open(path_);
        const std::string line =
            LogSink::instance().lines().empty() ? "" : LogSink::instance().lines().back();
        if (write(fds[1], line.data(), line.size()) < 0) _exit(4);
        // _exit ends the child without the parent's exit handlers or the rest of the test run.
        // Code 0 means the open was refused, as expected.
        _exit(opened ? 1 : 0);
    }
    // As long as the parent holds the write end too, the read loop below never sees the end of the
    // pipe.
    close(fds[1]);
    std::string line;
    char chunk[256];
    for (ssize_t n; (n = read(fds[0], chunk, sizeof chunk)) > 0;)
        line.append(chunk, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The mode is put back before the checks, since slurp and reopen have to read the file again.
    chmod(path_.c_str(), 0600);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "the file cannot be made unreadable to a child here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the store was opened";
    EXPECT_EQ(line.rfind("SettingsStore: " + path_ + " cannot be opened (", 0), 0u) << line;
    EXPECT_TRUE(line.ends_with("); settings will not be kept")) << line;
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    // Not one byte may have changed, and the value stored earlier must still be readable.
    EXPECT_EQ(slurp(path_), before);
    reopen();
    EXPECT_EQ(store().getInt("total_golds", 0), 95);
}

// The file changed under the open store: the next statement finds it, the store
// is opened again (a broken file moved aside first) and this run's values go
// back in, with one line to say so.
TEST_F(SettingsStoreTest, AFileChangedUnderTheStoreIsReopenedWithThisRunsValues) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and get both paths
        // as arguments.
        void (*change)(const std::string& dir, const std::string& path);
        const char* line;  // the start of what the store says
        bool movedAside;
    };
    // The three values are total_golds and LevelPos, written through the store, and lv_star_1,
    // read through it. locknum is the write that runs into the change, so it is not in the count.
    const Case cases[] = {
        {"removed with its folder", [](const std::string& dir, const std::string&) { fs::remove_all(dir); },
         "changed under the game (the file is not the one opened); reopened, 3 values written back", false},
        {"replaced by rename",
         [](const std::string& dir, const std::string& path) {
             // The replacement is a sound SQLite database, so it is told apart by being another
             // file and not by being unreadable.
             rawExec(dir + "/other.db", "CREATE TABLE t(x)");
             fs::rename(dir + "/other.db", path);
         },
         "changed under the game (the file is not the one opened); reopened, 3 values written back", false},
        {"emptied", [](const std::string&, const std::string& path) { fs::resize_file(path, 0); },
         "changed under the game (its settings table is gone); reopened, 3 values written back", false},
        {"overwritten in place",
         [](const std::string&, const std::string& path) { spit(path, "not a store"); },
         "3 values of this run written back to", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a folder of its own, since one of them removes it and the check for
        // .broken-1 must not find another case's file.
        const std::string dir = tempDir() + "/data" + std::to_string(++n), path = dir + "/settings.db";
        fs::create_directory(dir);
        ASSERT_TRUE(store().open(path));
        ASSERT_TRUE(store().setInt("total_golds", 25));
        ASSERT_TRUE(store().setFloat("LevelPos", 0.5f));
        // Inserted past the store, this value becomes known to it only through the read that
        // follows.
        rawExec(path, "INSERT INTO settings VALUES('lv_star_1', 'int', 3)");
        ASSERT_EQ(store().getInt("lv_star_1", 0), 3);  // read, so known
        LogSink::instance().clear();
        c.change(dir, path);
        // This is the first statement after the change. It must trigger the reopening and still
        // succeed itself.
        EXPECT_TRUE(store().setInt("locknum", 8));
        EXPECT_EQ(store().getInt("total_golds", 0), 25);
        const auto& lines = LogSink::instance().lines();
        // The message has to appear once, not again for the read that follows.
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(c.line) != std::string::npos; }),
                  1);
        // Closing and opening again shows that the values are in the file and not just in the
        // running store.
        store().close();
        ASSERT_TRUE(store().open(path));
        EXPECT_EQ(store().getInt("total_golds", 0), 25);
        EXPECT_EQ(store().getFloat("LevelPos", 0), 0.5f);
        EXPECT_EQ(store().getInt("lv_star_1", 0), 3);
        EXPECT_EQ(store().getInt("locknum", 0), 8);
        EXPECT_EQ(fs::exists(path + ".broken-1"), c.movedAside);
    }
}

// A store that may not be written for a while has not changed: nothing is reopened.
TEST_F(SettingsStoreTest, AStoreLockedByAnotherIsNotTakenForAChangedOne) {
    ASSERT_TRUE(store().setInt("total_golds", 25));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // While this transaction is open, no other connection can write, so the store's write fails
    // although its file is the same one.
    ASSERT_EQ(sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogSink::instance().clear();
    EXPECT_FALSE(store().setInt("total_golds", 30));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    for (const std::string& line : LogSink::instance().lines())
        EXPECT_EQ(line.find("changed under the game"), std::string::npos) << line;
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    // The refused 30 is neither stored nor applied later, once the lock is gone.
    EXPECT_EQ(store().getInt("total_golds", 0), 25);
}

TEST_F(SettingsStoreTest, WithNoPlaceToKeepThemReadsGiveDefaultsAndWritesAreDropped) {
    // The folders on the way to the file do not exist, so it cannot be created.
    const std::string nowhere = dir_ + "/no/such/dir/settings.db";
    EXPECT_FALSE(store().open(nowhere));
    EXPECT_EQ(store().getInt("total_golds", 20), 20);
    EXPECT_FALSE(store().setInt("total_golds", 5));
    EXPECT_TRUE(logged("SettingsStore: no store, write of total_golds dropped"));
    // The dropped 5 is not remembered in memory either: the reader still gets its own default.
    EXPECT_EQ(store().getInt("total_golds", 20), 20);
}

TEST_F(SettingsStoreTest, FirstUseWithoutOpenUsesTheWritableDirectory) {
    // The fixture has already opened the store, so it is closed to make the setInt below the first
    // use.
    store().close();
    FileUtils::instance().setWritablePath(dir_);
    store().setInt("locknum", 2);
    EXPECT_EQ(store().path(), dir_ + "/settings.db");
    EXPECT_EQ(rawValue(dir_ + "/settings.db", "locknum"), "int:2");
    // FileUtils is a singleton, so the path set above would otherwise outlive this test.
    FileUtils::instance().setWritablePath("");
}

// Built piece by piece: GCC 12 at -O3 takes "n" + a temporary for overlapping copies.
std::string writtenKey(int i) {
    std::string key = "n";
    key += std::to_string(i);
    return key;
}

// Every write the child saw return must be there after it is killed.
TEST_F(SettingsStoreTest, AWriterKilledMidRunLosesNothingItWasToldWasStored) {
    // An SQLite connection must not be carried across a fork, so parent and child each open their
    // own.
    store().close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        if (!store().open(path_)) _exit(2);
        // The count is far above the 300 the parent waits for, so the child is still writing when
        // it is killed.
        for (int i = 0; i < 1000000; ++i) {
            if (!store().setInt(writtenKey(i), i)) _exit(3);
            // The index is sent only after setInt has returned true, so each number in the pipe
            // stands for a write the store has promised to keep. Writes this small reach a pipe
            // whole, never as half an int.
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
        }
        _exit(0);
    }
    close(fds[1]);
    std::vector<int> reported;
    int i = 0;
    while (reported.size() < 300 && read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    // SIGKILL cannot be caught, so the child gets no chance to close the store or flush anything.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is gone, the pipe may still hold indexes sent after the parent stopped
    // reading. They were promised too, so they are collected before the check.
    waitpid(child, &status, 0);
    while (read(fds[0], &i, sizeof i) == sizeof i) reported.push_back(i);
    close(fds[0]);
    // An exit code of 2, 3 or 4 would mean that the open, a write or the pipe failed before the
    // kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
    ASSERT_GE(reported.size(), 300u);

    ASSERT_TRUE(store().open(path_));
    // What a killed writer leaves behind must be recovered in place and not taken for a broken
    // file.
    EXPECT_FALSE(fs::exists(path_ + ".broken-1"));
    for (int v : reported) ASSERT_EQ(store().getInt(writtenKey(v), -1), v);
    // There can be more entries than reports, as the child may die after storing a value and
    // before sending its index.
    EXPECT_GE(store().entries().size(), reported.size());
}

}  // namespace
}  // namespace engine
