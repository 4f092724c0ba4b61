#pragma once
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "app/soak/BoardInvariants.h"

namespace runner {
class ScenarioRunner;
}

namespace soak {

// Plays many levels of the real game headless, at random but always legally: each move pours from
// a pillar holding rings onto another pillar, mostly at random and otherwise along a shortest
// solution from where the board stands, with a retry when the board has run into a dead end.
// Victory screens are left by continue, by the multiplier video or by declining the prize skin,
// at random. With checks on, BoardInvariants are judged after every frame and the input lock must
// come off within a bound after every move. Every thousand levels it prints the time taken and
// the memory in use; at the end, the memory growth per level.
class SoakPlayer {
public:
    struct Options {
        std::string assetDir;
        long levels = 10000;
        uint64_t seed = 1;
        bool check = false;
        long reportEvery = 1000;
    };

    SoakPlayer(Options options, std::ostream& out) : options_(std::move(options)), out_(out), random_(options_.seed) {}

    // 0 when every level was won and (with checks) nothing broke.
    int Run();

private:
    bool PlayLevel();
    bool Pour(int from, int to);
    bool LeaveVictory();
    bool Retry();
    // Runs one frame; with checks on, judges the board after it.
    void Frame();
    // Frames until `ready` holds or `seconds` of virtual time have passed; whether it held.
    template <typename Ready>
    bool FramesUntil(Ready ready, double seconds);
    bool Clickable(const char* name);
    void Broken(const std::string& what);
    void Report(long played, double seconds);

    Options options_;
    std::ostream& out_;
    std::mt19937_64 random_;
    runner::ScenarioRunner* runner_ = nullptr;
    BoardInvariants invariants_;
    long frames_ = 0;
    long violations_ = 0;
    long level_ = 0;  // levels played so far, for the messages
    long retries_ = 0;
    long randomMoves_ = 0;
    long solverMoves_ = 0;
};

}  // namespace soak
