#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class KeyValueStore;
class Log;
}  // namespace engine

namespace game {

// The one owner of the player's progress: the level to play, the gold, the default skin's variant,
// the skin progress and the prize pick. It is the only code that reads or writes their stored keys
// ("Level", "Gold", "defultChange", "process", "currentSkinIndex", "skinRandomIndex"); the callers
// open the store transactions their changes belong to, and each change writes the same keys, in the
// same order, as before there was an owner.
//
// Level, gold and variant have a working copy here: after a write that the store refused (a store
// opened read-only) the game plays on with the working copy. The skin progress and the prize pick
// are read from the store when asked.
//
// Screens never write these keys or set a gold label from them: they ask the owner and watch it.
class PlayerProgress {
public:
    // Called after every change of level, gold or variant, with the owner as it now stands.
    using Watcher = std::function<void(const PlayerProgress&)>;

    PlayerProgress(engine::KeyValueStore& store, engine::Log& log);

    // The start-up reading. A store that holds nothing yet is a first run: it is cleared and takes
    // level 1 and variant 0. A damaged "Level" in a player's store starts the level over at 1 and
    // keeps everything else; a variant outside 0 to 5 goes back to 0; gold that is not a whole
    // number, or below 0, reads as 0. A gold of 0 is written as 0.
    void Load();
    // A stored level past the end of the level list starts over at level 1.
    void KeepLevelWithin(int levelCount);

    int level() const { return level_; }
    int gold() const { return gold_; }
    int variant() const { return variant_; }

    // A win: the next level to play and the award added to the gold ("Level", then "Gold").
    void Win(int award);
    // The default skin moves on to its next variant, 5 wrapping to 0 ("defultChange").
    void AdvanceVariant();
    // Gold paid by a video (the shop's gold video, the multiplier), held at the ends of the range.
    void AddGold(int64_t amount);
    // Gold paid for a skin; the caller has checked that there is enough.
    void SpendGold(int price);
    // The start over after the last level: level 1 and an empty skin progress.
    void StartOver();

    // The skin progress, the filled share of the bar toward the prize skin (1 = full).
    float skinProgress() const;
    void SaveSkinProgress(float progress);

    // The prize skin being unlocked and its place among the candidates, as stored (decimal texts;
    // empty when none is chosen).
    struct PrizePick {
        std::string skin;
        std::string position;
    };
    PrizePick prizePick() const;
    void SavePrizePick(int skin, int position);
    // The unlock offer settled, taken or declined: the progress starts again and no prize is chosen.
    void SettlePrize();

    // `watcher` hears of every later change and, at once, of the progress as it stands.
    void Watch(Watcher watcher);

private:
    void SetLevel(int level);
    void SetGold(int gold);
    void SetVariant(int variant);
    void Changed() const;

    engine::KeyValueStore& store_;
    engine::Log& log_;
    int level_ = 0;
    int gold_ = 0;
    int variant_ = 0;
    std::vector<Watcher> watchers_;
};

}  // namespace game
