/*
 * Sets fill amounts inside, outside and at the ends of the range on one image and checks what it
 * stores, infinities and NaN included.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Image.h"

namespace enginetest {
namespace {

TEST(ImageTest, FillAmountIsKeptBetweenZeroAndOne) {
    struct Case {
        float set, stored;
    };
    // NaN compares false with everything, so an ordinary clamp could let it through; it must be
    // stored as 0.
    const Case cases[] = {
        {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {1.5f, 1.0f}, {-0.2f, 0.0f},
        {std::numeric_limits<float>::infinity(), 1.0f}, {-std::numeric_limits<float>::infinity(), 0.0f},
        {std::nanf(""), 0.0f},
    };
    engine::Image image;
    EXPECT_EQ(image.fillAmount(), 1.0f) << "a new image is full";
    for (const Case& c : cases) {
        image.SetFillAmount(c.set);
        EXPECT_EQ(image.fillAmount(), c.stored) << "set " << c.set;
    }
}

}  // namespace
}  // namespace enginetest
