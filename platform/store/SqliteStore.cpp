#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <utility>

#include "engine/core/Log.h"

namespace platform {
using engine::Log;
using engine::StoreValue;
namespace fs = std::filesystem;

namespace {

// Codes of the kv table's `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeFloat = 2;
constexpr int kTypeText = 3;

// How long a call waits for another connection's lock before giving up.
constexpr int kBusyTimeoutMs = 2000;

// Files SQLite keeps next to a database; they belong to it and move with it.
constexpr const char* kSideFileSuffixes[] = {"-wal", "-shm", "-journal"};

struct Status {
    int code = SQLITE_OK;
    std::string reason;
    bool ok() const { return code == SQLITE_OK; }
};

struct ConnectionCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using ConnectionPtr = std::unique_ptr<sqlite3, ConnectionCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Returns a shared statement to its ready state when a call is done with it, so the next call binds
// afresh and a finished read does not keep holding a read snapshot of the file.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* statement_;
};

Status LastError(sqlite3* db) { return {sqlite3_extended_errcode(db), sqlite3_errmsg(db)}; }

Status Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? Status{} : LastError(db);
}

Status PrepareStatement(sqlite3* db, const char* sql, StatementPtr& out) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    out.reset(statement);
    return rc == SQLITE_OK ? Status{} : LastError(db);
}

ConnectionPtr Connect(const std::string& path, bool readOnly, const char* vfs, Status& status) {
    sqlite3* raw = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, vfs);
    ConnectionPtr db(raw);
    if (rc != SQLITE_OK) {
        status = db ? LastError(db.get()) : Status{rc, sqlite3_errstr(rc)};
        return nullptr;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Until the file is known to be a healthy store, closing this connection must not checkpoint
    // the write-ahead log into it: a file found unusable (a -wal that belongs to another database
    // beside it, say) is moved aside exactly as it was found, log and all.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return db;
}

// SQLite's full check; a healthy file answers one row, "ok". A file that is not a database at all
// fails already when the check is prepared.
Status CheckIntegrity(sqlite3* db) {
    StatementPtr check;
    if (Status status = PrepareStatement(db, "PRAGMA integrity_check", check); !status.ok()) return status;
    if (sqlite3_step(check.get()) != SQLITE_ROW) return LastError(db);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    const std::string first = text ? text : "";
    if (first == "ok") return {};
    return {SQLITE_CORRUPT, "integrity check: " + first};
}

// A file that already has a kv table must have the store's columns. Read-only, like the integrity
// check, so a file found unusable is moved aside exactly as it was found.
Status CheckSchema(sqlite3* db) {
    StatementPtr exists;
    Status status = PrepareStatement(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", exists);
    if (!status.ok()) return status;
    const int rc = sqlite3_step(exists.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return LastError(db);
    StatementPtr probe;
    status = PrepareStatement(db, "SELECT key, type, value FROM kv LIMIT 0", probe);
    // A kv table with other columns: some other program's database, no store of ours.
    if (!status.ok() && (status.code & 0xff) == SQLITE_ERROR) status.code = SQLITE_NOTADB;
    return status;
}

// WAL with synchronous=NORMAL: a commit is in the write-ahead log (handed to the operating system)
// before the call returns, so it survives a killed process; a process killed in the middle of a
// commit leaves the file consistent, the half-written commit ignored at the next open. Only a power
// cut or an OS crash can take the last commits, and it never corrupts the file. FULL would fsync
// every write, which costs milliseconds each on a phone's flash for a guarantee the game does not
// need.
Status Configure(sqlite3* db) {
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL",
                            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER, value)"}) {
        if (Status status = Exec(db, sql); !status.ok()) return status;
    }
    return {};
}

// Only these say that the file itself is damaged or is not a store: such a file is moved aside.
// Everything else (a full disk, an I/O error, a read-only file or folder, another process's lock)
// says nothing about the contents, and the file stays exactly where and as it is.
bool IsCorrupt(int code) {
    switch (code & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return true;
        default:
            return false;
    }
}

// `path` as a SQLite file URI for reading only (the characters a URI gives a meaning escaped).
std::string ReadOnlyUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else if (c == '%') uri += "%25";
        else uri += c;
    }
    return uri + "?mode=ro";
}

bool Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool NameIsFree(const std::string& name) {
    if (Exists(name)) return false;
    for (const char* suffix : kSideFileSuffixes) {
        if (Exists(name + suffix)) return false;
    }
    return true;
}

