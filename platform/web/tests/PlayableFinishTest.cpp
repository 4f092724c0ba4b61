#include "platform/web/PlayableFinish.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

engine::StoreChange Set(const char* key, engine::StoreValue value) { return {engine::StoreChange::Op::Set, key, value}; }

TEST(PlayableFinishTest, DueOnceOnTheWriteThatFinishesTheLastLevel) {
    struct Case {
        int levels;
        std::vector<engine::StoreChange> changes;
        int dueAt;  // index of the change that makes it due, -1 for never
    };
    const engine::StoreChange clear{engine::StoreChange::Op::Clear, {}, {}};
    const Case cases[] = {
        // A fresh run stores level 1 first; each win stores the next level.
        {3, {Set("Level", 1), Set("Gold", 20), Set("Level", 2), Set("Level", 3), Set("Level", 4), Set("Level", 5)}, 4},
        {1, {Set("Level", 1), Set("Level", 2), Set("Level", 3)}, 1},
        // Other keys, other types and clears never count.
        {2, {Set("Gold", 9), Set("Level", std::string("3")), Set("Level", 2.5f), clear, Set("Level", 2)}, -1},
        // Fewer than one level reads as one.
        {0, {Set("Level", 1), Set("Level", 2)}, 1},
    };
    for (const Case& c : cases) {
        platform::web::PlayableFinish finish(c.levels);
        int dueAt = -1, dueCount = 0;
        for (size_t i = 0; i < c.changes.size(); ++i)
            if (finish.Observe(c.changes[i])) {
                if (dueAt < 0) dueAt = static_cast<int>(i);
                ++dueCount;
            }
        EXPECT_EQ(dueAt, c.dueAt) << "levels " << c.levels;
        EXPECT_EQ(dueCount, c.dueAt < 0 ? 0 : 1) << "levels " << c.levels;
        EXPECT_EQ(finish.finished(), c.dueAt >= 0);
    }
}

}  // namespace
