#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "platform/store/FolderLock.h"

struct sqlite3;

namespace engine {
class Log;
}

namespace platform {

// The key-value store backed by one SQLite file. Each write is its own committed transaction.
class SqliteStore : public engine::KeyValueStore {
public:
    // Opens (or creates) the store file at `path`, creating its folder if needed. A file that is
    // damaged (SQLite finds it corrupt, or it fails the integrity check) or is no store at all is
    // renamed aside to "<path>.corrupt-<n>" (never deleted) and a fresh store is started; one error
    // line is written to `log` naming both files. Any other failure (a full disk, an I/O error, a
    // read-only file or folder, another process's lock) opens the file read-only, with one line
    // saying what is wrong and that progress is not being saved; every write is then refused and the
    // file is never moved, cleared or overwritten. The data folder is held for this process while
    // the store is open: a store opened by a second process finds it held and opens read-only, with
    // that one line. Returns null when nothing can be opened at all
    // (error logged). `vfs` names a SQLite VFS to open through (tests inject faults with one).
    //
    // A store file (or its folder) removed while the store is open is noticed at the next write, or
    // at the next Commit (the game quits or goes to the background) when no write comes, and made
    // again at the same place with everything the store holds, with one line.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, engine::Log& log, const char* vfs = nullptr);
    bool readOnly() const { return readOnly_; }

    // Moves an existing store file aside to "<path>.old-<n>" so the next Open starts fresh.
    // Returns the new name, or "" when there was no file. Used by the game's --reset.
    // `tag` names the kind of move: the new name is "<path>.<tag>-<n>", n the first free number from
    // 1 ("old" when `tag` is empty; Open uses "corrupt"). SQLite's side files (-wal, -shm, -journal)
    // move with the store so the moved copy keeps every committed write. The store must not be open.
    // Also "" when the rename fails.
    static std::string MoveAside(const std::string& path, const std::string& tag);

    ~SqliteStore() override;

    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    std::map<std::string, engine::StoreValue> All() const override;
    // Every write is committed as it is made; this only makes a removed store file again.
    void Commit() override;

protected:
    void Put(const std::string& key, const engine::StoreValue& value) override;
    void DeleteAll() override;
    // A transaction opens SQLite's at its first write, so a scope that writes nothing costs nothing.
    void CloseTransaction() override;

private:
    struct Statements;  // the prepared statements, made once at open; defined in the .cpp

    explicit SqliteStore(sqlite3* db);
    // Opens `path` as a healthy store. On failure returns null and sets SQLite's result code and a
    // reason for the log.
    static std::unique_ptr<SqliteStore> TryOpen(const std::string& path, bool readOnly, const char* vfs, int& code,
                                                std::string& reason);
    static std::unique_ptr<SqliteStore> OpenReadOnly(const std::string& path, const std::string& reason,
                                                     const char* vfs, engine::Log& log);
    // Moves an unusable file at `path` aside and opens a fresh store there, logging one error line.
    static std::unique_ptr<SqliteStore> ReplaceUnusable(const std::string& path, const std::string& reason,
                                                        const char* vfs, engine::Log& log);
    std::optional<engine::StoreValue> Find(const std::string& key) const;
    void LogFailure(const std::string& what) const;
    void WriteFailed(const std::string& what);
    // Opens SQLite's transaction before the first write of a scope; throws WriteError when it cannot.
    void JoinTransaction();
    // Refuses writes to a read-only store and makes a vanished file again; throws WriteError.
    void BeforeWrite();
    void Recreate();

    sqlite3* db_;  // owned; closed in the destructor
    std::unique_ptr<Statements> statements_;
    engine::Log* log_ = nullptr;
    bool transactionOpen_ = false;
    bool readOnly_ = false;
    bool writesFailing_ = false;
    std::string path_;
    std::string vfs_;
    std::shared_ptr<FolderLock> folderLock_;  // the data folder held for this process
};

}  // namespace platform
