/*
 * Keeps typed settings in one SQLite table behind a single shared object that opens its database
 * on first use. Getters go through read() and convert what it returns, setters go through write()
 * and runUpsert(), and both rely on the two statements that connect() prepares. When a statement
 * fails, failed() either gets a fresh connection, by reopening a displaced file or recovering a
 * corrupt one, or reports that there is none; callers loop at most twice, so a fresh connection
 * gets one retry. known_ holds the values seen in this run, so that writeBack() can put them into
 * a store made again.
 */
#include "engine/store/settings_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// The value column has no declared type, so SQLite converts nothing on insert and columnFits() can
// compare the storage class with the tag.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)";
const char* const kSelect = "SELECT type, value FROM settings WHERE key = ?1";
// Type and value come first, as in kSelect, so that decodeRow() can read rows of either query.
const char* const kSelectAll = "SELECT type, value, key FROM settings ORDER BY key";
const char* const kHasTable = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'settings'";
const char* const kUpsert =
    "INSERT INTO settings(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

// An extended result code keeps its primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT.
bool isCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// At open, anything but a passing condition (locked by another process, out
// of memory or disk, I/O trouble, a file or folder we may not open or write)
// means the file is not a store we can read.
bool isBrokenAtOpen(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_READONLY:
        case SQLITE_AUTH:
            return false;
        default:
            // This takes in SQLITE_ERROR, as when an existing settings table lacks a column that
            // kSelect names and the prepare fails.
            return true;
    }
}

// The integrity check answers in lines; a log line stays one line.
std::string oneLine(std::string text) {
    // The search resumes at the replacement, which holds no newline, so the loop ends: "a\nb"
    // becomes "a; b".
    for (auto pos = text.find('\n'); pos != std::string::npos; pos = text.find('\n', pos))
        text.replace(pos, 1, "; ");
    return text;
}

// With the error_code overload a failed lookup does not throw; it counts as no file.
bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The storage class each tag is written with.
bool columnFits(StoredType type, int column) {
    switch (type) {
        case StoredType::Bool:
        case StoredType::Int:
            return column == SQLITE_INTEGER;
        case StoredType::Float:
            // An integer is accepted too, because sqlite3_column_double converts it.
            return column == SQLITE_FLOAT || column == SQLITE_INTEGER;
        case StoredType::String:
            return column == SQLITE_TEXT;
    }
    return false;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    // The text is fetched before its length, since fetching may convert the column and the byte
    // count must be that of the result. The explicit length keeps embedded zero bytes; a NULL
    // column gives an empty string.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                : std::string();
}

// SQLITE_OK, or SQLITE_CORRUPT with what the check found.
int checkIntegrity(sqlite3* db, std::string& reason) {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(check);
    // A sound database answers with the single row "ok"; otherwise the first row goes into the
    // reason. If the statement itself fails, reason stays empty and connect() takes SQLite's
    // message instead.
    if (code == SQLITE_ROW) {
        std::string verdict = columnText(check, 0);
        code = verdict == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
        if (code != SQLITE_OK) reason = oneLine(verdict);
    }
    sqlite3_finalize(check);
    return code;
}

