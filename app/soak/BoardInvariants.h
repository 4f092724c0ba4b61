#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"

namespace game {
class GameManager;
class GamePillars;
}

namespace soak {

// What must hold on the board in play after every frame of play, whatever the player did:
// - the rings of the level are conserved (the count taken when the board came into play);
// - while the board accepts taps, each pillar's ring list is exactly its holder's children, in
//   order, and the game's board model counts what each holder holds;
// - no ring stands below its pillar's base (local height under 0 in its holder).
// Whether the input lock comes off after a move is the player's to check, since only it knows
// when a move ended.
class BoardInvariants {
public:
    // Starts watching the board in play: remembers its pillars and its ring count.
    void Watch(const game::GameManager& gm);
    // Appends a line per broken rule to `broken`; returns false when something broke. A board
    // other than the watched one (the swap has happened) is not judged: call Watch again.
    bool Check(const game::GameManager& gm, std::vector<std::string>& broken) const;
    bool Watching(const game::GameManager& gm) const;
    int rings() const { return rings_; }

    static int RingsOnBoard(const game::GameManager& gm);

private:
    std::vector<engine::Ref<game::GamePillars>> pillars_;
    int rings_ = 0;
};

}  // namespace soak
