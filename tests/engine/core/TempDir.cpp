/*
 * Makes a unique folder by trying numbered names until one can be created, and deletes it with its
 * contents on destruction. The process id separates parallel runs, and a shared atomic counter
 * separates instances and threads within a run.
 */
#include "tests/engine/core/TempDir.h"

#include <unistd.h>

#include <atomic>
#include <stdexcept>
#include <system_error>

namespace engine::testutil {

namespace fs = std::filesystem;

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const fs::path base = fs::temp_directory_path();
    const std::string stem = "ringpour-test-" + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        fs::path candidate = base / (stem + std::to_string(counter++));
        // False means that the name already exists, perhaps left by an earlier process with the
        // same id, so the next number is tried. Other failures throw.
        if (fs::create_directory(candidate)) {
            path_ = std::move(candidate);
            return;
        }
    }
    throw std::runtime_error("cannot create a temp folder under " + base.string());
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

std::string TempDir::File(std::string_view name) const { return (path_ / name).string(); }

}  // namespace engine::testutil
