#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's stored settings: typed keys in an SQLite database. Reads go to
// the database; each write is its own committed transaction, durable on return.
// A database that cannot be read is moved aside (kept), and a fresh one made.
// A file removed, replaced or emptied under a running game is reopened (or
// made again); either way the values this run has read or written go back in.
class SettingsStore {
public:
    struct Entry {
        std::string key;
        StoredType type;
        std::string value;
    };

    static SettingsStore& instance();

    // False when no database could be had; reads then give their defaults and
    // writes are dropped. Without it, the first use opens "settings.db" in the
    // writable directory.
    bool open(const std::string& path);
    // The next use opens the default file again.
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool def);
    int getInt(const std::string& key, int def);
    float getFloat(const std::string& key, float def);
    std::string getString(const std::string& key, const std::string& def);

    // True once the value is committed.
    bool setBool(const std::string& key, bool value) { return write(key, StoredValue::ofBool(value)); }
    bool setInt(const std::string& key, int value) { return write(key, StoredValue::ofInt(value)); }
    bool setFloat(const std::string& key, float value) { return write(key, StoredValue::ofFloat(value)); }
    bool setString(const std::string& key, const std::string& value) {
        return write(key, StoredValue::ofString(value));
    }

    // Every key in key order, its value as text.
    std::vector<Entry> entries();

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

private:
    SettingsStore() = default;
    ~SettingsStore() { close(); }

    bool ensureOpen();
    // Connects to path_, or recovers it when it is broken; false after giving up.
    bool start();
    // Opens and checks path_; on failure fills the SQLite code and reason.
    bool connect(int& code, std::string& reason);
    void disconnect();
    // Moves the broken file aside and starts a fresh one.
    bool recover(const std::string& reason);
    std::string moveAside();
    void giveUp(const char* what, const std::string& reason);
    // Logs a failed statement; a store changed under us is reopened, a broken
    // one recovered. True when a fresh connection is there to try again.
    bool failed(const char* what, const std::string& key, int code);
    void rememberFile();
    // Why path_ is no longer the database we opened, or null when it still is.
    const char* displacement();
    bool reopen(const char* change);
    // The values of this run, each committed again; how many made it.
    std::size_t writeBack();

    std::optional<StoredValue> read(const std::string& key);
    std::optional<StoredValue> decodeRow(sqlite3_stmt* row, const std::string& key);
    bool write(const std::string& key, const StoredValue& value);
    bool runUpsert(const std::string& key, const StoredValue& value, int& code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    bool unusable_ = false;
    // The file connected to, to tell it from one put in its place.
    dev_t device_ = 0;
    ino_t inode_ = 0;
    // Every value read or written since open(), for a store that has to be made again.
    std::map<std::string, StoredValue> known_;
};

}  // namespace engine
