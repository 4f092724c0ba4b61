/*
 * Answers reads from a map filled once at construction and writes through to the text storage.
 * Outside a transaction with no journal stored, a put goes straight to its own entry; otherwise it
 * is folded into the journal, which is rewritten whole. Ending a transaction turns the open writes
 * into done ones with one journal write, then copies them to the entries and removes the journal.
 * The flag for a stored journal decides which way the next put goes.
 */
#include "platform/web/BrowserStore.h"

#include <charconv>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/core/ShortestDecimal.h"

namespace platform::web {

namespace {

template <class T>
bool ParseWhole(const std::string& text, T& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The number must use up the whole text: "12" is accepted, "12x" stops at the x and is
    // refused, and a value outside the type's range sets ec.
    return ec == std::errc() && ptr == end;
}

// Floats through strtof: libc++ 13 has no floating-point from_chars.
bool ParseFloat(const std::string& text, float& out) {
    // strtof consumes nothing from an empty text, which the end test below would take for success,
    // and it skips a leading space, so both are refused first.
    if (text.empty() || text.front() == ' ') return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

}  // namespace

BrowserStore::BrowserStore(TextStorage& storage, engine::Log& log) : storage_(storage), log_(log) {
    const std::string prefix = kPrefix;
    // The keys come back with the prefix on them; it is cut off because the map holds the game's
    // own keys.
    for (const auto& [key, text] : storage_.Entries(prefix)) {
        engine::StoreValue value;
        if (Decode(text, value)) values_[key.substr(prefix.size())] = value;
        else log_.Error("Stored value of " + key.substr(prefix.size()) + " cannot be read; it reads as missing");
    }
    // Last, because the journal's writes are newer than the entries and must win over them.
    ReadJournal();
}

namespace {

// On false, `set` may already hold some of the writes, so the caller must not use it.
bool ReadWrites(const nlohmann::json& json, bool& clear, std::map<std::string, std::string>& set) {
    if (!json.is_object() || !json.contains("clear") || !json["clear"].is_boolean() || !json.contains("set") ||
        !json["set"].is_object())
        return false;
    clear = json["clear"].get<bool>();
    for (const auto& [key, text] : json["set"].items()) {
        if (!text.is_string()) return false;
        set[key] = text.get<std::string>();
    }
    return true;
}

}  // namespace

// A journal left by a page that closed before it was applied: its done writes are the last commit,
// so they go over the entries before anything is read; its open ones belong to a transaction that
// never ended, and are dropped.
void BrowserStore::ReadJournal() {
    // Entries matches by prefix, so the exact key is still looked up in what it returns.
    const std::map<std::string, std::string> found = storage_.Entries(kJournalKey);
    const auto stored = found.find(kJournalKey);
    if (stored == found.end()) return;
    // With exceptions off, text that is not JSON gives a discarded value, which ReadWrites refuses
    // as no object.
    const nlohmann::json json = nlohmann::json::parse(stored->second, nullptr, false);
    Writes done;
    Writes open;
    const bool readable = ReadWrites(json, done.clear, done.set) &&
                          (!json.contains("open") || ReadWrites(json["open"], open.clear, open.set));
    journalStored_ = true;
    if (!readable) {
        // Only this store writes the journal, and whole; a damaged one is dropped with what it held.
        log_.Error("The store's journal cannot be read; the writes it held are dropped");
        // done_ is still empty here, so this writes no entry and just removes the journal.
        ApplyJournal();
        return;
    }
    if (done.clear) values_.clear();
    for (const auto& [key, text] : done.set) {
        engine::StoreValue value;
        if (Decode(text, value)) values_[key] = value;
        else {
            // The journal's text will replace the entry, so the older value must not go on being
            // read.
            values_.erase(key);
            log_.Error("Stored value of " + key + " cannot be read; it reads as missing");
        }
    }
    done_ = std::move(done);
    if (!done_.empty()) log_.Info("Store: applied the last commit, which a closed page had left unapplied");
    // If the storage refuses an entry, journalStored_ stays true and later writes join this
    // journal.
    ApplyJournal();
}

// A later clear makes everything before it pointless, so {a=1} then {clear, b=2} gives {clear,
// b=2}. Without one the earlier clear is kept and the later value of a key wins: {clear, a=1} then
// {a=2} gives {clear, a=2}.
BrowserStore::Writes BrowserStore::Writes::Then(const Writes& later) const {
    Writes both = later.clear ? Writes{true, {}} : *this;
    for (const auto& [key, text] : later.set) both.set[key] = text;
    return both;
}

std::string BrowserStore::Encode(const engine::StoreValue& value) {
    if (const int* i = std::get_if<int>(&value)) return "i:" + std::to_string(*i);
    if (const float* f = std::get_if<float>(&value)) return "f:" + game::ShortestDecimalText(*f);
    return "s:" + std::get<std::string>(value);
}

bool BrowserStore::Decode(const std::string& text, engine::StoreValue& value) {
    // The shortest value is the bare mark: "s:" is an empty string, while "i:" and "f:" fail in
    // their number parsers.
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
    const std::string text = Encode(value);
    bool stored = false;
    if (InTransaction()) {
        // The new set is built aside and replaces open_ once the storage has taken it, so a
        // refused write leaves the transaction's earlier ones as they were.
        const Writes open = open_.Then({false, {{key, text}}});
        stored = WriteJournal(done_, open);
        if (stored) open_ = open;
    } else if (journalStored_) {
        // While a journal waits, a value written straight to its entry would be overwritten with
        // the older one when the journal is applied, so it goes into the journal too.
        const Writes done = done_.Then({false, {{key, text}}});
        stored = WriteJournal(done, {});
        if (stored) done_ = done;
    } else {
        stored = storage_.Set(kPrefix + key, text);
    }
    if (!stored) {
        log_.Error("Cannot store " + key + ": the browser's storage refused the write");
        throw WriteError("storage refused " + key);
    }
    // Reached after the storage accepted the write, so a put that throws leaves reads unchanged.
    values_[key] = value;
    // Each later write outside a transaction tries the waiting journal again, in case room has
    // been freed.
    if (journalStored_ && !InTransaction()) ApplyJournal();
}

void BrowserStore::DeleteAll() {
    values_.clear();
    const bool inTransaction = InTransaction();
    // Inside a transaction the done writes stay, since the clear is not committed yet, and the
    // clear replaces all open writes. Outside one it replaces the done writes as well.
    const Writes done = inTransaction ? done_ : Writes{true, {}};
    const Writes open = inTransaction ? Writes{true, {}} : Writes{};
    if (WriteJournal(done, open)) {
        done_ = done;
        open_ = open;
        if (!inTransaction) ApplyJournal();
        return;
    }
    // A clear needs no room: when even this short journal does not fit, the entries and any journal
    // are removed at once. A page that dies before the transaction ends then leaves an empty store,
    // the first run's.
    storage_.Remove(kJournalKey);
    done_ = open_ = {};
    journalStored_ = false;
    RemoveEntries();
}

void BrowserStore::CloseTransaction() {
    // Nothing is open when the scope wrote nothing, or when its clear was carried out at once and
    // no write followed.
    if (open_.empty()) return;
    const Writes done = done_.Then(open_);
    // The done journal is never longer than the open one it replaces, so it fits where that did.
    if (!WriteJournal(done, {})) log_.Error("Cannot store the last commit: the browser's storage refused its journal");
    done_ = done;
    open_ = {};
    ApplyJournal();
}

bool BrowserStore::WriteJournal(const Writes& done, const Writes& open) {
    const auto json = [](const Writes& w) {
        nlohmann::json out = {{"clear", w.clear}, {"set", nlohmann::json::object()}};
        for (const auto& [key, text] : w.set) out["set"][key] = text;
        return out;
    };
    nlohmann::json journal = json(done);
    // "open" is left out when empty, and ReadJournal accepts a journal without it. A finished one
    // reads {"clear":false,"set":{"Level":"i:3"}}.
    if (!open.empty()) journal["open"] = json(open);
    // Text that is not UTF-8 is kept as the browser's storage keeps it: with replacement characters.
    if (!storage_.Set(kJournalKey, journal.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))) return false;
    journalStored_ = true;
    return true;
}

// The journal is removed last: a page closed partway leaves it whole, and the next store repeats
// the clear and the writes with the same result. A refusal keeps done_ for the same reason.
bool BrowserStore::ApplyJournal() {
    if (done_.clear) RemoveEntries();
    for (const auto& [key, text] : done_.set) {
        if (!storage_.Set(kPrefix + key, text)) {
            if (!applyRefused_)
                log_.Error("Cannot store " + key + ": the browser's storage refused the write; the commit is kept in the "
                           "store's journal");
            applyRefused_ = true;
            return false;
        }
    }
    storage_.Remove(kJournalKey);
    done_ = {};
    journalStored_ = false;
    // Reset so that a refusal of some later journal is logged again.
    applyRefused_ = false;
    return true;
}

void BrowserStore::RemoveEntries() {
    // The loop runs over a returned map, so removing entries does not disturb it. kJournalKey has
    // a '-' where the prefix has ':', so the journal survives.
    for (const auto& [key, text] : storage_.Entries(kPrefix)) storage_.Remove(key);
}

// The pointer leads into values_ and holds until that key is erased or the map is cleared.
const engine::StoreValue* BrowserStore::Find(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace platform::web
