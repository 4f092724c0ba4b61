#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace enginetest {
namespace {

using engine::Ease;

// Every curve starts at 0 and ends at 1, so tweens land exactly on their targets.
TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
    const Ease all[] = {Ease::Linear,  Ease::InQuad,  Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                        Ease::InOutCubic, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutBack, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(engine::Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::Evaluate(e, 1.0f), 1.0f, 1e-6f);
    }
    EXPECT_EQ(engine::kDefaultEase, Ease::OutQuad);
}

}  // namespace
}  // namespace enginetest
