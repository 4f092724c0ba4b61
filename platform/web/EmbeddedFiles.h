#pragma once
#include <cstddef>
#include <optional>
#include <string>

#include "engine/files/FileProvider.h"

namespace platform::web {

// One shipped file compiled into the page: the path the game asks for and its bytes.
struct EmbeddedFile {
    const char* path;
    const unsigned char* bytes;
    size_t size;
};

// The table the browser build generates from its shipped files (web/cmake/EmbedFiles.cmake).
extern const EmbeddedFile kEmbeddedFiles[];
extern const size_t kEmbeddedFileCount;

// The shipped files of a page that carries them inside its wasm, so the page needs no file system
// (whose set-up costs the start several milliseconds). Only the paths in the table exist.
class EmbeddedFiles : public engine::FileProvider {
public:
    EmbeddedFiles(const EmbeddedFile* files, size_t count) : files_(files), count_(count) {}
    std::optional<std::string> Read(const std::string& path) const override;
    std::string Describe(const std::string& path) const override { return path + " (built into the page)"; }

private:
    const EmbeddedFile* files_;
    size_t count_;
};

}  // namespace platform::web
