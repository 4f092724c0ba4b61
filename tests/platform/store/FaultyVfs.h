#pragma once
#include <sqlite3.h>

namespace testutil {

// A SQLite VFS over the system's own that makes chosen operations fail the way a sick machine
// does, so the store's handling of them can be tested without a full disk or a read-only folder
// (which root, running the tests, would not feel). Registered once under kName; the faults are
// global and reset by each test's Faults guard.
struct FaultyVfs {
    static constexpr const char* kName = "faulty";

    struct Faults {
        int writeError = 0;      // xWrite answers this (SQLITE_FULL, SQLITE_IOERR_WRITE); 0: none
        int shmError = 0;        // xShmMap answers this (a shared-memory file that cannot grow)
        bool readOnlyFile = false;    // the store file opens only for reading
        bool readOnlyFolder = false;  // no side file (-wal, -shm, -journal) can be made
    };

    // Registers the VFS (once) and sets the faults for as long as the guard lives.
    class Guard {
    public:
        explicit Guard(const Faults& faults);
        ~Guard();
    };
};

}  // namespace testutil