long long pragmaNumber(sqlite3* db, const char* pragma) {
    sqlite3_stmt* stmt = nullptr;
    long long value = -1;
    if (sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return value;
}

// A file cut short inside a page reads its missing end as zeros, which the
// integrity check takes for data: SQLITE_CORRUPT when the pages do not fit.
int checkLength(sqlite3* db, const std::string& path, std::string& reason) {
    std::error_code ec;
    const auto size = static_cast<long long>(fs::file_size(path, ec));
    // Ten pages of 4096 bytes need 40960 bytes, so a file of 40000 is corrupt, while a longer one
    // passes. A size that cannot be read is not held against the file.
    const long long pages = pragmaNumber(db, "PRAGMA page_count") * pragmaNumber(db, "PRAGMA page_size");
    if (ec || size >= pages) return SQLITE_OK;
    reason = "cut short: " + std::to_string(size) + " of " + std::to_string(pages) + " bytes";
    return SQLITE_CORRUPT;
}

// Binds each type with a storage class that columnFits() accepts for its tag on the way back; a
// new type needs a case in both.
void bindValue(sqlite3_stmt* stmt, int index, const StoredValue& value) {
    switch (value.type()) {
        case StoredType::Bool:
        case StoredType::Int:
            sqlite3_bind_int64(stmt, index, value.integer());
            break;
        case StoredType::Float:
            sqlite3_bind_double(stmt, index, value.real());
            break;
        case StoredType::String:
            sqlite3_bind_text(stmt, index, value.text().data(), static_cast<int>(value.text().size()),
                              SQLITE_TRANSIENT);
            break;
    }
}

// The key is parameter 1 in both kSelect and kUpsert, which lets one helper serve both.
void bindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The default stands in both for a missing key and for a stored value that does not convert to T.
template <class T>
T converted(const std::optional<StoredValue>& value, std::optional<T> (StoredValue::*as)() const, T def) {
    return value ? ((*value).*as)().value_or(def) : def;
}

}  // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

bool SettingsStore::open(const std::string& path) {
    // Closing first also empties known_, so values from the previous file are not written back
    // into the new one.
    close();
    path_ = path;
    return start();
}

void SettingsStore::close() {
    disconnect();
    path_.clear();
    unusable_ = false;
    known_.clear();
}

bool SettingsStore::start() {
    int code = SQLITE_OK;
    std::string reason;
    if (connect(code, reason)) return true;
    // Only an existing file judged broken is moved aside. A locked or unopenable one stays where
    // it is, and the store gives up until close() or open().
    if (!fileExists(path_) || !isBrokenAtOpen(code)) {
        giveUp("cannot be opened", reason);
        return false;
    }
    return recover(reason);
}

bool SettingsStore::ensureOpen() {
    if (db_) return true;
    // Without this flag every get and set would repeat the failed open and its log line.
    if (unusable_) return false;
    // The conditional yields a copy even when it picks path_. That matters because open() clears
    // path_ through close() before assigning its argument.
    return open(path_.empty() ? FileUtils::instance().writablePath() + "settings.db" : path_);
}

bool SettingsStore::connect(int& code, std::string& reason) {
    code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code == SQLITE_OK) {
        // Waits up to a second for another connection's lock before a statement fails with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, 1000);
        code = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    }
    // Nothing is written before the checks: a file found broken is moved aside as it was.
    if (code == SQLITE_OK) code = checkIntegrity(db_, reason);
    if (code == SQLITE_OK) code = checkLength(db_, path_, reason);
    // Each step runs only while code is SQLITE_OK, so the first failure is the one returned. The
    // table has to exist before the statements are prepared, as preparing resolves its name and
    // columns.
    if (code == SQLITE_OK) code = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db_, kSelect, -1, &select_, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    // The rollback journal with full syncs: a commit is on disk when it returns.
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        rememberFile();
        return true;
    }
    // A reason found by the checks is kept. Otherwise the message must be read now, because
    // disconnect() closes the handle it comes from.
    if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    disconnect();
    return false;
}

void SettingsStore::disconnect() {
    // Statements go before the connection: sqlite3_close refuses to close while any are
    // unfinalized. Null handles are no-ops, so a repeated call does nothing.
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
    select_ = nullptr;
    upsert_ = nullptr;
    db_ = nullptr;
}

