#pragma once
#include <optional>
#include <vector>

#include "game/core/LevelData.h"

namespace game {

// One pour: every ring of pillar `from` that fits goes onto pillar `to` (indices in board order).
struct PourMove {
    int from = 0;
    int to = 0;
    bool operator==(const PourMove&) const = default;
};

// The puzzle's rules on one board, with nothing of the scene in it: per pillar its capacity, its
// target (0: none) and the rings it holds; the lift-and-pour gesture; the pours made so far, so the
// last ones can be taken back. Rings are interchangeable, so a board is its tuple of ring counts.
//
// The pour rule: a pour from a pillar holding rings onto another pillar with free room carries
// min(rings on the source, free room on the destination) rings; anything else is refused and
// changes nothing. A pillar may hold more rings than its capacity (level data allows it); its free
// room is then negative and it takes nothing until it has been poured out below it.
class BoardModel {
public:
    // Rings carried by a pour from a source holding `sourceRings` onto a destination with
    // `destinationRoom` free room (capacity minus rings); 0 when the pour is refused.
    static constexpr int RingsPoured(int sourceRings, int destinationRoom) {
        return sourceRings > 0 && destinationRoom > 0 ? (sourceRings < destinationRoom ? sourceRings : destinationRoom) : 0;
    }
    // Whether a pillar with this target and ring count is satisfied (no target: always).
    static constexpr bool Satisfies(int target, int rings) { return target == 0 || rings == target; }

    // A pour that was made: the move and the rings it carried.
    struct Pour {
        PourMove move;
        int rings = 0;
        bool operator==(const Pour&) const = default;
    };

    // What a tap on a pillar did, in the two-tap gesture.
    enum class TapKind {
        Lift,      // nothing was lifted and the pillar holds rings: it is lifted now
        DropBack,  // the lifted pillar itself was tapped: its rings go back, nothing is lifted
        Poured,    // another pillar with free room was tapped: the pour was made, nothing is lifted
        Refused,   // another pillar without free room was tapped: nothing changes, the lift stays
        Nothing,   // nothing was lifted and the pillar is empty (or no such pillar)
    };
    struct TapResult {
        TapKind kind = TapKind::Nothing;
        int pillar = -1;  // the tapped pillar
        Pour pour;        // for Poured: the pour made; for Refused: the move refused, 0 rings
    };

    BoardModel() = default;
    // The three lists are in board order and must have one entry per pillar; a shorter target or
    // rings list reads as 0 for the pillars it misses.
    BoardModel(std::vector<int> capacity, std::vector<int> target, std::vector<int> rings);
    // The board at the start of a level.
    static BoardModel FromLevel(const Leves& level);

    int pillars() const { return static_cast<int>(capacity_.size()); }
    int Capacity(int pillar) const { return At(capacity_, pillar); }
    int Target(int pillar) const { return At(target_, pillar); }
    int Rings(int pillar) const { return At(rings_, pillar); }
    // Capacity minus rings; 0 or less is a full pillar.
    int Room(int pillar) const { return Capacity(pillar) - Rings(pillar); }
    bool Satisfied(int pillar) const { return Satisfies(Target(pillar), Rings(pillar)); }
    // Every pillar with a target holds exactly its target.
    bool Won() const;
    const std::vector<int>& capacities() const { return capacity_; }
    const std::vector<int>& targets() const { return target_; }
    const std::vector<int>& rings() const { return rings_; }

    // Rings the move would carry on the board as it stands; 0 when it is refused (a pillar out of
    // range, the same pillar twice, an empty source, a full destination).
    int PourSize(PourMove move) const;
    // Makes the pour and records it; returns the rings carried (0: refused, nothing changes). A
    // pour also ends any lift.
    int MakePour(PourMove move);
    // Every move PourSize accepts, in (from, to) order.
    std::vector<PourMove> LegalPours() const;

    // The pillar lifted by the gesture, if any.
    std::optional<int> lifted() const { return lifted_; }
    // Ends a lift without a move.
    void ClearLift() { lifted_.reset(); }
    // The two-tap gesture: lift a pillar, then tap it again to drop back or another to pour.
    TapResult Tap(int pillar);

    // The pours made since the level started (or since the board was built), oldest first.
    const std::vector<Pour>& history() const { return history_; }
    // Takes back the last pour: its rings go back onto its source. Returns it, or nothing when no
    // pour is left to take back. Ends any lift.
    std::optional<Pour> TakeBack();

private:
    static int At(const std::vector<int>& list, int pillar) {
        return pillar >= 0 && pillar < static_cast<int>(list.size()) ? list[static_cast<size_t>(pillar)] : 0;
    }
    bool Has(int pillar) const { return pillar >= 0 && pillar < pillars(); }

    std::vector<int> capacity_;
    std::vector<int> target_;
    std::vector<int> rings_;
    std::optional<int> lifted_;
    std::vector<Pour> history_;
};

}  // namespace game
