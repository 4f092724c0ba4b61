#include "platform/web/PlayableFinish.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/store/KeyValueStore.h"

namespace {

// One frame's look at the store after an optional write of "Level".
struct Step {
    enum class Write { None, Int, Text, Clear } write;
    int level = 0;
};

TEST(PlayableFinishTest, DueOnceAtTheFirstLookAfterTheLastLevel) {
    using W = Step::Write;
    struct Case {
        int levels;
        std::vector<Step> steps;
        int dueAt;  // the step at which it is due, -1 for never
    };
    const Case cases[] = {
        // A fresh run: nothing stored, then level 1, then one more level per win.
        {3, {{W::None}, {W::Int, 1}, {W::Int, 2}, {W::None}, {W::Int, 3}, {W::Int, 4}, {W::None}, {W::Int, 5}}, 5},
        {1, {{W::Int, 1}, {W::Int, 2}, {W::Int, 3}}, 1},
        // A level stored as text is no level; a clear starts over.
        {2, {{W::Int, 1}, {W::Text, 3}, {W::Clear}, {W::Int, 2}}, -1},
        // Fewer than one level reads as one.
        {0, {{W::Int, 1}, {W::Int, 2}}, 1},
    };
    for (const Case& c : cases) {
        engine::MemoryStore store;
        platform::web::PlayableFinish finish(c.levels);
        int dueAt = -1, dueCount = 0;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const Step& s = c.steps[i];
            if (s.write == W::Int) store.SetInt("Level", s.level);
            if (s.write == W::Text) store.SetString("Level", std::to_string(s.level));
            if (s.write == W::Clear) store.ClearAll();
            if (finish.Check(store)) {
                if (dueAt < 0) dueAt = static_cast<int>(i);
                ++dueCount;
            }
        }
        EXPECT_EQ(dueAt, c.dueAt) << "levels " << c.levels;
        EXPECT_EQ(dueCount, c.dueAt < 0 ? 0 : 1) << "levels " << c.levels;
        EXPECT_EQ(finish.finished(), c.dueAt >= 0) << "levels " << c.levels;
    }
}

}  // namespace