bool SettingsStore::recover(const std::string& reason) {
    // The handles are released before the file is renamed. known_ is left alone, for the caller to
    // write back.
    disconnect();
    std::string aside = moveAside();
    if (aside.empty()) {
        giveUp("unreadable and cannot be moved aside", reason);
        return false;
    }
    log("SettingsStore: %s unreadable (%s), moved to %s", path_.c_str(), reason.c_str(), aside.c_str());
    int code = SQLITE_OK;
    std::string again;
    // Calls connect() rather than start(), so a second failure ends in giveUp() instead of another
    // recovery.
    if (connect(code, again)) return true;
    giveUp("cannot be created", again);
    return false;
}

std::string SettingsStore::moveAside() {
    std::string aside;
    // Takes the first free number, so earlier broken files are kept: with settings.db.broken-1
    // present, the next is settings.db.broken-2.
    for (int n = 1; aside.empty() || fileExists(aside); ++n) aside = path_ + ".broken-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    if (ec) return {};
    // A journal left beside the file belongs to it, not to the fresh store.
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        if (fileExists(path_ + suffix)) fs::rename(path_ + suffix, aside + suffix, ec);
    return aside;
}

void SettingsStore::giveUp(const char* what, const std::string& reason) {
    log("SettingsStore: %s %s (%s); settings will not be kept", path_.c_str(), what, reason.c_str());
    unusable_ = true;
}

bool SettingsStore::failed(const char* what, const std::string& key, int code) {
    // Copied first, because displacement() runs its own statement on db_ and would replace the
    // message.
    std::string reason = sqlite3_errmsg(db_);
    if (const char* change = displacement()) return reopen(change);
    log("SettingsStore: %s of %s in %s failed (%s)", what, key.c_str(), path_.c_str(), reason.c_str());
    // Other errors, such as a lock or a full disk, fail just this call and keep the connection.
    if (!isCorruption(code) || !recover(reason)) return false;
    if (!known_.empty())
        log("SettingsStore: %zu values of this run written back to %s", writeBack(), path_.c_str());
    return true;
}

void SettingsStore::rememberFile() {
    struct stat file {};
    if (::stat(path_.c_str(), &file) != 0) return;
    device_ = file.st_dev;
    inode_ = file.st_ino;
}

