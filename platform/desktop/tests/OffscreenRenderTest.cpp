// Frames rendered offscreen (EGL, no window or display) and checked for real content: the board's
// pillars, rings and buttons in their colours where the scene puts them, pressed and disabled
// buttons, labels with outlines, ring icons drawn from the ring meshes, and screenshots written as
// PNG. Every test skips itself where no GL context can be made.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/ScenarioRunner.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/SpriteArt.h"
#include "platform/files/FolderFiles.h"
#include "platform/gl/PngFile.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/scene/BoardAssets.h"
#include "app/desktop/DesktopOptions.h"
#include "platform/desktop/tests/GameFrames.h"
#include "platform/desktop/tests/TestBoard.h"
#include "platform/gl/FrameRenderer.h"
#include "platform/desktop/render/OffscreenGl.h"
#include "tests/engine/scene/TestScene.h"

namespace platform::desktop {
namespace {

namespace fs = std::filesystem;

const platform::FolderFiles kAssets{RINGPOUR_ASSET_DIR};
constexpr glm::ivec2 kSize{270, 480};  // a quarter of the virtual screen on each side

// Channels run from 0 to 255 but are held as int, so tests can subtract and add margins without
// wrapping.
struct Rgb {
    int r, g, b;
    // The weights add up to 1000, so white gives 255 and pure red 299 * 255 / 1000 = 76 after
    // integer division.
    int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
    // The gap between the strongest and weakest channel: 0 for any grey, large for a vivid colour,
    // whatever the brightness.
    int spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

// Lets the tests sample a frame by virtual screen position, so their coordinates don't depend on
// the resolution it was rendered at.
class Picture {
public:
    explicit Picture(engine::RgbaImage image) : image_(std::move(image)) {}
    // The pixel under a virtual screen point (1080 x 1920, origin top left).
    Rgb At(glm::vec2 screen) const {
        // In a 270 x 480 frame the virtual point (540, 420) reads pixel (135, 105). Points outside
        // the screen are clamped to the nearest edge pixel, so a wrong position yields a colour
        // rather than a failure.
        const glm::ivec2 p = glm::clamp(glm::ivec2(screen * glm::vec2(image_.size) / glm::vec2(1080, 1920)), glm::ivec2(0),
                                        image_.size - 1);
        const uint8_t* px = &image_.pixels[(static_cast<size_t>(p.y) * image_.size.x + p.x) * 4];
        return {px[0], px[1], px[2]};
    }
    // Colours told apart at 4 bits a channel.
    int DistinctColours() const {
        // The top four bits of red, green and blue pack into one 12-bit key, so the count can't
        // pass 4096 and small shading differences merge. Alpha is ignored.
        std::set<int> seen;
        for (size_t i = 0; i < image_.pixels.size(); i += 4)
            seen.insert((image_.pixels[i] >> 4) << 8 | (image_.pixels[i + 1] >> 4) << 4 | image_.pixels[i + 2] >> 4);
        return static_cast<int>(seen.size());
    }
    const engine::RgbaImage& image() const { return image_; }

private:
    engine::RgbaImage image_;
};

// One GL context serves the whole suite, while each test gets a fresh set of frames. The frames
// are dropped in TearDown, before the suite's context goes, because the renderer's GPU objects
// need a living context.
class OffscreenRenderTest : public ::testing::Test {
protected:
    // A failure here is only recorded; SetUp turns it into a skip with the reason for each test.
    static void SetUpTestSuite() {
        std::string error;
        gl_ = OffscreenGl::Create(OffscreenGl::Api::Core33, error);
        if (!gl_) skipReason_ = "no offscreen GL: " + error;
    }
    static void TearDownTestSuite() { gl_.reset(); }
    void SetUp() override {
        if (!gl_) GTEST_SKIP() << skipReason_;
        // Another context may have been made current by an earlier test, as the screenshot test
        // does, so this one is claimed again before any GL objects are created.
        gl_->MakeCurrent();
        std::string error;
        // No resources are given yet: each test has its own, and Render hands them to the
        // describer before drawing.
        frames = GameFrames::Create(gl::GlslDialect::Core33, kAssets, nullptr, error);
        ASSERT_TRUE(frames) << error;
    }
    void TearDown() override { frames.reset(); }

