#include "app/runner/DemoPlayer.h"

#include <sstream>

#include "app/runner/BoardState.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/core/LevelSolver.h"

namespace runner {

int DemoPlayer::Play(std::ostream& out) {
    std::ostringstream trace;  // the demo prints its own lines, not the trace
    ScenarioRunner::Options options;
    options.assetDir = options_.assetDir;
    options.dataDir = options_.dataDir;
    ScenarioRunner runner(options, trace);
    runner.Execute("start");
    if (!runner.session().running()) {
        out << "demo: the game refused to start:\n" << trace.str();
        return 1;
    }
    runner.Execute("click startBtn");
    runner.Advance(0.5);

    game::LevelSolver solver;
    for (int played = 0; played < options_.levels; ++played) {
        game::GameManager* gm = game::GameManager::instance.Get();
        if (!gm) return 1;
        const int level = gm->currentLevel;
        const game::SolveReport report = solver.Solve(BoardPuzzle(*gm));
        out << "Level " << level << ": " << gm->pillarsList.size() << " pillars, best solution " << report.optimalMoves
            << " moves\n";
        if (!report.solvable) {
            out << "  no solution found\n";
            return 1;
        }
        const int award = gm->currentGold;
        auto waitForBoard = [&] {
            for (int wait = 0; wait < 40 && !BoardAccepting(*game::GameManager::instance); ++wait) runner.Advance(0.1);
        };
        int step = 0;
        for (const game::PourMove& move : report.solution) {
            waitForBoard();
            runner.Execute("tap " + std::to_string(move.from));
            runner.Advance(0.3);
            waitForBoard();
            runner.Execute("tap " + std::to_string(move.to));
            out << "  move " << ++step << ": pillar " << move.from + 1 << " -> pillar " << move.to + 1 << "\n";
            runner.Advance(0.7);
        }
        runner.Advance(3.0);
        if (trace.str().find("\"levelComplete\"") == std::string::npos) {
            out << "  the level was not won\n";
            return 1;
        }
        out << "  won level " << level << " (+" << award << " gold)\n";
        trace.str("");
        // Continue as soon as the victory screen offers it; a prize skin on offer is declined, which
        // goes on to the next level in the same tap.
        auto clickable = [&](const char* name) {
            engine::Scene& scene = runner.session().scene();
            engine::GameObject* object = scene.FindActive(name);
            const auto point = object && object->activeInHierarchy() ? runner.ObjectPoint(*object) : std::nullopt;
            return point && scene.events().ClickHandlerAt(*point) == object;
        };
        bool declined = false;
        for (int wait = 0; wait < 100 && !declined && !clickable("continueBtn"); ++wait) {
            if (clickable("lostBtn")) {
                out << "  declined the prize skin\n";
                declined = runner.Execute("click lostBtn");
            }
            runner.Advance(0.1);
        }
        if (!declined && !runner.Execute("click continueBtn")) {
            out << "  the victory screen offered no way on\n";
            return 1;
        }
        runner.Advance(1.0);
        if (options_.afterLevel) options_.afterLevel(runner.session().scene());
    }
    out << "demo: " << options_.levels << " levels won\n";
    return 0;
}

}  // namespace runner
