#pragma once
#include <string>
#include <vector>

#include "app/leveltool/RatedLevel.h"

namespace leveltool {

// Orders levels into a difficulty curve. After the tutorial each slot wishes for a wrong-move
// density, a dead-end density and a move count that all rise over the list (dead ends only from
// a point on); every few levels a relief slot wishes for much less. Each slot takes the unused
// candidate closest to its wish, never one whose solution pattern (or its shape without target
// marks and directions) matches any of the last few levels, nor one with the same heights as a
// recent level, and it avoids a third board size in a row and the previous level's opening.
class LevelSequencer {
public:
    struct Range {
        double start;
        double end;
        double At(double x) const { return start + (end - start) * x; }
    };

    struct Options {
        int count = 120;                     // levels in the list, the tutorial included
        Range wrongMoves{0.55, 0.9};
        Range deadEnds{0.08, 0.45};
        double deadEndsFrom = 0.02;          // share of the list before dead ends are wished for
        Range traps{0.05, 0.35};             // share of moves that lead into a dead end
        double missingDeadEnd = 0.8;         // cost of a board without any dead end where one is wished for
        Range moves{2.5, 10};
        double reliefWrongDrop = 0.12;       // a relief slot wishes for this much less wrong-move density,
        double reliefDeadEnds = 0.3;         // this share of the dead-end density
        double reliefMoves = 0.55;           // and this share of the moves
        int patternMemory = 3;               // levels back that must not share the solution pattern
        int heightsMemory = 10;              // levels back that must not share the board's heights
    };

    explicit LevelSequencer(Options options);

    std::vector<RatedLevel> Order(std::vector<RatedLevel> tutorial, std::vector<RatedLevel> pool) const;

private:
    struct Wish {
        double wrongMoves;
        double deadEnds;
        double traps;
        double moves;
        bool relief = false;
    };

    Wish WishFor(int slot, int slots) const;
    static bool IsRelief(int slot);
    double Cost(const RatedLevel& candidate, const Wish& wish, const std::vector<RatedLevel>& chosen) const;
    bool RepeatsPattern(const RatedLevel& candidate, const std::vector<RatedLevel>& chosen) const;

    Options options_;
};

}  // namespace leveltool
