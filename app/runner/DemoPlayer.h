#pragma once
#include <functional>
#include <ostream>
#include <string>

namespace engine {
class Scene;
}

namespace runner {

// The headless demo: the level solver plays the first levels through the scenario runner, printing
// each move and each win. A level counts as won only when the game made exactly the solver's pours.
class DemoPlayer {
public:
    struct Options {
        std::string assetDir;
        std::string dataDir;  // empty: a fresh temporary store
        int levels = 3;
        // 0: wait until the board takes taps before each tap, as a careful player does. Otherwise
        // tap at this rhythm (seconds between taps) whether rings move or not, staying at most a
        // lift and a pour ahead of the board (the taps it keeps).
        double tapEvery = 0;
        // Called after each won level, once the next board is in play (for long-session checks).
        std::function<void(engine::Scene&)> afterLevel;
    };
    explicit DemoPlayer(Options options) : options_(std::move(options)) {}
    // Returns 0 when every level was won.
    int Play(std::ostream& out);

private:
    Options options_;
};

}  // namespace runner
