// What a process killed between two store writes leaves behind. After every write of the game the
// store file is read through a connection of its own, which sees exactly what a kill at that
// moment would keep: the committed rows. A frame (or a script command that is not a frame) must
// then show either the committed state from before it or the one after it, never one in between:
// the writes that belong together (a win's level, gold and progress; a buy's gold and skin; a
// prize's unlock and the next pick) are kept all or none.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <map>
#include <sstream>

#include "app/runner/ScenarioRunner.h"
#include "engine/store/KeyValueStore.h"
#include "game/shop/ItemRoot.h"
#include "tests/app/LevelFixture.h"

using testing_runner::LevelFixture;
using testing_runner::ScratchDir;
using testing_runner::StepRun;

namespace {

using Rows = std::map<std::string, std::string>;  // key -> "type|value", as committed

// The committed rows of a store file, read by a connection that is not the game's.
class CommittedRows {
public:
    explicit CommittedRows(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~CommittedRows() { sqlite3_close(db_); }
    CommittedRows(const CommittedRows&) = delete;
    CommittedRows& operator=(const CommittedRows&) = delete;

    Rows Read() const {
        Rows rows;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &statement, nullptr) != SQLITE_OK)
            return rows;  // no table yet: nothing committed
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto text = [&](int column) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                return std::string(t ? t : "");
            };
            rows[text(0)] = text(1) + "|" + text(2);
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* db_ = nullptr;
};

std::string Describe(const Rows& rows) {
    std::ostringstream out;
    for (const auto& [key, value] : rows) out << "  " << key << " = " << value.substr(0, 80) << "\n";
    return out.str();
}

// The keys whose committed values differ between two states.
std::string Difference(const Rows& a, const Rows& b) {
    std::string keys;
    Rows all = a;
    all.insert(b.begin(), b.end());
    for (const auto& [key, ignored] : all) {
        const auto x = a.find(key);
        const auto y = b.find(key);
        const bool same = (x == a.end()) == (y == b.end()) && (x == a.end() || x->second == y->second);
        if (!same) keys += (keys.empty() ? "" : ", ") + key;
    }
    return keys;
}

// A game on a data folder whose every write is followed by a look at what a kill would keep.
class KillPoints {
public:
    KillPoints() : run_(dir_.path().string()), rows_((dir_.path() / "ringpour.db").string()) {
        engine::KeyValueStore& store = run_.runner().store();
        store.SetObserver([trace = store.observer(), this](const engine::StoreChange& change) {
            if (trace) trace(change);
            seen_.push_back(rows_.Read());
        });
    }

    // Runs the script; every "advance" frame by frame. Each step's kill points must show the state
    // before the step or the one after it. Returns false when a command failed.
    bool Run(const std::string& script) {
        std::istringstream lines(script);
        for (std::string line; std::getline(lines, line);) {
            double seconds = 0;
            if (std::sscanf(line.c_str(), "advance %lf", &seconds) == 1) {
                const long long frames = static_cast<long long>(std::ceil(seconds * 60 - 1e-6));
                for (long long i = 0; i < frames; ++i)
                    if (!Step("frames 1", line)) return false;
            } else if (!Step(line, line)) {
                return false;
            }
        }
        return true;
    }

    const std::vector<std::string>& torn() const { return torn_; }
    Rows Now() const { return rows_.Read(); }
    StepRun& run() { return run_; }

private:
    bool Step(const std::string& command, const std::string& line) {
        const Rows before = rows_.Read();
        seen_.clear();
        const bool ok = run_.Run(command + "\n");
        const Rows after = rows_.Read();
        for (size_t k = 0; k < seen_.size(); ++k) {
            if (seen_[k] == before || seen_[k] == after) continue;
            torn_.push_back("a kill after write " + std::to_string(k + 1) + " of " + std::to_string(seen_.size()) +
                            " in \"" + line + "\" keeps a state that is neither before nor after it (differs from "
                            "before in: " + Difference(before, seen_[k]) + "; from after in: " +
                            Difference(seen_[k], after) + ")\n" + Describe(seen_[k]));
            break;
        }
        return ok;
    }

