#pragma once
#include <string>
#include <vector>

#include "tests/app/RunnerHarness.h"

namespace testing_runner {

// A level list written to a scratch folder, with the script lines that load it and start play.
class LevelFixture {
public:
    // One level record as JSON: award, boost, process and its rows.
    static std::string Level(int award, int boost, double process, const std::string& rows = kOneMoveRows);
    // `count` copies of the one-move level.
    static std::vector<std::string> Repeat(int count, int award = 50, int boost = 3, double process = 0.1);

    explicit LevelFixture(const std::vector<std::string>& levels);

    // The resource lines (before `start`).
    std::string Header() const;
    // Header, start, the start screen slid away: taps reach the board.
    std::string Play() const;

    // Two pillars of capacity 2: two rings on the first, a target of 2 on the empty second. The
    // script of `kWin` (pillar 0 onto pillar 1) wins it; the victory screen opens kVictoryDelay
    // seconds after its last line.
    static constexpr const char* kOneMoveRows =
        R"([{"tall":2,"target":0,"circle":2},{"tall":2,"target":2,"circle":0}])";
    static constexpr const char* kWin = "tap 0\nadvance 0.5\ntap 1\n";
    static constexpr double kVictoryDelay = 3.0;

private:
    ScratchDir dir_;
    std::string levels_;
    std::string layout_;
};

}  // namespace testing_runner