    // Scene and resources must belong together. The result is a copy read back from the GPU, so
    // earlier pictures stay valid when a test renders again.
    Picture Render(engine::Scene& scene, engine::Resources* resources) {
        frames->describer.SetResources(resources);
        frames->Render(scene, kSize);
        return Picture(frames->renderer->ReadImage());
    }

    // The game played headless on the test board, up to the end of `script`.
    std::unique_ptr<runner::ScenarioRunner> Play(const std::string& script) {
        auto r = std::make_unique<runner::ScenarioRunner>(TestRunOptions(), trace);
        std::istringstream in(TestBoardScript(script));
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. A failure shows the last 800 characters of the trace, where the cause is most
        // likely to be.
        EXPECT_EQ(r->Run(in), 0) << trace.str().substr(trace.str().size() > 800 ? trace.str().size() - 800 : 0);
        return r;
    }

    // The world point as the main camera sees it, in the virtual screen coordinates that
    // Picture::At takes. If the camera gives no point the result is (-1, -1), which At clamps to
    // the top left pixel.
    static glm::vec2 ScreenOf(engine::Scene& scene, glm::vec3 world) {
        auto point = scene.events().mainCamera()->WorldToScreenPoint(world);
        return point.value_or(glm::vec2(-1));
    }
    static glm::vec2 ScreenOf(engine::Scene& scene, const engine::GameObject& ui) {
        return scene.events().CanvasToScreen(ui.GetComponent<engine::RectTransform>()->CanvasCenter());
    }
    // Goes through the running game's GameManager, so it is for use after Play and while the
    // returned runner is alive. An index past the list throws.
    static const game::GamePillars& Pillar(int i) { return *game::GameManager::instance->pillarsList.at(static_cast<size_t>(i)).Get(); }

