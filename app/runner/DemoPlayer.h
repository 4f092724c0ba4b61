#pragma once
#include <functional>
#include <ostream>
#include <string>

namespace engine {
class Scene;
}

namespace runner {

// The headless demo: the level solver plays the first levels through the scenario runner, printing
// each move and each win.
class DemoPlayer {
public:
    struct Options {
        std::string assetDir;
        std::string dataDir;  // empty: a fresh temporary store
        int levels = 3;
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
