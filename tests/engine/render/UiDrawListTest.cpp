// The area in which two UI frames differ: what a renderer repaints when only part of the UI moved.
#include <optional>

#include <gtest/gtest.h>

#include "engine/render/UiDrawList.h"

namespace engine {
namespace {

// A list of axis-aligned quads, each given as (x, y, width, height) in target pixels.
UiDrawList Quads(std::initializer_list<glm::vec4> rects, glm::ivec2 target = {200, 100}) {
    // Each quad adds four vertices in corner order, so quad n owns vertices 4n to 4n + 3. One
    // batch spans them all, which leaves positions, colours, quad count and target size as the
    // only differences between lists.
    UiDrawList list;
    list.Clear(target);
    for (const glm::vec4& r : rects) {
        for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
            UiVertex v;
            v.position = glm::vec2(r.x, r.y) + corner * glm::vec2(r.z, r.w);
            list.vertices.push_back(v);
        }
    }
    list.batches.push_back({-1, 0, static_cast<int>(list.vertices.size())});
    return list;
}

TEST(UiDrawListTest, ChangedAreaCoversWhatMovedFromWhereItWasToWhereItIs) {
    const UiDrawList before = Quads({{10, 10, 20, 20}, {100, 50, 10, 10}});
    // An area is (x, y, width, height), grown by one pixel on each side and cut to the target.
    // When the second quad grows, old and new together span 98..112 by 48..62, giving (97, 47, 16,
    // 16). An all-zero area means nothing to repaint, while nullopt means the whole UI.
    struct Case {
        const char* name;
        UiDrawList after;
        std::optional<glm::ivec4> area;
    } const cases[] = {
        {"nothing changed", before, glm::ivec4(0)},
        {"the second quad grew", Quads({{10, 10, 20, 20}, {98, 48, 14, 14}}), glm::ivec4(97, 47, 16, 16)},
        {"the first quad moved right", Quads({{40, 10, 20, 20}, {100, 50, 10, 10}}), glm::ivec4(9, 9, 52, 22)},
        {"a colour changed, nothing moved",
         [&] {
             UiDrawList l = before;
             // Vertices 4 to 7 are the second quad, so its unmoved 10 by 10 box is expected, grown
             // to 12 by 12.
             for (int v = 4; v < 8; ++v) l.vertices[static_cast<size_t>(v)].top = glm::vec4(1, 0, 0, 1);
             return l;
         }(),
         glm::ivec4(99, 49, 12, 12)},
        {"a quad near the edge stays inside the target", Quads({{10, 10, 20, 20}, {195, 95, 10, 10}}),
         glm::ivec4(99, 49, 101, 51)},
        {"a quad more: the whole UI", Quads({{10, 10, 20, 20}, {100, 50, 10, 10}, {0, 0, 5, 5}}), std::nullopt},
        {"another target size: the whole UI", Quads({{10, 10, 20, 20}, {100, 50, 10, 10}}, {400, 200}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<glm::ivec4> area = ChangedArea(before, c.after);
        // Both must agree on having an area before either is dereferenced.
        ASSERT_EQ(area.has_value(), c.area.has_value());
        if (area) {
            EXPECT_EQ(*area, *c.area);
        }
    }
}

}  // namespace
}  // namespace engine
