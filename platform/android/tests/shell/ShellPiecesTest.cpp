// The Android shell's pieces that run the same on the desktop: assets through SDL's file access,
// touches by finger id, and the game area inside the display's safe area.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/android/shell/SafeAreaBox.h"
#include "platform/android/shell/SdlAssetFiles.h"
#include "platform/android/shell/TouchTracker.h"

namespace {

namespace fs = std::filesystem;
using platform::android::SafeAreaBox;
using platform::android::SdlAssetFiles;
using platform::android::TouchTracker;

// Three of the refused paths lead to outside.txt, by one parent step, by steps through fonts, and
// by absolute path. That file really exists, so an empty result for them means the path was
// refused, not that nothing was there.
TEST(SdlAssetFiles, ReadsFilesUnderTheRootAndNothingOutsideIt) {
    const fs::path root = fs::temp_directory_path() / ("ringpour-assets-" + std::to_string(::getpid()));
    fs::create_directories(root / "fonts");
    // The explicit length keeps all four bytes; without it the string would end at the zero byte
    // and the test would not notice a read that stops there.
    const std::string binary("a\0b\xff", 4);
    std::ofstream(root / "fonts" / "f.ttf", std::ios::binary) << binary;
    std::ofstream(root / "levelConfig1030.json") << "{}";
    std::ofstream(root.parent_path() / "outside.txt") << "secret";

    struct Case {
        std::string path;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"fonts/f.ttf", binary},
        {"levelConfig1030.json", "{}"},
        {"missing.json", std::nullopt},
        {"../outside.txt", std::nullopt},
        {"fonts/../../outside.txt", std::nullopt},
        {(root.parent_path() / "outside.txt").string(), std::nullopt},
        {"", std::nullopt},
    };
    const SdlAssetFiles files(root.string());
    for (const Case& c : cases) EXPECT_EQ(files.Read(c.path), c.bytes) << c.path;
    fs::remove_all(root);
    // This file lies beside the root, so removing the root does not reach it.
    fs::remove(root.parent_path() / "outside.txt");
}

TEST(TouchTracker, TheFirstFingerDrivesThePointerAndOthersAreIgnoredUntilItLifts) {
    using Phase = TouchTracker::Phase;
    using Type = engine::PointerInput::Type;
    struct Step {
        int64_t finger;
        Phase phase;
        std::optional<Type> gives;
    };
    // Finger 7 presses first and owns the pointer, so the down, move and up of finger 9 give
    // nothing. Once 7 lifts, its own late move gives nothing either, and a new down of 9 becomes a
    // press. The last step is a release, which is why pressed() must be false at the end.
    const Step steps[] = {
        {7, Phase::Down, Type::Press},  {9, Phase::Down, std::nullopt}, {9, Phase::Move, std::nullopt},
        {7, Phase::Move, Type::Move},   {9, Phase::Up, std::nullopt},   {7, Phase::Up, Type::Release},
        {7, Phase::Move, std::nullopt}, {9, Phase::Down, Type::Press},  {9, Phase::Up, Type::Release},
    };
    TouchTracker touches;
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(i++));
        // The counter has already been raised, so step 0 is at (10, 20) and each step has its own
        // position; a stale one would be caught.
        const glm::vec2 at(10.0f * i, 20.0f * i);
        const auto pointer = touches.Finger(s.finger, s.phase, at);
        ASSERT_EQ(pointer.has_value(), s.gives.has_value());
        if (!pointer) continue;
        EXPECT_EQ(pointer->type, *s.gives);
        EXPECT_EQ(pointer->screen, at);
    }
    EXPECT_FALSE(touches.pressed());
}

TEST(SafeAreaBox, TheGameAreaIsTheLargest916BoxInsideTheSafeArea) {
    struct Case {
        const char* device;
        glm::ivec2 display;
        SafeAreaBox::Insets insets;
        glm::ivec2 expectedSize;
    };
    // Insets are left, top, right, bottom. For the tall notch, 2340 - 400 - 130 leaves 1810 rows,
    // and 1810 * 9 / 16 = 1018.1 gives a width of 1018. With side cutouts the height of 1080 is
    // the limit, and 607.5 is cut to 607. In the first case the width is the limit: 1080 * 16 / 9
    // = 1920 fits in the 2220 rows left.
    const Case cases[] = {
        {"notch and gesture bar", {1080, 2400}, {0, 120, 0, 60}, {1080, 1920}},
        {"tall phone, tall notch", {1080, 2340}, {0, 400, 0, 130}, {1018, 1810}},
        {"no insets, 16:9", {720, 1280}, {0, 0, 0, 0}, {720, 1280}},
        {"side cutouts (landscape hardware)", {2400, 1080}, {140, 0, 140, 0}, {607, 1080}},
        {"insets that leave nothing are ignored", {1080, 1920}, {0, 1200, 0, 1200}, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        const SafeAreaBox box(c.display, c.insets);
        EXPECT_EQ(box.viewportSize(), c.expectedSize);
        const glm::ivec4 v = box.viewport();
        const int top = c.display.y - v.y - v.w;  // the viewport counts from the bottom
        // In the last case 1200 + 1200 exceeds the 1920 rows, so the box fills the display and
        // cannot clear the insets.
        const bool ignored = c.insets.top + c.insets.bottom >= c.display.y;
        if (!ignored) {
            EXPECT_GE(v.x, c.insets.left);
            EXPECT_LE(v.x + v.z, c.display.x - c.insets.right);
            EXPECT_GE(top, c.insets.top) << "under the notch";
            EXPECT_GE(v.y, c.insets.bottom) << "under the gesture bar";
        }
        // The corners of the game area are the corners of the virtual screen.
        EXPECT_NEAR(box.ToVirtual({v.x, top}).x, 0, 0.01);
        EXPECT_NEAR(box.ToVirtual({v.x, top}).y, 0, 0.01);
        // The far corner is 1080 by 1920 whatever the box measures in pixels; the 607 by 1080 box
        // is scaled up by about 1.78.
        EXPECT_NEAR(box.ToVirtual({v.x + v.z, top + v.w}).x, 1080, 0.01);
        EXPECT_NEAR(box.ToVirtual({v.x + v.z, top + v.w}).y, 1920, 0.01);
    }
}

}  // namespace