std::string FirstFreeName(const std::string& prefix) {
    for (int n = 1;; ++n) {
        std::string name = prefix + std::to_string(n);
        if (NameIsFree(name)) return name;
    }
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

void BindValue(sqlite3_stmt* statement, int typeIndex, int valueIndex, const StoreValue& value) {
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, typeIndex, kTypeInt);
        sqlite3_bind_int(statement, valueIndex, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_int(statement, typeIndex, kTypeFloat);
        sqlite3_bind_double(statement, valueIndex, *real);
    } else {
        sqlite3_bind_int(statement, typeIndex, kTypeText);
        BindText(statement, valueIndex, std::get<std::string>(value));
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// The value of the current row; nullopt for a row of a type this store never writes.
std::optional<StoreValue> ColumnValue(sqlite3_stmt* statement, int typeColumn, int valueColumn) {
    switch (sqlite3_column_int(statement, typeColumn)) {
        case kTypeInt: {
            // An integer row whose value is no integer (NULL, a blob, text, a fraction: written by
            // something else) is unreadable rather than 0, so the game can tell it from a real 0.
            const int storage = sqlite3_column_type(statement, valueColumn);
            if (storage == SQLITE_FLOAT) {
                const double real = sqlite3_column_double(statement, valueColumn);
                if (!std::isfinite(real) || real != std::floor(real)) return std::nullopt;
            } else if (storage != SQLITE_INTEGER) {
                return std::nullopt;
            }
            // A value wider than 32 bits (written by something else) reads as the nearest int
            // rather than its low bits: Gold 2^40 - 1 must not come back as -1.
            const sqlite3_int64 wide = sqlite3_column_int64(statement, valueColumn);
            return StoreValue(static_cast<int>(std::clamp<sqlite3_int64>(wide, INT32_MIN, INT32_MAX)));
        }
        case kTypeFloat:
            return StoreValue(static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        case kTypeText:
            return StoreValue(ColumnText(statement, valueColumn));
        default:
            return std::nullopt;
    }
}

const StoreValue* Pointer(const std::optional<StoreValue>& value) { return value ? &*value : nullptr; }

}  // namespace

struct SqliteStore::Statements {
    StatementPtr find;
    StatementPtr has;
    StatementPtr put;
    StatementPtr clear;
    StatementPtr all;

    // Fails when the file holds a kv table that is not this store's.
    Status Prepare(sqlite3* db) {
        const std::pair<StatementPtr*, const char*> statements[] = {
            {&find, "SELECT type, value FROM kv WHERE key = ?1"},
            {&has, "SELECT 1 FROM kv WHERE key = ?1"},
            {&put, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)"},
            {&clear, "DELETE FROM kv"},
            {&all, "SELECT key, type, value FROM kv ORDER BY key"},
        };
        for (const auto& [slot, sql] : statements) {
            if (Status status = PrepareStatement(db, sql, *slot); !status.ok()) return status;
        }
        return {};
    }
};

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

SqliteStore::~SqliteStore() {
    statements_.reset();  // SQLite closes a connection only once its statements are finalized
    if (db_) sqlite3_close(db_);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Log& log, const char* vfs) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        log.Error("store: cannot create folder " + folder.string() + ": " + ec.message() +
                  "; progress is not being saved");
        return nullptr;
    }
    FolderLock::Outcome hold = FolderLock::Outcome::Unsupported;
    std::shared_ptr<FolderLock> folderLock = FolderLock::Acquire(folder.string(), hold);
    int code = SQLITE_OK;
    std::string reason;
    std::unique_ptr<SqliteStore> store;
    if (hold == FolderLock::Outcome::HeldByAnother) {
        store = OpenReadOnly(path, "another Ringpour process is using the data folder " +
                                       (folder.empty() ? std::string(".") : folder.string()), vfs, log);
    } else {
        store = TryOpen(path, false, vfs, code, reason);
        if (!store && IsCorrupt(code) && Exists(path)) {
            store = ReplaceUnusable(path, reason, vfs, log);
        } else if (!store) {
            store = OpenReadOnly(path, reason, vfs, log);
        }
    }
    if (store) {
        if (!store->readOnly_) store->folderLock_ = std::move(folderLock);
        store->log_ = &log;
        store->path_ = path;
        store->vfs_ = vfs ? vfs : "";
    }
    return store;
}

