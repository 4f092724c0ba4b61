#include "platform/web/BrowserStore.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Log.h"
#include "game/core/ShortestDecimal.h"

namespace platform::web {

namespace {

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Floats through strtof: libc++ 13 has no floating-point from_chars.
bool ParseFloat(const std::string& text, float& out) {
    if (text.empty() || text.front() == ' ') return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

BrowserStore::BrowserStore(TextStorage& storage, engine::Log& log) : storage_(storage), log_(log) {
    const std::string prefix = kPrefix;
    for (const auto& [key, text] : storage_.Entries(prefix)) {
        engine::StoreValue value;
        if (Decode(text, value)) values_[key.substr(prefix.size())] = value;
        else log_.Error("Stored value of " + key.substr(prefix.size()) + " cannot be read; it reads as missing");
    }
}

std::string BrowserStore::Encode(const engine::StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "f:" + game::ShortestDecimalText(*f);
    return "s:" + std::get<std::string>(value);
}

bool BrowserStore::Decode(const std::string& text, engine::StoreValue& value) {
    if (text.size() < 2 || text[1] != ':') return false;
    const std::string body = text.substr(2);
    switch (text[0]) {
        case 'i': {
            int i = 0;
            if (!ParseWhole(body, i)) return false;
            value = i;
            return true;
        }
        case 'f': {
            float f = 0;
            if (!ParseFloat(body, f)) return false;
            value = f;
            return true;
        }
        case 's': value = body; return true;
        default: return false;
    }
}

int BrowserStore::GetInt(const std::string& key) const { return ValueOrMissing<int>(Find(key)); }

float BrowserStore::GetFloat(const std::string& key) const { return ValueOrMissing<float>(Find(key)); }

std::string BrowserStore::GetString(const std::string& key) const { return ValueOrMissing<std::string>(Find(key)); }

bool BrowserStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::map<std::string, engine::StoreValue> BrowserStore::All() const { return values_; }

void BrowserStore::Put(const std::string& key, const engine::StoreValue& value) {
    if (!storage_.Set(kPrefix + key, Encode(value))) {
        log_.Error("Cannot store " + key + ": the browser's storage refused the write");
        throw WriteError("storage refused " + key);
    }
    values_[key] = value;
}

void BrowserStore::DeleteAll() {
    for (const auto& [key, text] : storage_.Entries(kPrefix)) storage_.Remove(key);
    values_.clear();
}

const engine::StoreValue* BrowserStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace platform::web
