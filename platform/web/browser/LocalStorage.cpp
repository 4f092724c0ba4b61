#include "platform/web/browser/LocalStorage.h"

#include <emscripten.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace {

// Every entry under the prefix as one JSON object (the text is the caller's to free).
EM_JS(char*, ringpour_storage_entries, (const char* prefix), {
    const p = UTF8ToString(prefix);
    const out = {};
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const k = localStorage.key(i);
            if (k !== null && k.startsWith(p)) out[k] = localStorage.getItem(k);
        }
    } catch (e) {
    }
    const text = JSON.stringify(out);
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
});

EM_JS(int, ringpour_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, ringpour_storage_remove, (const char* key), {
    try {
        localStorage.removeItem(UTF8ToString(key));
    } catch (e) {
    }
});

}  // namespace

namespace platform::web {

std::map<std::string, std::string> LocalStorage::Entries(const std::string& prefix) const {
    char* raw = ringpour_storage_entries(prefix.c_str());
    // Parsed as a std::string, as the game's other JSON is, so one parser serves the program.
    const std::string text(raw);
    std::free(raw);
    std::map<std::string, std::string> entries;
    const nlohmann::json all = nlohmann::json::parse(text, nullptr, false);
    if (all.is_object())
        for (const auto& [key, value] : all.items())
            if (value.is_string()) entries[key] = value.get<std::string>();
    return entries;
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
    return ringpour_storage_set(key.c_str(), value.c_str()) != 0;
}

void LocalStorage::Remove(const std::string& key) { ringpour_storage_remove(key.c_str()); }

}  // namespace platform::web