// The store cannot be written (a full disk, an I/O error, a read-only file or folder, a lock):
// what it holds is read, and nothing is written, moved or cleared.
std::unique_ptr<SqliteStore> SqliteStore::OpenReadOnly(const std::string& path, const std::string& reason,
                                                       const char* vfs, Log& log) {
    int code = SQLITE_OK;
    std::string readReason;
    std::unique_ptr<SqliteStore> store = Exists(path) ? TryOpen(ReadOnlyUri(path), true, vfs, code, readReason) : nullptr;
    // Reading a WAL store needs its shared-memory file; when not even that can be made (a full disk,
    // a read-only folder), the main file is read as it stands.
    if (!store && Exists(path)) store = TryOpen(ReadOnlyUri(path) + "&immutable=1", true, vfs, code, readReason);
    if (!store) {
        log.Error("store: cannot open " + path + " (" + reason + "); progress is not being saved");
        return nullptr;
    }
    store->readOnly_ = true;
    log.Error("store: cannot write " + path + " (" + reason + "); playing on with what it holds, progress is not being saved");
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::ReplaceUnusable(const std::string& path, const std::string& reason,
                                                          const char* vfs, Log& log) {
    // The connection that judged the file closed without a checkpoint, so its log is as found; it
    // may have left an empty log and a shared-memory index of its own, which hold nothing and do not
    // go aside with the file.
    std::error_code ec;
    if (Exists(path + "-wal") && fs::file_size(path + "-wal", ec) == 0 && !ec) fs::remove(path + "-wal", ec);
    fs::remove(path + "-shm", ec);
    const std::string aside = MoveAside(path, "corrupt");
    if (aside.empty()) {
        log.Error("store: " + path + " is unusable (" + reason + ") and could not be moved aside");
        return nullptr;
    }
    int code = SQLITE_OK;
    std::string freshReason;
    std::unique_ptr<SqliteStore> store = TryOpen(path, false, vfs, code, freshReason);
    if (!store) {
        log.Error("store: " + path + " was unusable (" + reason + "); moved it to " + aside +
                  " but a fresh store cannot be created: " + freshReason);
        return nullptr;
    }
    log.Error("store: " + path + " was unusable (" + reason + "); moved it to " + aside +
              " and started a fresh store");
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const std::string& path, bool readOnly, const char* vfs, int& code,
                                                  std::string& reason) {
    Status status;
    ConnectionPtr db = Connect(path, readOnly, vfs, status);
    if (status.ok()) status = CheckIntegrity(db.get());
    if (status.ok()) status = CheckSchema(db.get());
    if (status.ok() && !readOnly) status = Configure(db.get());
    // Writing must work too: another process's lock or a full disk shows here, not at the first win.
    if (status.ok() && !readOnly && sqlite3_db_readonly(db.get(), "main") == 1)
        status = {SQLITE_READONLY, "the store file can only be read"};
    if (status.ok() && !readOnly) status = Exec(db.get(), "BEGIN IMMEDIATE");
    if (status.ok() && !readOnly) status = Exec(db.get(), "ROLLBACK");
    auto statements = std::make_unique<Statements>();
    if (status.ok()) status = statements->Prepare(db.get());
    if (!status.ok()) {
        code = status.code;
        reason = status.reason;
        return nullptr;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);  // healthy: checkpoint as usual
    std::unique_ptr<SqliteStore> store(new SqliteStore(db.get()));
    db.release();  // the store owns the connection now
    store->statements_ = std::move(statements);
    return store;
}

std::string SqliteStore::MoveAside(const std::string& path, const std::string& tag) {
    if (!Exists(path)) return "";
    const std::string target = FirstFreeName(path + "." + (tag.empty() ? "old" : tag) + "-");
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return "";
    // Best effort: the store itself has moved; a side file left behind only loses the moved copy's
    // latest commits, a fresh store at `path` discards it.
    for (const char* suffix : kSideFileSuffixes) {
        if (Exists(path + suffix)) fs::rename(path + suffix, target + suffix, ec);
    }
    return target;
}

int SqliteStore::GetInt(const std::string& key) const { return ValueOrMissing<int>(Pointer(Find(key))); }

float SqliteStore::GetFloat(const std::string& key) const { return ValueOrMissing<float>(Pointer(Find(key))); }

std::string SqliteStore::GetString(const std::string& key) const {
    return ValueOrMissing<std::string>(Pointer(Find(key)));
}

bool SqliteStore::HasKey(const std::string& key) const {
    sqlite3_stmt* has = statements_->has.get();
    const StatementReset reset(has);
    BindText(has, 1, key);
    const int rc = sqlite3_step(has);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("looking up '" + key + "'");
    return rc == SQLITE_ROW;
}

std::map<std::string, StoreValue> SqliteStore::All() const {
    std::map<std::string, StoreValue> values;
    sqlite3_stmt* all = statements_->all.get();
    const StatementReset reset(all);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        if (auto value = ColumnValue(all, 1, 2)) values.emplace(ColumnText(all, 0), std::move(*value));
    }
    if (rc != SQLITE_DONE) LogFailure("listing the keys");
    return values;
}

