/*
 * Splits one text into keys and values by their byte lengths, so either may hold colons or digits
 * unescaped: "5:Level3:i:4" gives Level the value i:4.
 */
#include "platform/web/StorageEntries.h"

#include <charconv>

namespace platform::web {

namespace {

// Reads "<n>:" and the n bytes after it from `text` at `at`.
bool Field(std::string_view text, size_t& at, std::string& out) {
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    size_t n = 0;
    const auto [colon, ec] = std::from_chars(begin, end, n);
    if (ec != std::errc() || colon == begin || colon == end || *colon != ':') return false;
    const size_t start = static_cast<size_t>(colon - text.data()) + 1;
    // Compared with the bytes left, because start + n could wrap round for a huge length.
    if (n > text.size() - start) return false;
    out.assign(text.substr(start, n));
    at = start + n;
    return true;
}

}  // namespace

bool DecodeStorageEntries(std::string_view text, std::map<std::string, std::string>& entries) {
    size_t at = 0;
    std::string key, value;
    while (at < text.size()) {
        if (!Field(text, at, key) || !Field(text, at, value)) return false;
        // A key met twice keeps its last value.
        entries[key] = value;
    }
    return true;
}

}  // namespace platform::web
