/*
 * Runs every write through one path: the backend stores it, a commit is counted unless a
 * transaction is open, then the observer is told. The nesting depth decides which begin and end
 * calls reach the backend. The in-memory store keeps its values in a map and inherits the empty
 * transaction hooks.
 */
#include "engine/store/KeyValueStore.h"

namespace engine {

void KeyValueStore::SetInt(const std::string& key, int value) { Set(key, value); }

void KeyValueStore::SetFloat(const std::string& key, float value) { Set(key, value); }

void KeyValueStore::SetString(const std::string& key, const std::string& value) { Set(key, value); }

void KeyValueStore::ClearAll() {
    try {
        DeleteAll();
    } catch (const WriteError&) {
        return;
    }
    if (!InTransaction()) ++commits_;
    Notify({StoreChange::Op::Clear, {}, {}});
}

void KeyValueStore::Set(const std::string& key, StoreValue value) {
    try {
        Put(key, value);
    } catch (const WriteError&) {
        return;
    }
    if (!InTransaction()) ++commits_;
    Notify({StoreChange::Op::Set, key, std::move(value)});
}

void KeyValueStore::BeginTransaction() {
    if (transactionDepth_++ == 0) OpenTransaction();
}

void KeyValueStore::EndTransaction() {
    // At depth 0 an unmatched call does nothing. With two nested scopes the depth goes 2, 1, 0,
    // and only the step to 0 closes the transaction and counts one commit.
    if (transactionDepth_ > 0 && --transactionDepth_ == 0) {
        CloseTransaction();
        ++commits_;
    }
}

void KeyValueStore::Notify(const StoreChange& change) const {
    if (observer_) observer_(change);
}

int MemoryStore::GetInt(const std::string& key) const { return ValueOrMissing<int>(Find(key)); }

float MemoryStore::GetFloat(const std::string& key) const { return ValueOrMissing<float>(Find(key)); }

std::string MemoryStore::GetString(const std::string& key) const {
    return ValueOrMissing<std::string>(Find(key));
}

bool MemoryStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

std::map<std::string, StoreValue> MemoryStore::All() const { return values_; }

void MemoryStore::Put(const std::string& key, const StoreValue& value) { values_[key] = value; }

void MemoryStore::DeleteAll() { values_.clear(); }

// The pointer aims into the map and DeleteAll invalidates it, so the getters copy the value out at
// once.
const StoreValue* MemoryStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace engine
