// A player tapping faster than the rings move loses no move: every tap made while the board is
// locked is kept and carried out once it is at rest.
#include <gtest/gtest.h>

#include <sstream>

#include "app/runner/DemoPlayer.h"

namespace {

TEST(KeptTaps, APlayerTappingEveryQuarterSecondLosesNoMoveOverLevelsOneToThirty) {
    runner::DemoPlayer::Options options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    options.levels = 30;
    options.tapEvery = 0.25;
    std::ostringstream out;
    const int status = runner::DemoPlayer(options).Play(out);
    const std::string text = out.str();
    ASSERT_EQ(status, 0) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
    EXPECT_NE(text.find("won level 30 "), std::string::npos);
    // The rhythm outran the rings: taps were made while the board was locked, and none was lost.
    int kept = 0;
    for (size_t at = text.find(" taps made while rings moved"); at != std::string::npos;
         at = text.find(" taps made while rings moved", at + 1)) {
        const size_t begin = text.rfind(' ', at - 1) + 1;
        kept += std::stoi(text.substr(begin, at - begin));
    }
    RecordProperty("taps_made_while_locked", kept);
    EXPECT_GT(kept, 30);
}

}  // namespace
