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
//
// The storage keeps each entry on its own, so the writes of a transaction go through a journal,
// one entry (kJournalKey) holding JSON: the transaction's writes so far under "open", rewritten
// with each of them, so that a write the storage refuses is refused alone, as outside a
// transaction. When the outermost transaction ends, one more write of the journal moves them to
// "set" (with "clear" when they began with a clear): from then on they are the store's. Then they
// go to the entries and the journal is removed. The next store reading a journal applies its "set"
// before anything is read and drops its "open", so a page killed at any moment keeps all of a
// transaction or none of it. While the entries have no room for a journal's "set", the journal
// stays, the store reads as if it had been applied, and every later write joins it.
class BrowserStore : public engine::KeyValueStore {
public:
    BrowserStore(TextStorage& storage, engine::Log& log);

    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    std::map<std::string, engine::StoreValue> All() const override;

    static constexpr const char* kPrefix = "ringpour:";
    static constexpr const char* kJournalKey = "ringpour-journal";
    static std::string Encode(const engine::StoreValue& value);
    // False when `text` is not a value this store wrote.
    static bool Decode(const std::string& text, engine::StoreValue& value);

protected:
    void Put(const std::string& key, const engine::StoreValue& value) override;
    void DeleteAll() override;
    void CloseTransaction() override;

private:
    // Writes held in the journal: a clear of every entry first when `clear`, then `set` (key to
    // encoded value, the last write of each key).
    struct Writes {
        bool clear = false;
        std::map<std::string, std::string> set;
        bool empty() const { return !clear && set.empty(); }
        // These writes, then `later`'s.
        Writes Then(const Writes& later) const;
    };

    const engine::StoreValue* Find(const std::string& key) const;
    // Stores the journal as `done` and `open`; false when the storage refuses it.
    bool WriteJournal(const Writes& done, const Writes& open);
    // Writes the journal's done writes to the entries and removes it; false (journal kept) when
    // the storage refuses an entry.
    bool ApplyJournal();
    void RemoveEntries();
    void ReadJournal();

    TextStorage& storage_;
    engine::Log& log_;
    std::map<std::string, engine::StoreValue> values_;
    Writes done_;  // ended transactions' writes the entries do not hold yet
    Writes open_;  // the running transaction's writes
    bool journalStored_ = false;  // kJournalKey holds done_ and open_
    bool applyRefused_ = false;  // the storage refused to apply the journal; said once
};

}  // namespace platform::web