const char* SettingsStore::displacement() {
    struct stat file {};
    // A missing file counts as displaced, and so does another file at the same path, which differs
    // in device or inode.
    if (::stat(path_.c_str(), &file) != 0 || file.st_dev != device_ || file.st_ino != inode_)
        return "the file is not the one opened";
    sqlite3_stmt* table = nullptr;
    int code = sqlite3_prepare_v2(db_, kHasTable, -1, &table, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(table);
    sqlite3_finalize(table);
    // SQLITE_DONE means the query ran and found no table. An error here gives null, leaving
    // failed() to judge the original code.
    return code == SQLITE_DONE ? "its settings table is gone" : nullptr;
}

// The folder was there when the store was opened: a store made again goes where it was.
bool SettingsStore::reopen(const char* change) {
    disconnect();
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // start() may itself recover, when the file now at path_ is broken.
    if (!start()) return false;
    log("SettingsStore: %s changed under the game (%s); reopened, %zu values written back", path_.c_str(),
        change, writeBack());
    return true;
}

std::size_t SettingsStore::writeBack() {
    std::size_t kept = 0;
    for (const auto& [key, value] : known_) {
        int code = SQLITE_OK;
        // Uses runUpsert() rather than write(), which on failure could enter failed() and
        // writeBack() again and which changes known_ during this loop. A value that fails is
        // skipped and not counted.
        kept += runUpsert(key, value, code) ? 1 : 0;
    }
    return kept;
}

std::optional<StoredValue> SettingsStore::read(const std::string& key) {
    for (int attempt = 0; attempt < 2 && ensureOpen(); ++attempt) {
        sqlite3_reset(select_);
        bindKey(select_, key);
        int code = sqlite3_step(select_);
        std::optional<StoredValue> value;
        // Decoded before the reset below, which ends the row. That reset also ends the read, so
        // its shared lock does not linger and block writers.
        if (code == SQLITE_ROW) value = decodeRow(select_, key);
        sqlite3_reset(select_);
        if (code == SQLITE_ROW || code == SQLITE_DONE) {
            if (value) known_.insert_or_assign(key, *value);
            return value;
        }
        if (!failed("read", key, code)) break;
    }
    return std::nullopt;
}

std::optional<StoredValue> SettingsStore::decodeRow(sqlite3_stmt* row, const std::string& key) {
    std::string tag = columnText(row, 0);
    auto type = StoredValue::typeNamed(tag);
    // The storage class is asked for before the value is fetched, since sqlite3_column_type is
    // undefined after a conversion. A bad row stays in the table until a write of its key replaces
    // it.
    if (!type || !columnFits(*type, sqlite3_column_type(row, 1))) {
        log("SettingsStore: %s: key %s holds a bad value (type '%s'), read as absent", path_.c_str(),
            key.c_str(), tag.c_str());
        return std::nullopt;
    }
    return StoredValue::fromRow(*type, sqlite3_column_int64(row, 1), sqlite3_column_double(row, 1),
                                columnText(row, 1));
}

bool SettingsStore::write(const std::string& key, const StoredValue& value) {
    if (!ensureOpen()) {
        log("SettingsStore: no store, write of %s dropped", key.c_str());
        return false;
    }
    // A store found broken or changed is replaced by a fresh one, and the write goes there.
    for (int attempt = 0; attempt < 2 && db_; ++attempt) {
        int code = SQLITE_OK;
        if (runUpsert(key, value, code)) {
            // Remembered only once committed, so a later write-back does not bring in a value
            // whose write was reported as failed.
            known_.insert_or_assign(key, value);
            return true;
        }
        if (!failed("write", key, code)) break;
    }
    return false;
}

bool SettingsStore::runUpsert(const std::string& key, const StoredValue& value, int& code) {
    // A statement must be reset before it can be bound again. With no explicit transaction open,
    // SQLite commits the insert within the step, so SQLITE_DONE means committed.
    sqlite3_reset(upsert_);
    bindKey(upsert_, key);
    sqlite3_bind_text(upsert_, 2, StoredValue::typeName(value.type()), -1, SQLITE_STATIC);
    bindValue(upsert_, 3, value);
    code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    return code == SQLITE_DONE;
}

bool SettingsStore::getBool(const std::string& key, bool def) {
    return converted(read(key), &StoredValue::asBool, def);
}

int SettingsStore::getInt(const std::string& key, int def) {
    return converted(read(key), &StoredValue::asInt, def);
}

float SettingsStore::getFloat(const std::string& key, float def) {
    return converted(read(key), &StoredValue::asFloat, def);
}

std::string SettingsStore::getString(const std::string& key, const std::string& def) {
    // Needs no converted(), because asString() gives text for every type.
    auto value = read(key);
    return value ? value->asString() : def;
}

std::vector<SettingsStore::Entry> SettingsStore::entries() {
    std::vector<Entry> out;
    for (int attempt = 0; attempt < 2 && ensureOpen(); ++attempt) {
        // A retry lists from the start, so rows gathered before the failure must go or they would
        // appear twice.
        out.clear();
        sqlite3_stmt* all = nullptr;
        int code = sqlite3_prepare_v2(db_, kSelectAll, -1, &all, nullptr);
        // The body sets code back to SQLITE_OK after each row, so the loop ends with SQLITE_DONE
        // or with the error that stopped it. Rows that do not decode are left out.
        while (code == SQLITE_OK && (code = sqlite3_step(all)) == SQLITE_ROW) {
            std::string key = columnText(all, 2);
            if (auto value = decodeRow(all, key)) out.push_back({key, value->type(), value->asString()});
            code = SQLITE_OK;
        }
        sqlite3_finalize(all);
        if (code == SQLITE_DONE || !failed("listing", "all keys", code)) break;
    }
    return out;
}

}  // namespace engine
