#pragma once
#include <map>
#include <optional>
#include <string>

namespace platform::web {

// Where the browser store keeps its entries: text keys to text values that survive a reload (the
// page's localStorage in the browser, a map in tests).
class TextStorage {
public:
    virtual ~TextStorage() = default;
    // Every entry whose key starts with `prefix`.
    virtual std::map<std::string, std::string> Entries(const std::string& prefix) const = 0;
    // False when the value could not be kept (the storage is full or switched off).
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

}  // namespace platform::web
