/*
 * Plays many levels in a row through a scripted runner and reports speed, memory and broken rules.
 * Run starts the game and calls PlayLevel for each level, which mixes random and solver moves,
 * retries dead positions and leaves through the victory screen to the next board. Waiting goes
 * through FramesUntil and Frame, which advance virtual time and, when checking is on, test the
 * board invariants after each step. A wait that runs out ends the run, while a broken invariant is
 * only counted and makes the final result 1. The invariants must be told of each new board, so
 * PlayLevel and Retry call Watch once it takes taps.
 */
#include "app/soak/SoakPlayer.h"

#include <chrono>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <unistd.h>

#include "app/runner/BoardState.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/CoroutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/core/LevelSolver.h"

namespace soak {

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kLockBound = 2.0;        // a move ends and the board takes taps again within this
constexpr double kVictoryBound = 12.0;    // the victory screen offers a way on within this
constexpr int kMovesBeforeSolving = 40;   // random moves in one level before only solving ones
constexpr int kMaxMovesPerLevel = 200;
constexpr int kMaxRetriesPerLevel = 20;
constexpr double kVideoShare = 0.3;       // share of plain victories left through the multiplier video
constexpr double kUnlockShare = 0.5;      // share of prize offers taken

game::GameManager* Manager() { return game::GameManager::instance.Get(); }

// Resident memory of this process, in bytes.
long ResidentBytes() {
    // The first two fields of statm are total and resident size in pages, hence the page size
    // factor: 5000 resident pages of 4096 bytes give 20480000. If the file cannot be read the
    // result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

int SoakPlayer::Run() {
    std::ostringstream trace;  // the trace is not wanted; the runner needs somewhere to write it
    // The data folder stays unset, so the runner works in a fresh temporary folder and the run
    // does not start from earlier progress.
    runner::ScenarioRunner::Options options;
    options.assetDir = options_.assetDir;
    options.seed = options_.seed;
    runner::ScenarioRunner runner(options, trace);
    // Points at a local of Run, so the other methods may use it only while Run is active.
    runner_ = &runner;
    if (!runner.Execute("start") || !runner.session().running()) {
        out_ << "soak: the game did not start:\n" << trace.str();
        return 1;
    }
    runner.Execute("click startBtn");
    // A condition that never holds turns the wait into a fixed pause of about 30 frames.
    FramesUntil([] { return false; }, 0.5);

    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    auto lap = begin;
    long baseBytes = 0;
    long baseLevel = 0;
    for (level_ = 0; level_ < options_.levels; ++level_) {
        // Emptied for each level; otherwise the growing trace text would be counted in the memory
        // figures.
        trace.str("");
        if (!PlayLevel()) {
            out_ << "soak: stopped at level " << level_ + 1 << " of the run\n";
            return 1;
        }
        const long played = level_ + 1;
        // Memory is measured from the first report on, once caches and pools have grown.
        if (played == std::min(options_.reportEvery, options_.levels)) {
            // With 1000 levels and a report every 100, the baseline is taken after level 100 and
            // growth is spread over 900 levels. When the run is shorter than one report interval,
            // the baseline falls on the last level, the span is 0 and the growth prints as 0.0.
            baseBytes = ResidentBytes();
            baseLevel = played;
        }
        // reportEvery is a divisor here and must not be zero.
        if (played % options_.reportEvery == 0) {
            const auto now = Clock::now();
            Report(played, std::chrono::duration<double>(now - lap).count());
            lap = now;
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    const long endBytes = ResidentBytes();
    const long span = options_.levels - baseLevel;
    out_ << std::fixed << std::setprecision(1);
    // The rate scales the whole run's wall time: 30 s for 2000 levels prints as 15.000 s per 1000.
    out_ << "soak: " << options_.levels << " levels, " << frames_ << " frames, " << randomMoves_ << " random and "
         << solverMoves_ << " solving moves, " << retries_ << " retries, " << seconds << " s ("
         << std::setprecision(3) << seconds * 1000.0 / static_cast<double>(options_.levels) << " s per 1000 levels)\n";
    out_ << std::setprecision(1) << "soak: memory " << static_cast<double>(endBytes) / (1 << 20) << " MiB at the end; "
         << (span > 0 ? static_cast<double>(endBytes - baseBytes) / static_cast<double>(span) : 0.0)
         << " bytes per level from level " << baseLevel << " to " << options_.levels << "\n";
    if (options_.check) out_ << "soak: " << violations_ << " broken rules\n";
    return violations_ == 0 ? 0 : 1;
}

// The seconds cover only the levels since the previous report. Object, tween and sequence counts
// stand beside memory so that a steady climb in one of them can be told apart from general growth.
void SoakPlayer::Report(long played, double seconds) {
    engine::Scene& scene = runner_->session().scene();
    out_ << std::fixed << std::setprecision(2) << "soak: " << played << " levels, " << seconds << " s for the last "
         << options_.reportEvery << ", memory " << static_cast<double>(ResidentBytes()) / (1 << 20) << " MiB, "
         << scene.ObjectCount() << " scene objects, " << scene.tweens().ActiveCount() << " tweens, "
         << scene.coroutines().RunningCount() << " timed sequences\n";
    // Flushed so that progress shows during a long run.
    out_.flush();
}

void SoakPlayer::Frame() {
    runner_->Advance(kFrame);
    ++frames_;
    // Turning checks off skips only the per-frame rules; waits that run out are still reported by
    // their callers.
    if (!options_.check) return;
    const game::GameManager* gm = Manager();
    if (!gm) {
        Broken("the game manager is gone");
        return;
    }
    std::vector<std::string> broken;
    if (!invariants_.Check(*gm, broken))
        for (const std::string& line : broken) Broken(line);
}

// Tests the condition before each frame and once more after the last, so a condition met by the
// final frame still counts and one that already holds costs no frame. The condition runs
// repeatedly, so any action inside it must guard against repeating itself.
template <typename Ready>
bool SoakPlayer::FramesUntil(Ready ready, double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrame) {
        if (ready()) return true;
        Frame();
    }
    return ready();
}

// Every violation counts towards the exit code, but only the first 20 are printed, which keeps a
// rule that breaks on each frame from flooding the output.
void SoakPlayer::Broken(const std::string& what) {
    ++violations_;
    if (violations_ <= 20) out_ << "soak: level " << level_ + 1 << " of the run: " << what << "\n";
}

// True only if a click at the object's screen point would be handled by that very object. Being
// active is not enough: a different handler at that point makes it false, as does an object with
// no screen point.
bool SoakPlayer::Clickable(const char* name) {
    engine::Scene& scene = runner_->session().scene();
    engine::GameObject* object = scene.FindActive(name);
    const auto point = object && object->activeInHierarchy() ? runner_->ObjectPoint(*object) : std::nullopt;
    return point && scene.events().ClickHandlerAt(*point) == object;
}

// Returns true once the next board has replaced the won one. A false result stops the whole run.
bool SoakPlayer::PlayLevel() {
    game::GameManager* gm = Manager();
    if (!gm) return false;
    if (!FramesUntil([&] { return runner::BoardAccepting(*Manager()); }, kLockBound)) {
        Broken("the new board does not take taps");
        return false;
    }
    invariants_.Watch(*gm);
    game::LevelSolver solver;
    std::uniform_real_distribution<double> chance(0, 1);
    int retries = 0;
    for (int moves = 0; moves < kMaxMovesPerLevel; ++moves) {
        // Fetched again each turn, because the pour or retry of the previous turn has run frames
        // since.
        gm = Manager();
        const game::BoardModel& board = gm->Board();
        if (board.Won()) return LeaveVictory();
        // Solved afresh each turn, since a random move may have left the earlier solution or made
        // the board unsolvable.
        const game::SolveReport report = solver.Solve(game::PourPuzzle::FromBoard(board));
        if (!report.solvable) {
            // The 21st dead position in a level gives up. A retry also uses up one of the 200
            // turns, because continue still advances the counter.
            if (++retries > kMaxRetriesPerLevel || !Retry()) return false;
            continue;
        }
        const std::vector<game::PourMove> legal = board.LegalPours();
        // front() needs a non-empty solution; won boards and unsolvable ones have already been
        // handled above.
        game::PourMove move = report.solution.front();
        // In the first 40 turns about 70% of the moves are random; the remaining 160 follow the
        // solver so that the level can finish. The empty test must precede the pick, as size() - 1
        // would wrap around for an empty list; with 5 legal pours the index runs from 0 to 4.
        if (moves < kMovesBeforeSolving && !legal.empty() && chance(random_) < 0.7) {
            move = legal[std::uniform_int_distribution<size_t>(0, legal.size() - 1)(random_)];
            ++randomMoves_;
        } else {
            ++solverMoves_;
        }
        if (!Pour(move.from, move.to)) return false;
    }
    Broken("no win after " + std::to_string(kMaxMovesPerLevel) + " moves");
    return false;
}

// A pour is two taps, source then destination, and the second is sent only once the board takes
// taps again after the lift.
bool SoakPlayer::Pour(int from, int to) {
    if (!runner_->Execute("tap " + std::to_string(from))) return false;
    // Frames run inside Execute bypass Frame, so the tap is added to the total by hand.
    ++frames_;
    if (!FramesUntil([] { return runner::BoardAccepting(*Manager()); }, kLockBound)) {
        Broken("the input lock stayed on after lifting pillar " + std::to_string(from));
        return false;
    }
    if (!runner_->Execute("tap " + std::to_string(to))) return false;
    ++frames_;
    // The move ends with the board taking taps again, or with the win that keeps it locked.
    const bool ended = FramesUntil(
        [] {
            const game::GameManager& gm = *Manager();
            return runner::BoardAccepting(gm) || gm.Board().Won();
        },
        kLockBound);
    if (!ended) Broken("the input lock stayed on after a move from pillar " + std::to_string(from) + " to " +
                       std::to_string(to));
    return ended;
}

bool SoakPlayer::Retry() {
    ++retries_;
    if (!runner_->Execute("click RetryBtn")) return false;
    ++frames_;
    // The old board must go first: waiting only for taps to be accepted could succeed at once on
    // the board being replaced. Watch then takes the new board's ring count.
    if (!FramesUntil([&] { return !invariants_.Watching(*Manager()); }, kLockBound)) {
        Broken("retry brought no new board");
        return false;
    }
    if (!FramesUntil([] { return runner::BoardAccepting(*Manager()); }, kLockBound)) {
        Broken("the retried board does not take taps");
        return false;
    }
    invariants_.Watch(*Manager());
    return true;
}

// Handles an optional prize offer, waits for a way out, then waits until the watched board has
// been replaced. PlayLevel starts watching the new one on its next call.
bool SoakPlayer::LeaveVictory() {
    std::uniform_real_distribution<double> chance(0, 1);
    bool offerHandled = false;
    bool declined = false;  // "No, thanks" leaves the screen by itself
    const bool left = FramesUntil(
        [&] {
            // The flag lets the offer be answered once although this condition runs every frame.
            // Taking it leaves the wait running until the continue button can be clicked;
            // declining ends the wait at once if the click succeeded.
            if (!offerHandled && Clickable("lostBtn")) {
                offerHandled = true;
                if (chance(random_) < kUnlockShare) {
                    runner_->Execute("click playVideoBtn");
                    // The callback is delivered by script right after the click, so the run does
                    // not wait for a video.
                    runner_->Execute("callback victoryPanel VideoCallback suss");
                } else {
                    declined = runner_->Execute("click lostBtn");
                }
            }
            return declined || Clickable("continueBtn");
        },
        kVictoryBound);
    if (!left) {
        Broken("the victory screen offered no way on");
        return false;
    }
    if (declined) {
        // Already on the way to the next level.
    } else if (!offerHandled && Clickable("adPanel") && chance(random_) < kVideoShare) {
        runner_->Execute("click adPanel");
        runner_->Execute("callback adPanel VideoCallback suss");
    } else {
        runner_->Execute("click continueBtn");
    }
    ++frames_;
    if (!FramesUntil([&] { return !invariants_.Watching(*Manager()); }, kLockBound)) {
        Broken("continue brought no new board");
        return false;
    }
    return true;
}

}  // namespace soak
