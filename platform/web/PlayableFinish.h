#pragma once
namespace engine {
class KeyValueStore;
}

namespace platform::web {

// When the playable has shown enough: it starts at level 1 on an empty store, and the game stores
// "Level" as the next level to play each time a level is won (or skipped). Once `levels` levels are
// behind the player, the end card is due.
class PlayableFinish {
public:
    explicit PlayableFinish(int levels) : levels_(levels < 1 ? 1 : levels) {}
    // Looks at the store (once a frame); true exactly once, at the first look after the last level.
    bool Check(const engine::KeyValueStore& store);
    bool finished() const { return finished_; }
    int levels() const { return levels_; }

private:
    int levels_;
    bool finished_ = false;
};

}  // namespace platform::web
