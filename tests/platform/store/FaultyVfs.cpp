/*
 * Wraps SQLite's default VFS and passes its calls on, except where a shared set of faults asks for
 * an error or a read-only open. A guard registers the wrapper on first use and sets the faults,
 * and its destructor clears them. Open places the system's file object behind the wrapper's own,
 * and the file methods reach it through Real. Faults on opening affect files opened while they are
 * set, whereas write and shared-memory faults are read at each call and so also reach connections
 * already open.
 */
#include "tests/platform/store/FaultyVfs.h"

#include <cstring>

namespace testutil {
namespace {

FaultyVfs::Faults faults;
// Null until Register has run, which also makes it the mark that registration is done.
sqlite3_vfs* base = nullptr;

struct File {
    sqlite3_file handle;  // first, so SQLite's pointer is ours
    sqlite3_file* real;   // the system VFS's file, in the bytes after this struct
};

// The cast is valid because the handle is the first member, so both pointers hold the same
// address.
sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// The real file has no method table if its own open did not succeed, and then there is nothing to
// close.
int Close(sqlite3_file* f) { return Real(f)->pMethods ? Real(f)->pMethods->xClose(Real(f)) : SQLITE_OK; }
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return Real(f)->pMethods->xRead(Real(f), b, n, o); }
// A set error code is returned as it is and nothing is written. It applies to every file opened
// through this VFS, side files included.
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return faults.writeError ? faults.writeError : Real(f)->pMethods->xWrite(Real(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) { return Real(f)->pMethods->xTruncate(Real(f), s); }
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return Real(f)->pMethods->xFileSize(Real(f), s); }
int Lock(sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); }
int Unlock(sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); }
int FileControl(sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int Device(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// SQLite maps the index of a write-ahead log through this call, so an error here hits databases in
// WAL mode.
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
    return faults.shmError ? faults.shmError : Real(f)->pMethods->xShmMap(Real(f), page, size, extend, p);
}
int ShmLock(sqlite3_file* f, int o, int n, int flags) { return Real(f)->pMethods->xShmLock(Real(f), o, n, flags); }
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int del) { return Real(f)->pMethods->xShmUnmap(Real(f), del); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return Real(f)->pMethods->xFetch(Real(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return Real(f)->pMethods->xUnfetch(Real(f), o, p); }

// Filled by position, so the order must follow SQLite's struct. Version 3 tells SQLite that the
// shared-memory and fetch entries are present.
const sqlite3_io_methods kMethods = {3,        Close,    Read,      Write,  Truncate,    Sync,       FileSize,
                                     Lock,     Unlock,   CheckReserved, FileControl, SectorSize, Device,
                                     ShmMap,   ShmLock,  ShmBarrier,    ShmUnmap,    Fetch,      Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // Cleared before any return: SQLite calls xClose when this is set, even after a failed open.
    file->handle.pMethods = nullptr;
    // The first byte after this struct; Register asks for the extra room through szOsFile.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const bool sideFile = (flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL)) != 0;
    if (sideFile && faults.readOnlyFolder) return SQLITE_CANTOPEN;
    // Acts like a file without write permission: the open succeeds, but read-only. The create flag
    // has to go too, as SQLite allows it only together with read-write.
    if ((flags & SQLITE_OPEN_MAIN_DB) && faults.readOnlyFile && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    if (rc == SQLITE_OK) file->handle.pMethods = &kMethods;
    return rc;
}

// This and the following functions pass base on instead of the pointer they receive, because the
// system's functions expect their own VFS object.
int Delete(sqlite3_vfs*, const char* n, int sync) { return base->xDelete(base, n, sync); }
int Access(sqlite3_vfs*, const char* n, int flags, int* out) { return base->xAccess(base, n, flags, out); }
int FullPath(sqlite3_vfs*, const char* n, int size, char* out) { return base->xFullPathname(base, n, size, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return base->xRandomness(base, n, out); }
int Sleep(sqlite3_vfs*, int us) { return base->xSleep(base, us); }
int CurrentTime(sqlite3_vfs*, double* t) { return base->xCurrentTime(base, t); }
int LastError(sqlite3_vfs*, int n, char* out) { return base->xGetLastError(base, n, out); }
int CurrentTime64(sqlite3_vfs*, sqlite3_int64* t) { return base->xCurrentTimeInt64(base, t); }

// SQLite keeps the pointer after registration, so the object must live as long as the program uses
// SQLite.
sqlite3_vfs vfs;

void Register() {
    // A second run would wipe a struct already linked into SQLite's list.
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    // Members not set below stay null, among them those for loading extensions. Version 2 covers
    // the 64-bit time function.
    vfs = sqlite3_vfs{};
    vfs.iVersion = 2;
    // SQLite allocates this many bytes per file: our struct, then the system's.
    vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    vfs.mxPathname = base->mxPathname;
    vfs.zName = FaultyVfs::kName;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPath;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = LastError;
    vfs.xCurrentTimeInt64 = CurrentTime64;
    // The 0 leaves the system's VFS as the default, so a connection has to ask for this one by
    // name.
    sqlite3_vfs_register(&vfs, 0);
}

}  // namespace

FaultyVfs::Guard::Guard(const Faults& wanted) {
    Register();
    faults = wanted;
}

// Resets to no faults, not to the earlier ones, so ending an inner guard would also clear those of
// an outer one.
FaultyVfs::Guard::~Guard() { faults = Faults{}; }

}  // namespace testutil
