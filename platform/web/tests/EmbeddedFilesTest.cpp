#include "platform/web/EmbeddedFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::string ReadSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The table here is the one the build script wrote from the fixture files (see CMakeLists.txt):
// every byte value, a length that is no multiple of a line, an empty file and a text file come back
// exactly as they are on disk, under the names they were given.
TEST(EmbeddedFilesTest, GeneratedTableHoldsTheFilesByteForByte) {
    const platform::web::EmbeddedFiles files(platform::web::kEmbeddedFiles, platform::web::kEmbeddedFileCount);
    const struct {
        const char* name;
        const char* source;
    } cases[] = {
        {"bytes/all.bin", RINGPOUR_EMBED_FIXTURES "/all-bytes.bin"},
        {"empty.txt", RINGPOUR_EMBED_FIXTURES "/empty.txt"},
        {"levels/PosConfig.json", RINGPOUR_EMBED_LAYOUT},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> bytes = files.Read(c.name);
        ASSERT_TRUE(bytes.has_value()) << c.name;
        EXPECT_EQ(*bytes, ReadSource(c.source)) << c.name;
    }
    EXPECT_EQ(platform::web::kEmbeddedFileCount, std::size(cases));
}

TEST(EmbeddedFilesTest, OnlyTheNamedPathsExist) {
    const platform::web::EmbeddedFiles files(platform::web::kEmbeddedFiles, platform::web::kEmbeddedFileCount);
    for (const char* path : {"all-bytes.bin", "bytes/all.bin/", "/empty.txt", "levels/../empty.txt", ""})
        EXPECT_FALSE(files.Read(path).has_value()) << path;
}

}  // namespace