void SqliteStore::BeforeWrite() {
    // Said once when the store was opened; every write since is refused without another line.
    if (readOnly_) throw WriteError("the store is read-only");
    if (!transactionOpen_ && !path_.empty() && !Exists(path_)) Recreate();
    JoinTransaction();
}

// The file (or its whole folder) was removed while the game ran. This connection still reads the
// removed file, so its whole content is copied into a new file at the same place, in one commit.
void SqliteStore::Recreate() {
    const std::map<std::string, StoreValue> values = All();
    std::error_code ec;
    const fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    int code = SQLITE_OK;
    std::string reason;
    std::unique_ptr<SqliteStore> fresh = ec ? nullptr : TryOpen(path_, false, vfs_.empty() ? nullptr : vfs_.c_str(), code, reason);
    if (!fresh) {
        if (log_) log_->Error("store: " + path_ + " disappeared and cannot be made again (" +
                              (ec ? ec.message() : reason) + "); progress is not being saved");
        readOnly_ = true;
        throw WriteError("the store file disappeared");
    }
    Exec(fresh->db_, "BEGIN IMMEDIATE");
    for (const auto& [key, value] : values) fresh->Put(key, value);
    Exec(fresh->db_, "COMMIT");
    statements_.reset();
    sqlite3_close(db_);
    db_ = fresh->db_;
    statements_ = std::move(fresh->statements_);
    fresh->db_ = nullptr;
    if (log_) log_->Error("store: " + path_ + " disappeared while the game ran; made it again with the current progress");
}

// The game quits or goes to the background. A store file removed while it ran, with no write
// since, would take the whole progress with it: it is made again now, with one line.
void SqliteStore::Commit() {
    if (readOnly_ || InTransaction() || path_.empty() || Exists(path_)) return;
    try {
        Recreate();
    } catch (const WriteError&) {
        // Recreate said why it could not.
    }
}

void SqliteStore::JoinTransaction() {
    if (!InTransaction() || transactionOpen_) return;
    if (const Status status = Exec(db_, "BEGIN IMMEDIATE"); !status.ok()) {
        WriteFailed("starting a transaction");
        throw WriteError(status.reason);
    }
    transactionOpen_ = true;
}

void SqliteStore::CloseTransaction() {
    if (!transactionOpen_) return;
    transactionOpen_ = false;
    if (Exec(db_, "COMMIT").ok()) {
        writesFailing_ = false;
        return;
    }
    WriteFailed("committing the writes that belong together");
    Exec(db_, "ROLLBACK");
}

void SqliteStore::Put(const std::string& key, const StoreValue& value) {
    BeforeWrite();
    sqlite3_stmt* put = statements_->put.get();
    const StatementReset reset(put);
    BindText(put, 1, key);
    BindValue(put, 2, 3, value);
    if (sqlite3_step(put) != SQLITE_DONE) {
        WriteFailed("writing '" + key + "'");
        throw WriteError(sqlite3_errmsg(db_));
    }
    if (!InTransaction()) writesFailing_ = false;
}

void SqliteStore::DeleteAll() {
    BeforeWrite();
    sqlite3_stmt* clear = statements_->clear.get();
    const StatementReset reset(clear);
    if (sqlite3_step(clear) != SQLITE_DONE) {
        WriteFailed("clearing the keys");
        throw WriteError(sqlite3_errmsg(db_));
    }
}

std::optional<StoreValue> SqliteStore::Find(const std::string& key) const {
    sqlite3_stmt* find = statements_->find.get();
    const StatementReset reset(find);
    BindText(find, 1, key);
    const int rc = sqlite3_step(find);
    if (rc == SQLITE_ROW) return ColumnValue(find, 0, 1);
    if (rc != SQLITE_DONE) LogFailure("reading '" + key + "'");
    return std::nullopt;
}

// A write that fails (the disk filled up, an I/O error) is said once, until a write works again:
// a full disk must not fill the log too.
void SqliteStore::WriteFailed(const std::string& what) {
    if (!writesFailing_ && log_)
        log_->Error("store: " + what + " failed: " + sqlite3_errmsg(db_) + "; progress is not being saved");
    writesFailing_ = true;
}

void SqliteStore::LogFailure(const std::string& what) const {
    if (log_) log_->Error("store: " + what + " failed: " + sqlite3_errmsg(db_));
}

}  // namespace platform