    static std::unique_ptr<OffscreenGl> gl_;
    static std::string skipReason_;
    std::unique_ptr<GameFrames> frames;
    std::ostringstream trace;
};

std::unique_ptr<OffscreenGl> OffscreenRenderTest::gl_;
std::string OffscreenRenderTest::skipReason_;

// Common opening of the scripts: it presses the start button and lets time pass until the board
// can be tapped. Tests append their own taps to it.
constexpr const char* kOnTheBoard = "start\nadvance 0.5\nclick startBtn\nadvance 1.5\n";

TEST_F(OffscreenRenderTest, TheBoardShowsPillarsRingsAndButtonsWhereTheSceneHasThem) {
    auto run = Play(kOnTheBoard);
    engine::Scene& scene = run->session().scene();
    const Picture picture = Render(scene, &run->session().resources());
    EXPECT_GT(picture.DistinctColours(), 150) << "a real picture, not a flat fill";

    // The level's first pillar holds all five rings (still the neutral white); the others are empty.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("pillar " + std::to_string(i));
        const engine::GameObject& pillar = Pillar(i).gameObject();
        const Rgb base = picture.At(ScreenOf(scene, pillar.Find("Base")->position() + glm::vec3(0.2f, 0.08f, -0.3f)));
        EXPECT_GT(base.b, base.g + 40) << "the pillar's violet base";
        EXPECT_GT(base.r, base.g);
    }
    // The count is asserted before the loop so that the ring checks can't pass by finding no
    // rings.
    const engine::GameObject* holder = Pillar(0).childParent.Get();
    ASSERT_EQ(holder->childCount(), 5);
    for (int k = 0; k < holder->childCount(); ++k) {
        // The front of the ring's tube, towards the camera.
        const Rgb ring = picture.At(ScreenOf(scene, holder->GetChild(k)->position() + glm::vec3(0, 0, -0.34f)));
        EXPECT_GT(ring.luma(), 170) << "ring " << k;
        EXPECT_LT(ring.spread(), 40) << "ring " << k << " is neutral";
    }
    // The HUD's retry button: blue around its white icon.
    const engine::GameObject* retry = scene.FindActive("RetryBtn");
    ASSERT_TRUE(retry);
    // Offset to the lower left of the button's centre, so the sample hits the blue face and not
    // the icon.
    const Rgb blue = picture.At(ScreenOf(scene, *retry) + glm::vec2(-50, 50));
    EXPECT_GT(blue.b, blue.r + 80);
    int brightest = 0;
    // Takes the brightest of 16 samples on a vertical line, so the test needn't know exactly where
    // the arrow's stroke runs.
    for (float dy = 10; dy <= 40; dy += 2) brightest = std::max(brightest, picture.At(ScreenOf(scene, *retry) + glm::vec2(0, dy)).luma());
    EXPECT_GT(brightest, 200) << "the white retry arrow below the icon's centre";
    // The soft gradient behind the board: light and bluish above, between the HUD's rows.
    const Rgb sky = picture.At({540, 420});
    EXPECT_GT(sky.luma(), 170);
    EXPECT_GT(sky.b, sky.r);
}

TEST_F(OffscreenRenderTest, MovedRingsTakeTheSkinColourOnASatisfiedPillar) {
    // The first tap picks pillar 0 and the second sends rings to pillar 1. The pauses let the
    // animations end, so the rings are sampled at rest.
    auto run = Play(std::string(kOnTheBoard) + "tap 0\nadvance 0.8\ntap 1\nadvance 2\n");
    engine::Scene& scene = run->session().scene();
    const Picture picture = Render(scene, &run->session().resources());
    const engine::GameObject* holder = Pillar(1).childParent.Get();
    ASSERT_EQ(holder->childCount(), 3) << "three rings moved onto the three-ring pillar";
    // The second of the three rings, sampled at the front of its tube. Red must now lead by a
    // clear margin, where an unmoved ring has a spread below 40.
    const Rgb ring = picture.At(ScreenOf(scene, holder->GetChild(1)->position() + glm::vec3(0, 0, -0.34f)));
    EXPECT_GT(ring.r, ring.g + 60) << "the default skin's red";
    EXPECT_GT(ring.r, ring.b + 40);
}

TEST_F(OffscreenRenderTest, TheVictoryScreenShowsItsCardAndContinueButton) {
    // Three of the five rings go to pillar 1 first; the second pair of taps sends the remaining
    // two to pillar 2, which completes the level. The long last wait gives the victory screen time
    // to open.
    auto run = Play(std::string(kOnTheBoard) + "tap 0\nadvance 0.8\ntap 1\nadvance 2\ntap 0\nadvance 0.8\ntap 2\nadvance 5\n");
    engine::Scene& scene = run->session().scene();
    const engine::GameObject* button = scene.FindActive("continueImg");
    ASSERT_TRUE(button) << "the victory screen is open";
    const Picture picture = Render(scene, &run->session().resources());
    // Right of and below the button's centre, to hit its green face.
    const Rgb green = picture.At(ScreenOf(scene, *button) + glm::vec2(240, 50));
    EXPECT_GT(green.g, green.r + 60);
    EXPECT_GT(green.g, green.b + 60);
    const Rgb card = picture.At(ScreenOf(scene, *scene.FindActive("Card")) + glm::vec2(-380, 0));
    EXPECT_GT(card.luma(), 200) << "the white card";
}

// A canvas of our own for the UI pieces.
class CanvasFixture : public enginetest::TestScene {
public:
    // The scene comes from the base class, which is constructed first, so the canvas can already
    // be created in it here.
    CanvasFixture() : canvas(scene.CreateObject("Canvas")) { canvas.AddComponent<engine::Canvas>(); }
    // Adds a child of the canvas centred on `at`: a size of {600, 300} at {0, 0} covers x from
    // -300 to 300 and y from -150 to 150.
    engine::GameObject& Element(const std::string& name, glm::vec2 at, glm::vec2 size) {
        engine::GameObject& o = scene.CreateObject(name, &canvas);
        o.localPosition = glm::vec3(at, 0);
        o.AddComponent<engine::RectTransform>(size);
        return o;
    }
    // Turns a canvas point into the virtual screen point that Picture::At expects.
    glm::vec2 Screen(glm::vec2 canvasPoint) { return scene.events().CanvasToScreen(canvasPoint); }
    engine::GameObject& canvas;
};

TEST_F(OffscreenRenderTest, ButtonsShowPressedAndDisabledStates) {
    CanvasFixture ui;
    engine::GameObject& o = ui.Element("Button", {0, 0}, {600, 300});
    o.AddComponent<engine::Image>().color = {0.3f, 0.6f, 1.0f, 1};
    auto& button = o.AddComponent<engine::Button>();
    ui.Frames(1);
    // Well within the 600 x 300 button: 100 units from its side and 90 from its nearer long edge,
    // so borders don't disturb the colour.
    const glm::vec2 inside = ui.Screen({-200, -60});
    const Rgb normal = Render(ui.scene, &ui.resources).At(inside);
    button.pressed = true;
    const Rgb pressed = Render(ui.scene, &ui.resources).At(inside);
    // Released before being disabled, so the grey measured next comes from the disabled state
    // alone.
    button.pressed = false;
    button.interactable = false;
    const Rgb disabled = Render(ui.scene, &ui.resources).At(inside);
    EXPECT_GT(normal.b, normal.r + 80);
    // Integer arithmetic: a normal luma of 150 gives a bound of 138, so the pressed button must
    // lose more than 8 percent.
    EXPECT_LT(pressed.luma(), normal.luma() * 92 / 100) << "held down: darker";
    EXPECT_GT(pressed.b, pressed.r + 60) << "and still blue";
    EXPECT_LT(disabled.spread(), 40) << "not interactable: grey";
    // A click makes it pop: the edge grows past where it was.
    button.interactable = true;
    // The click time is set by hand, which starts the pop without sending an input event.
    button.lastClickTime = ui.scene.time();
    ui.Frames(6);  // a tenth of a second into the pop
    const glm::vec2 justOutside = ui.Screen({304, 0});
    EXPECT_GT(Render(ui.scene, &ui.resources).At(justOutside).b, 0);
    // Describes the latest Render, so this check has to follow the one that drew the button in
    // mid-pop.
    EXPECT_TRUE(frames->describer.last().animating()) << "the pop asks for the next frame";
}

TEST_F(OffscreenRenderTest, LabelsHaveAFillAndAnOutline) {
    CanvasFixture ui;
    engine::GameObject& o = ui.Element("Label", {0, 0}, {900, 300});
    auto& text = o.AddComponent<engine::Text>("HHHH", 220);
    text.color = {1, 1, 1, 1};
    text.outlineColor = {0.1f, 0.05f, 0.3f, 1};
    text.outline = 10;
    ui.Frames(1);
    const Picture picture = Render(ui.scene, &ui.resources);
    int white = 0, outline = 0;
    // Walks along the label's middle line, where the crossbars of the H shapes give long runs of
    // fill and the gaps between letters show the outline.
    for (float x = -440; x < 440; x += 4) {
        const Rgb p = picture.At(ui.Screen({x, 0}));
        white += p.luma() > 230;
        // The outline colour is about (26, 13, 77), with a luma near 24, well under 60. Asking for
        // more blue than green keeps a plain black from counting.
        outline += p.luma() < 60 && p.b > p.g;
    }
    EXPECT_GT(white, 10) << "the letters' fill";
    EXPECT_GT(outline, 10) << "their dark outline";
    // The label reaches 150 units from its centre, so 400 is clear of it and shows the bare
    // background.
    const Rgb outside = picture.At(ui.Screen({0, 400}));
    EXPECT_GT(outside.luma(), 100) << "nothing drawn away from the label";
}

TEST_F(OffscreenRenderTest, RingIconsAreDrawnFromTheRingMeshesInGreyOrColour) {
    CanvasFixture ui;
    // Registered in the same resources that Render later passes to the describer.
    game::RegisterBoardAssets(ui.resources);
    struct Case {
        const char* sprite;
        bool colour;
    };
    // The order matters: the spread checks at the end pick their icon by index in this table.
    const Case cases[] = {{"Icon/Color_1", true}, {"Icon/1", false}, {"Model/UI/0", true}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Centres at -300, 0 and 300 with a width of 260 leave 40 units between neighbours, so no
        // icon bleeds into the samples of another.
        engine::GameObject& o = ui.Element(cases[i].sprite, {-300.0f + 300.0f * static_cast<float>(i), 0}, {260, 260});
        o.AddComponent<engine::Image>(cases[i].sprite);
    }
    ui.Frames(1);
    const Picture picture = Render(ui.scene, &ui.resources);
    // The icons end 130 units from the middle line, so this point is plain background to compare
    // against.
    const Rgb background = picture.At(ui.Screen({0, 600}));
    std::vector<int> spread;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].sprite);
        // Average what differs from the background inside the icon.
        const glm::vec2 centre(-300.0f + 300.0f * static_cast<float>(i), 0);
        long r = 0, g = 0, b = 0, n = 0;
        // A grid of 41 x 41 samples around the same centre the icon was placed at; the two
        // formulas must stay in step.
        for (float y = -120; y <= 120; y += 6)
            for (float x = -120; x <= 120; x += 6) {
                const Rgb p = picture.At(ui.Screen(centre + glm::vec2(x, y)));
                // Samples whose channels differ from the background by less than 30 in total are
                // left out, so the mean describes the ring and not the space around it.
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) < 30) continue;
                r += p.r, g += p.g, b += p.b, ++n;
            }
        // Must stop the test here: with no samples the mean below would divide by zero.
        ASSERT_GT(n, 100) << "a ring was drawn";
        const Rgb mean{static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
        spread.push_back(mean.spread());
        EXPECT_GT(mean.luma(), 110) << "lit, not a dark blot";
    }
    // The colour icons wear their skin's colour; the plain one is grey (its edges take a little of
    // the blue behind it).
    EXPECT_GT(spread[0], 60);
    EXPECT_GT(spread[2], 60);
    EXPECT_LT(spread[1], 40);
    // Around the rings the icon is see-through.
    EXPECT_LT(std::abs(picture.At(ui.Screen({-420, 120})).luma() - background.luma()), 12);
}

