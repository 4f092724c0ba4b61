#include "platform/store/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <mutex>

namespace platform {

namespace {

// The holds of this process, by folder: a second store of the same process shares the first's.
// The registry is never destroyed, so that a store still open while the process's statics are torn
// down (one held by another static) finds it when it closes.
struct HoldRegistry {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<FolderLock>> holds;
};
HoldRegistry& Registry() {
    static HoldRegistry* const registry = new HoldRegistry;  // lives until the process ends, on purpose
    return *registry;
}
std::mutex& HoldsMutex() { return Registry().mutex; }
std::map<std::string, std::weak_ptr<FolderLock>>& Holds() { return Registry().holds; }

std::string KeyOf(const std::string& folder) {
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(folder.empty() ? "." : folder, ec);
    return ec ? folder : canonical.string();
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, Outcome& outcome) {
    const std::string key = KeyOf(folder);
    const std::lock_guard lock(HoldsMutex());
    if (std::shared_ptr<FolderLock> held = Holds()[key].lock()) {
        outcome = Outcome::Held;
        return held;
    }
    // flock on the folder itself: no file is added to it, and the kernel lets go of the hold when
    // the process ends, however it ends.
    const int fd = ::open(key.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        outcome = Outcome::Unsupported;
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        outcome = errno == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unsupported;
        ::close(fd);
        return nullptr;
    }
    std::shared_ptr<FolderLock> held(new FolderLock(key, fd));
    Holds()[key] = held;
    outcome = Outcome::Held;
    return held;
}

FolderLock::~FolderLock() {
    const std::lock_guard lock(HoldsMutex());
    const auto it = Holds().find(key_);
    if (it != Holds().end() && it->second.expired()) Holds().erase(it);
    ::close(fd_);  // closing the only descriptor of the hold lets go of it
}

}  // namespace platform
