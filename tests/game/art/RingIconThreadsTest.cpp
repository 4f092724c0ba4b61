// Ring icons painted on several threads: each picture's bands are shared among the painter's own
// threads, and two pictures may be painted at once (the UI is laid out on a thread of its own while
// the board is drawn). Every picture must come out as the careful painter, on one thread, paints it.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/render/Mesh.h"
#include "game/art/RingIcon.h"
#include "game/scene/SkinLooks.h"
#include "tests/game/art/PictureDifference.h"

namespace game {
namespace {

TEST(RingIconThreads, PicturesPaintedAtOnceOnSeveralThreadsComeOutWhole) {
    const std::vector<SkinLook>& looks = SkinLooks();
    const glm::ivec2 size(141, 141);
    auto paint = [&](size_t which, RingIcon::Care care) {
        engine::Mesh mesh;
        mesh.shape = looks[which].shape;
        return RingIcon::PaintStack(mesh, {glm::vec3(looks[which].color), looks[which].gloss, 64}, size, care);
    };
    constexpr size_t kPictures = 6;
    std::vector<engine::RgbaImage> quick(kPictures);
    std::thread other([&] {
        for (size_t i = 1; i < kPictures; i += 2) quick[i] = paint(i, RingIcon::Care::Quick);
    });
    for (size_t i = 0; i < kPictures; i += 2) quick[i] = paint(i, RingIcon::Care::Quick);
    other.join();
    for (size_t i = 0; i < kPictures; ++i) {
        SCOPED_TRACE("skin " + looks[i].suffix);
        const PictureDifference d = Compare(quick[i], paint(i, RingIcon::Care::Careful));
        EXPECT_LE(d.largest, 2);
        EXPECT_EQ(quick[i].size, size);
    }
}

}  // namespace
}  // namespace game