    ScratchDir dir_;
    StepRun run_;
    CommittedRows rows_;
    std::vector<Rows> seen_;
    std::vector<std::string> torn_;
};

std::string WinAndWait(double after) {
    return std::string(LevelFixture::kWin) + "advance " + std::to_string(LevelFixture::kVictoryDelay + after) + "\n";
}

// A stored catalogue: the default skin selected, the given gold skins owned, the rest locked.
std::string Catalogue(const std::map<int, game::Items>& changes) {
    game::ItemRoot root;
    for (int i = 0; i < 18; ++i) root.itemList.push_back(i == 0 ? game::Items{true, "Selected", 0} : game::Items{false, "Lock", 0});
    for (const auto& [i, item] : changes) root.itemList[static_cast<size_t>(i)] = item;
    return "store text ItemRoot " + root.ToJson() + "\n";
}

TEST(CommitScenario, EveryCommitThatWritesSeveralKeysIsKeptWholeOrNotAtAll) {
    const std::string progress = "store int Level 1\nstore int Gold 700\n";
    const std::string openShop = "click ShopBtn\nadvance 0.3\n";
    struct Case {
        const char* name;
        std::string before;  // the stored values and resources, before `start`
        std::string play;    // from `start` on
    };
    // Award 40, boost 3, progress 0.25 a level; three levels, so the third win starts over.
    const LevelFixture levels(LevelFixture::Repeat(3, 40, 3, 0.25));
    const std::string start = "start\nclick startBtn\nadvance 0.4\n";
    const Case cases[] = {
        {"the first run's clear and its first values", levels.Header(), start},
        {"a stored catalogue repaired at the start", progress + levels.Header() +
             Catalogue({{2, {true, "Selected", 0}}, {3, {true, "Selected", 0}}}), start},
        {"a win, its award and progress", progress + levels.Header(), start + WinAndWait(1) + "click continueBtn\nadvance 0.6\n"},
        {"the last level won: the start over", "store int Level 3\nstore int Gold 700\n" + levels.Header(),
         start + WinAndWait(1) + "click continueBtn\nadvance 0.6\n"},
        {"the multiplier video and the continue it leads to", progress + levels.Header(),
         start + WinAndWait(1) + "click adPanel\ncallback adPanel VideoCallback suss\nadvance 0.6\n"},
        {"the prize unlocked by video, then settled", progress + "store float process 0.9\n" + levels.Header(),
         start + WinAndWait(0.6) + "click playVideoBtn\ncallback victoryPanel VideoCallback suss\nadvance 0.1\n"
                                   "click continueBtn\nadvance 0.6\n"},
        {"the prize declined, then settled", progress + "store float process 0.9\n" + levels.Header(),
         start + WinAndWait(0.6) + "click lostBtn\nadvance 0.6\n"},
        {"the add-gold video", progress + levels.Header(),
         start + openShop + "click addCoinBtn\ncallback addCoinBtn VideoCallback suss\nadvance 0.1\n"},
        {"a gold buy, through the roulette", progress + levels.Header(), start + openShop + "click buyBtn\nadvance 22\n"},
        {"a gold buy of the last locked skin", progress + levels.Header() + Catalogue([] {
             std::map<int, game::Items> owned;
             for (int i = 1; i < 18; ++i)
                 if ((i < 4 || i > 8) && i != 9) owned[i] = {false, "Unlock", 0};
             return owned;
         }()), start + openShop + "click buyBtn\nadvance 0.5\n"},
        {"a shop skin unlocked by its video", progress + levels.Header() + Catalogue({{4, {false, "Lock", 1}}}),
         start + openShop + "click ShopItem_4/unLockBtn\ncallback ShopItem_4 VideoCallback suss\nadvance 0.1\n"},
        {"an owned skin selected in the shop", progress + levels.Header() + Catalogue({{2, {false, "Unlock", 0}}}),
         start + openShop + "click ShopItem_2\nadvance 0.1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KillPoints game;
        ASSERT_TRUE(game.run().Run(c.before));
        ASSERT_TRUE(game.Run(c.play)) << game.run().Result().trace.back().dump();
        for (const std::string& torn : game.torn()) ADD_FAILURE() << torn;
    }
}

}  // namespace
