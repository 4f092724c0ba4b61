#include "platform/web/browser/LocalStorage.h"

#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/web/StorageEntries.h"

namespace {

// Every entry under the prefix, each as "<key bytes>:<key><value bytes>:<value>" in UTF-8, after
// the whole text's length in bytes as a 32-bit word (a value may hold a NUL). The caller frees it.
// (Read without a JSON parser: a first run reads nothing else as JSON before its first frame, and
// compiling the parser cost that frame more than a millisecond.)
EM_JS(char*, ringpour_storage_entries, (const char* prefix), {
    const p = UTF8ToString(prefix);
    let text = "";
    try {
        for (let i = 0; i < localStorage.length; ++i) {
            const k = localStorage.key(i);
            if (k === null || !k.startsWith(p)) continue;
            const v = localStorage.getItem(k);
            if (v !== null) text += lengthBytesUTF8(k) + ":" + k + lengthBytesUTF8(v) + ":" + v;
        }
    } catch (e) {
    }
    const size = lengthBytesUTF8(text);
    const ptr = _malloc(4 + size + 1);
    HEAPU32[ptr >> 2] = size;
    stringToUTF8(text, ptr + 4, size + 1);
    return ptr;
});

// Each write also goes to the durable mirror (DurableStorage.js), after localStorage took it.
EM_JS(int, ringpour_storage_set, (const char* key, const char* value), {
    try {
        const k = UTF8ToString(key);
        const v = UTF8ToString(value);
        localStorage.setItem(k, v);
        if (Module["ringpourDurableWrite"]) Module["ringpourDurableWrite"](k, v);
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(void, ringpour_storage_remove, (const char* key), {
    try {
        const k = UTF8ToString(key);
        localStorage.removeItem(k);
        if (Module["ringpourDurableWrite"]) Module["ringpourDurableWrite"](k, null);
    } catch (e) {
    }
});

}  // namespace

namespace platform::web {

std::map<std::string, std::string> LocalStorage::Entries(const std::string& prefix) const {
    char* raw = ringpour_storage_entries(prefix.c_str());
    uint32_t size = 0;
    std::memcpy(&size, raw, sizeof size);
    const std::string text(raw + sizeof size, size);
    std::free(raw);
    std::map<std::string, std::string> entries;
    DecodeStorageEntries(text, entries);
    return entries;
}

bool LocalStorage::Set(const std::string& key, const std::string& value) {
    return ringpour_storage_set(key.c_str(), value.c_str()) != 0;
}

void LocalStorage::Remove(const std::string& key) { ringpour_storage_remove(key.c_str()); }

}  // namespace platform::web
