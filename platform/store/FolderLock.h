#pragma once
#include <memory>
#include <string>

namespace platform {

// A data folder held for one process: taken when the store opens, kept while any store of this
// process uses the folder, released when the last one closes (or the process ends, even killed).
// A second process that wants the folder finds it held and plays on read-only, so two games never
// overwrite each other's progress. Stores of one process share the hold.
class FolderLock {
public:
    enum class Outcome { Held, HeldByAnother, Unsupported };

    // Holds `folder`. `outcome` says whether it is now held by this process, held by another
    // process (null returned), or cannot be held on this file system (null returned; the store then
    // goes on without the hold, as before).
    static std::shared_ptr<FolderLock> Acquire(const std::string& folder, Outcome& outcome);

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    FolderLock(std::string key, int fd) : key_(std::move(key)), fd_(fd) {}
    std::string key_;
    int fd_;
};

}  // namespace platform
