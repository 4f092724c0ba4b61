#pragma once
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

namespace engine {

// A stored value: integer, float or text.
using StoreValue = std::variant<int, float, std::string>;

// What a store reports to an observer after each write: a set of one key, or a clear of all keys.
struct StoreChange {
    enum class Op { Set, Clear } op;
    std::string key;    // empty for Clear
    StoreValue value;   // unused for Clear
};

// The persistent key-value store.
// Contract: a key never written (or cleared) reads 0, 0.0f or "" whatever type it is read as; a key
// written as one type and read as another also reads the missing value. Every write is durable once
// the call returns (the SQLite backend commits each write), except inside a StoreTransaction: then
// the writes become durable together when the outermost transaction ends, and a process killed
// before that keeps none of them. Reads inside a transaction see its writes. ClearAll removes every
// key.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(const std::string& key) const = 0;
    virtual float GetFloat(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    // Every key present with its value, sorted by key.
    virtual std::map<std::string, StoreValue> All() const = 0;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void ClearAll();
    // Makes every write so far durable. A store that commits each write as it is made (both here)
    // has nothing left to do.
    virtual void Commit() {}

    // Called after every successful write (for the scenario trace), as the write is made, also
    // inside a transaction. One observer at a time.
    void SetObserver(std::function<void(const StoreChange&)> observer) { observer_ = std::move(observer); }
    const std::function<void(const StoreChange&)>& observer() const { return observer_; }

    // Transaction scope; see StoreTransaction. Scopes nest: only the outermost one commits.
    void BeginTransaction();
    void EndTransaction();
    bool InTransaction() const { return transactionDepth_ > 0; }
    // How many commits the store has made: one per write outside a transaction (counted before
    // the observer hears of it) and one per outermost transaction ended. Tells an observer which of
    // the writes it has heard of are durable.
    long long commits() const { return commits_; }

protected:
    // Thrown by Put/DeleteAll when the backend could not store the write (the backend logs why).
    // The setters catch it, so the observer hears only of writes that were stored.
    struct WriteError : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    virtual void Put(const std::string& key, const StoreValue& value) = 0;
    virtual void DeleteAll() = 0;
    // Called when the outermost transaction begins and ends. A backend whose writes are durable
    // at once (the in-memory twin) needs neither. CloseTransaction must not throw; a failed commit is the
    // backend's to report.
    virtual void OpenTransaction() {}
    virtual void CloseTransaction() {}

    // `value` as a T; T's missing value (0, 0.0f, "") when there is no value or it holds another type.
    template <typename T>
    static T ValueOrMissing(const StoreValue* value) {
        const T* typed = value ? std::get_if<T>(value) : nullptr;
        return typed ? *typed : T{};
    }

private:
    void Set(const std::string& key, StoreValue value);
    void Notify(const StoreChange& change) const;

    std::function<void(const StoreChange&)> observer_;
    int transactionDepth_ = 0;
    long long commits_ = 0;
};

// Makes the writes of its lifetime one commit of the store: the changes that belong together (a
// win's level, gold, variant and progress; a buy's gold and skin) are kept all or none.
class StoreTransaction {
public:
    explicit StoreTransaction(KeyValueStore& store) : store_(store) { store_.BeginTransaction(); }
    ~StoreTransaction() { store_.EndTransaction(); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

private:
    KeyValueStore& store_;
};

// In-memory twin for unit tests.
class MemoryStore : public KeyValueStore {
public:
    int GetInt(const std::string& key) const override;
    float GetFloat(const std::string& key) const override;
    std::string GetString(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    std::map<std::string, StoreValue> All() const override;

protected:
    void Put(const std::string& key, const StoreValue& value) override;
    void DeleteAll() override;

private:
    const StoreValue* Find(const std::string& key) const;

    std::map<std::string, StoreValue> values_;
};

}  // namespace engine
