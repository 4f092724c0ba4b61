#pragma once
#include <map>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "platform/web/TextStorage.h"

namespace engine {
class Log;
}

namespace platform::web {

// The game's key-value store in the browser. Each key is one storage entry under the prefix
// "ringpour:", its value written as "i:", "f:" or "s:" followed by the integer, the float (shortest
// text that reads back to the same float) or the text. The entries are read once when the store
// opens; every write goes to the storage before the call returns, so a reload or a closed tab keeps
// every write that was reported. An entry that does not read back (edited by hand, another
// version's) reads as missing and is logged once.
class BrowserStore : public engine::KeyValueStore {
public:
    BrowserStore(TextStorage& storage, engine::Log& log);

    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    std::map<std::string, engine::StoreValue> All() const override;

    static constexpr const char* kPrefix = "ringpour:";
    static std::string Encode(const engine::StoreValue& value);
    // False when `text` is not a value this store wrote.
    static bool Decode(const std::string& text, engine::StoreValue& value);

protected:
    void Put(const std::string& key, const engine::StoreValue& value) override;
    void DeleteAll() override;

private:
    const engine::StoreValue* Find(const std::string& key) const;

    TextStorage& storage_;
    engine::Log& log_;
    std::map<std::string, engine::StoreValue> values_;
};

}  // namespace platform::web
