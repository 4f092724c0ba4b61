#include "game/core/PlayerProgress.h"

#include <variant>

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GoldSum.h"
#include "game/core/StoreKeys.h"

namespace game {

namespace {

constexpr int kLastVariant = 5;  // the default skin has variants 0 to 5

// A first run, and the clear that comes with it, is a store that holds nothing yet. A store that
// holds anything at all belongs to a player, whatever its "Level" says.
bool IsFirstRun(const engine::KeyValueStore& store) { return store.All().empty() && !store.HasKey(keys::kLevel); }

// Why a stored "Level" cannot be played, or "" when it names a level from 1 up.
std::string UnplayableLevel(const engine::KeyValueStore& store) {
    const auto all = store.All();
    const auto level = all.find(keys::kLevel);
    if (level == all.end()) return store.HasKey(keys::kLevel) ? "Stored Level is not a whole number" : "Stored Level is missing";
    if (!std::holds_alternative<int>(level->second)) return "Stored Level is not a whole number";
    if (std::get<int>(level->second) == 0) return "Stored Level is 0";
    return "";
}

// The stored gold, with one line when it cannot be what the player has: a value that is not a
// whole number reads as 0, a negative one is raised to 0.
int ReadStoredGold(const engine::KeyValueStore& store, engine::Log& log) {
    const auto all = store.All();
    const auto gold = all.find(keys::kGold);
    if (gold == all.end() && !store.HasKey(keys::kGold)) return 0;
    if (gold == all.end() || !std::holds_alternative<int>(gold->second)) {
        log.Error("Stored Gold is not a whole number; it reads as 0");
        return 0;
    }
    const int value = std::get<int>(gold->second);
    if (value >= 0) return value;
    log.Error("Stored Gold " + std::to_string(value) + " is below 0; it reads as 0");
    return 0;
}

}  // namespace

PlayerProgress::PlayerProgress(engine::KeyValueStore& store, engine::Log& log) : store_(store), log_(log) {}

void PlayerProgress::Load() {
    if (IsFirstRun(store_)) {
        store_.ClearAll();
        SetLevel(1);
        SetVariant(0);
    } else {
        level_ = store_.GetInt(keys::kLevel);
        if (const std::string why = UnplayableLevel(store_); !why.empty()) {
            // A missing or unreadable "Level" in a store that holds a player's progress is a damaged
            // value, not a first run: the level alone starts over, nothing else is touched.
            log_.Error(why + "; starting at level 1, gold and skins kept");
            SetLevel(1);
        }
        variant_ = store_.GetInt(keys::kDefultChange);
    }
    if (variant_ < 0 || variant_ > kLastVariant) {
        log_.Error("Stored defultChange " + std::to_string(variant_) + " is outside 0 to " + std::to_string(kLastVariant) +
                   "; the default skin goes back to variant 0");
        SetVariant(0);
    }
    gold_ = ReadStoredGold(store_, log_);
    if (gold_ == 0) SetGold(0);
    Changed();
}

void PlayerProgress::KeepLevelWithin(int levelCount) {
    if (level_ >= 1 && level_ <= levelCount) return;
    log_.Error("Stored level " + std::to_string(level_) + " is beyond the " + std::to_string(levelCount) +
               " levels; starting over at level 1");
    SetLevel(1);
    Changed();
}

void PlayerProgress::Win(int award) {
    SetLevel(level_ + 1);
    SetGold(GoldSum(gold_, award));
    Changed();
}

void PlayerProgress::AdvanceVariant() {
    SetVariant(variant_ == kLastVariant ? 0 : variant_ + 1);
    Changed();
}

void PlayerProgress::AddGold(int64_t amount) {
    SetGold(GoldSum(gold_, amount));
    Changed();
}

void PlayerProgress::SpendGold(int price) {
    SetGold(gold_ - price);
    Changed();
}

void PlayerProgress::StartOver() {
    SetLevel(1);
    store_.SetFloat(keys::kProcess, 0.0f);
    Changed();
}

float PlayerProgress::skinProgress() const { return store_.GetFloat(keys::kProcess); }

void PlayerProgress::SaveSkinProgress(float progress) { store_.SetFloat(keys::kProcess, progress); }

PlayerProgress::PrizePick PlayerProgress::prizePick() const {
    return {store_.GetString(keys::kCurrentSkinIndex), store_.GetString(keys::kSkinRandomIndex)};
}

void PlayerProgress::SavePrizePick(int skin, int position) {
    store_.SetString(keys::kCurrentSkinIndex, std::to_string(skin));
    store_.SetString(keys::kSkinRandomIndex, std::to_string(position));
}

void PlayerProgress::SettlePrize() {
    store_.SetFloat(keys::kProcess, 0.0f);
    store_.SetString(keys::kCurrentSkinIndex, "");
    store_.SetString(keys::kSkinRandomIndex, "");
}

void PlayerProgress::Watch(Watcher watcher) {
    watcher(*this);
    watchers_.push_back(std::move(watcher));
}

void PlayerProgress::SetLevel(int level) {
    level_ = level;
    store_.SetInt(keys::kLevel, level);
}

void PlayerProgress::SetGold(int gold) {
    gold_ = gold;
    store_.SetInt(keys::kGold, gold);
}

void PlayerProgress::SetVariant(int variant) {
    variant_ = variant;
    store_.SetInt(keys::kDefultChange, variant);
}

void PlayerProgress::Changed() const {
    // A watcher may add another; the ones present now are told.
    const size_t count = watchers_.size();
    for (size_t i = 0; i < count; ++i) watchers_[i](*this);
}

}  // namespace game