TEST_F(OffscreenRenderTest, ScreenshotsAreWrittenAsPngWithoutAnyDisplay) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const fs::path dir = fs::temp_directory_path() / ("ringpour-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        // The inner scope closes the stream, so the script is fully on disk before the screenshot
        // run reads it.
        std::ofstream script(dir / "script.txt");
        script << TestBoardScript(kOnTheBoard);
    }
    frames.reset();  // the screenshot makes (and makes current) its own context
    app::desktop::DesktopOptions options;
    options.assetDir = RINGPOUR_ASSET_DIR;
    // Data goes inside the temporary folder too, which keeps the run apart from any real saved
    // game.
    options.dataDir = (dir / "data").string();
    options.scriptPath = (dir / "script.txt").string();
    options.screenshotPath = (dir / "shot.png").string();
    ASSERT_EQ(app::desktop::RunScreenshot(options), 0);
    std::string error;
    const engine::RgbaImage image = gl::PngFile::Read(options.screenshotPath, error);
    ASSERT_FALSE(image.empty()) << error;
    // No size is set in the options, so this pins the default: half the virtual screen on each
    // side.
    EXPECT_EQ(image.size, glm::ivec2(540, 960));
    EXPECT_GT(Picture(image).DistinctColours(), 150);
    fs::remove_all(dir);
}

// Outside the fixture because it needs an ES context of its own. The shader library is declared
// after the context and so is destroyed before it.
TEST(ShaderDialectTest, TheShadersAlsoBuildAsGlslEs30) {
    std::string error;
    auto gles = OffscreenGl::Create(OffscreenGl::Api::Es30, error);
    if (!gles) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << error;
    gl::ShaderLibrary shaders;
    EXPECT_TRUE(shaders.Build(gl::GlslDialect::Es30, error)) << error;
}

}  // namespace
}  // namespace platform::desktop
