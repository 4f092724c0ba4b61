#pragma once
#include "engine/store/KeyValueStore.h"

namespace platform::web {

// When the playable has shown enough: it starts at level 1 on an empty store, and the game stores
// "Level" as the next level to play each time a level is won (or skipped). Once `levels` levels are
// behind the player, the end card is due.
class PlayableFinish {
public:
    explicit PlayableFinish(int levels) : levels_(levels < 1 ? 1 : levels) {}
    // Feeds one store change; true exactly once, on the write that completes the last level.
    bool Observe(const engine::StoreChange& change);
    bool finished() const { return finished_; }
    int levels() const { return levels_; }

private:
    int levels_;
    bool finished_ = false;
};

}  // namespace platform::web
