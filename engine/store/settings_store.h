#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/store/stored_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The player's stored settings: typed keys in an SQLite database. Nothing is
// cached; each write is its own committed transaction, durable on return.
// A database that cannot be read is moved aside (kept), and a fresh one made.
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
    // Opens and checks path_; on failure fills the SQLite code and reason.
    bool connect(int& code, std::string& reason);
    void disconnect();
    // Moves the broken file aside and starts a fresh one.
    bool recover(const std::string& reason);
    std::string moveAside();
    void giveUp(const char* what, const std::string& reason);
    // Logs a failed statement; a broken database is recovered.
    void failed(const char* what, const std::string& key, int code);

    std::optional<StoredValue> read(const std::string& key);
    std::optional<StoredValue> decodeRow(sqlite3_stmt* row, const std::string& key);
    bool write(const std::string& key, const StoredValue& value);
    bool runUpsert(const std::string& key, const StoredValue& value, int& code);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::string path_;
    bool unusable_ = false;
};

}  // namespace engine
