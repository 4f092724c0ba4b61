#pragma once
#include <map>
#include <string>
#include <string_view>

namespace platform::web {

// Storage entries as the page hands them over: each "<key bytes>:<key><value bytes>:<value>", the
// lengths in decimal. Adds each whole entry to `entries`; false when the text ends inside one or
// does not hold this form (the entries before that are kept).
bool DecodeStorageEntries(std::string_view text, std::map<std::string, std::string>& entries);

}  // namespace platform::web
