/*
 * Plays levels through the scenario runner's own commands: it starts the game, has the solver work
 * out the board in play, taps the solution and reads the outcome back from the trace text. A level
 * passes when the trace shows levelComplete and as many pours as the solver planned. The trace is
 * then emptied and the victory screen clicked through to the next board. The first failure ends
 * the demo with 1.
 */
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

namespace {
// Counts without overlap, as the search resumes behind each hit. `what` must not be empty, or the
// search would find the same place for ever.
int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
    return count;
}
}  // namespace

int DemoPlayer::Play(std::ostream& out) {
    std::ostringstream trace;  // the demo prints its own lines, not the trace
    ScenarioRunner::Options options;
    options.assetDir = options_.assetDir;
    options.dataDir = options_.dataDir;
    ScenarioRunner runner(options, trace);
    runner.Execute("start");
    // The start command reports success even if the game refuses to run, so the session itself is
    // asked.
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
            // Waits for at most 40 x 0.1 = 4 seconds of game time; after that the tap goes ahead
            // anyway.
            for (int wait = 0; wait < 40 && !BoardAccepting(*game::GameManager::instance); ++wait) runner.Advance(0.1);
        };
        int step = 0;
        int kept = 0;
        // With a rhythm set, a tap waits only while the board already keeps its full number of
        // taps, for up to 600 steps of 1/60 s, which is 10 seconds. Without one, it waits for a
        // board that accepts taps.
        auto tap = [&](int pillar) {
            if (options_.tapEvery > 0) {
                // A player further ahead than the board keeps taps for would lose the next one.
                for (int wait = 0; wait < 600 && game::GameManager::instance->KeptTaps() >= game::GameManager::kKeptTaps;
                     ++wait)
                    runner.Advance(1.0 / 60);
                kept += BoardAccepting(*game::GameManager::instance) ? 0 : 1;
            } else {
                waitForBoard();
            }
            runner.Execute("tap " + std::to_string(pillar));
        };
        for (const game::PourMove& move : report.solution) {
            tap(move.from);
            // Without a rhythm, 0.3 s follows the tap on the source and 0.7 s the one on the
            // target.
            runner.Advance(options_.tapEvery > 0 ? options_.tapEvery : 0.3);
            tap(move.to);
            // The solver counts pillars from 0, the printed lines from 1.
            out << "  move " << ++step << ": pillar " << move.from + 1 << " -> pillar " << move.to + 1 << "\n";
            runner.Advance(options_.tapEvery > 0 ? options_.tapEvery : 0.7);
        }
        if (options_.tapEvery > 0) {
            // The last kept taps may still be waiting for the board.
            for (int wait = 0; wait < 60 && trace.str().find("\"levelComplete\"") == std::string::npos; ++wait)
                runner.Advance(0.1);
        }
        // Lets three more seconds into the trace before it is judged, so a late levelComplete
        // still counts.
        runner.Advance(3.0);
        if (trace.str().find("\"levelComplete\"") == std::string::npos) {
            out << "  the level was not won\n";
            return 1;
        }
        // This text is matched literally, once per pour; if the game's wording changes, the count
        // drops to 0 and the level fails here.
        const int pours = Occurrences(trace.str(), "当前目标位置可以下落");
        if (pours != report.optimalMoves) {
            out << "  the game made " << pours << " pours for the solver's " << report.optimalMoves << "\n";
            return 1;
        }
        if (options_.tapEvery > 0) out << "  " << kept << " taps made while rings moved\n";
        out << "  won level " << level << " (+" << award << " gold)\n";
        // Without this the next level would find this level's levelComplete and count its pours
        // again.
        trace.str("");
        // Continue as soon as the victory screen offers it; a prize skin on offer is declined, which
        // goes on to the next level in the same tap.
        auto clickable = [&](const char* name) {
            // Being active is not enough: the object must also be the click handler at its own
            // screen point, so a button covered by another handler does not count yet.
            engine::Scene& scene = runner.session().scene();
            engine::GameObject* object = scene.FindActive(name);
            const auto point = object && object->activeInHierarchy() ? runner.ObjectPoint(*object) : std::nullopt;
            return point && scene.events().ClickHandlerAt(*point) == object;
        };
        bool declined = false;
        // Waits up to 100 x 0.1 = 10 seconds. A successful click on lostBtn ends the wait and
        // makes continueBtn unnecessary; a failed one is tried again on the next round.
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
