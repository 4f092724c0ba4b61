#include "platform/web/StorageEntries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Entries = std::map<std::string, std::string>;

// The lengths count bytes, so keys and values may hold the separator, digits, multi-byte UTF-8 and
// NUL; a text that stops inside an entry or breaks the form keeps only the whole entries before it.
TEST(StorageEntries, EntriesAreReadByTheirByteLengths) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string text;
        bool whole;
        Entries entries;
    };
    const std::vector<Case> cases = {
        {"nothing stored", "", true, {}},
        {"one entry", "13:ringpour:Gold4:i:77", true, {{"ringpour:Gold", "i:77"}}},
        {"separators, digits and an empty value", "5:a:1:20:", true, {{"a:1:2", ""}}},
        {"UTF-8 counted in bytes", "3:\xc3\xa4x6:s:\xe2\x82\xac!", true, {{"\xc3\xa4x", "s:\xe2\x82\xac!"}}},
        {"a NUL inside a value", "1:k3:a\0b"s, true, {{"k", "a\0b"s}}},
        {"two entries", "1:a1:x1:b2:yz", true, {{"a", "x"}, {"b", "yz"}}},
        {"a length past the end", "1:a1:x1:b9:yz", false, {{"a", "x"}}},
        {"a key without its value", "1:a1:x1:b", false, {{"a", "x"}}},
        {"no length", ":a1:x", false, {}},
        {"no separator after the length", "1a1:x", false, {}},
        {"a length that is no number", "x:a1:x", false, {}},
    };
    for (const Case& c : cases) {
        Entries entries;
        EXPECT_EQ(platform::web::DecodeStorageEntries(c.text, entries), c.whole) << c.what;
        EXPECT_EQ(entries, c.entries) << c.what;
    }
}

}  // namespace
