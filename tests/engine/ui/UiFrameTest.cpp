// What the UI of a frame would draw, checked without a GPU: labels from the glyph atlas (a changing
// number adds no pictures), hidden elements emit nothing, button looks, text placement, and batches.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::UiVertex;

// An unreadable file gives an empty vector rather than an error. The fixture records whether
// OpenFont took the bytes, and tests that depend on text assert that first.
std::vector<uint8_t> FontBytes() {
    std::ifstream in(std::string(RINGPOUR_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Horizontal and vertical extent (x0, y0, x1, y1) of a list's vertices, pixels.
glm::vec4 Extent(const std::vector<UiVertex>& vertices) {
    // Starts inside out, minima at the largest float and maxima at the lowest, so the first vertex
    // sets all four. With no vertices it stays that way.
    glm::vec4 e(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                -std::numeric_limits<float>::max());
    for (const UiVertex& v : vertices) e = {std::min(e.x, v.position.x), std::min(e.y, v.position.y), std::max(e.z, v.position.x), std::max(e.w, v.position.y)};
    return e;
}

// Each test gets a fresh scene with one canvas and a UiFrame of its own. Tests add elements with
// Element and Label, then call Build, which lays the scene out for kTarget and gives the draw list
// to check.
class UiFrameTest : public ::testing::Test, protected TestScene {
protected:
    // The canvas is 1080 x 1920 units, so one unit is half a pixel: canvas x lands on pixel 270 +
    // x / 2, and the canvas centre on (270, 480).
    static constexpr glm::ivec2 kTarget{540, 960};  // half the canvas's reference size

    // The TestScene base is constructed before the members, so scene can already create the canvas
    // here.
    UiFrameTest() : canvas(scene.CreateObject("Canvas")) {
        canvas.AddComponent<engine::Canvas>();
        std::string error;
        // Kept for the tests to assert, because gtest's fatal assertions cannot be used in a
        // constructor.
        opened = ui.OpenFont(FontBytes(), error);
        ui.PreloadGlyphs();  // as a shell does once its first frame is up
        // A stand-in for the game's art: any sprite name is a solid square.
        ui.sprites().AddPainter([](const std::string&, glm::ivec2 pixels, glm::vec2) {
            engine::RgbaImage image;
            image.size = pixels;
            image.pixels.assign(static_cast<size_t>(pixels.x) * pixels.y * 4, 200);
            return image;
        });
    }
    // With no parent given, the element hangs from the canvas. The position is relative to the
    // parent and is the middle of the box, in canvas units: at x 0 and 800 wide it reaches from
    // -400 to 400.
    GameObject& Element(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvas);
        o.localPosition = {pos, 0};
        o.AddComponent<engine::RectTransform>(size);
        return o;
    }
    engine::Text& Label(GameObject& o, const std::string& text, float size = 60) {
        auto& t = o.AddComponent<engine::Text>(text, size);
        t.outline = 0;
        return t;
    }
    const engine::UiDrawList& Build() {
        ui.Build(scene, kTarget);
        return ui.list();
    }
    // Plays the renderer's part: after this a page reports a change only if something new was put
    // in it, which AnyPageChanged then looks for.
    void MarkAllUploaded() {
        for (int i = 0; i < ui.atlas().pageCount(); ++i) ui.atlas().MarkUploaded(i);
    }
    bool AnyPageChanged() {
        for (int i = 0; i < ui.atlas().pageCount(); ++i)
            if (ui.atlas().page(i).changed()) return true;
        return false;
    }

    GameObject& canvas;
    engine::UiFrame ui;
    bool opened = false;
};

// The first text holds no digit but 0, so 1 to 9 must already be in the atlas from PreloadGlyphs.
// Once the pages are marked, 68 values from 1 to 2480 must be drawn without a page changing.
TEST_F(UiFrameTest, ACountingLabelAddsNoPicturesToTheAtlas) {
    ASSERT_TRUE(opened);
    GameObject& gold = Element("gold", {0, 400}, {400, 130});
    engine::Text& label = Label(gold, "+0 gold, 0%", 104);
    label.outline = 3;
    label.outlineColor = {0, 0, 0, 0.6f};
    ASSERT_GT(Build().quads(), 0);
    MarkAllUploaded();
    const int pages = ui.atlas().pageCount();
    for (int value = 1; value <= 2500; value += 37) {
        label.text = "+" + std::to_string(value) + " gold, 100%";
        const engine::UiDrawList& list = Build();
        ASSERT_GT(list.quads(), 0);
        ASSERT_FALSE(AnyPageChanged()) << "value " << value << " needed a new picture";
    }
    EXPECT_EQ(ui.atlas().pageCount(), pages);
}

TEST_F(UiFrameTest, AHiddenPanelAndWhatItHoldsEmitNothing) {
    GameObject& panel = Element("panel", {0, 0}, {600, 600});
    panel.AddComponent<engine::Image>().cornerRadius = 40;
    GameObject& title = Element("title", {0, 200}, {500, 100}, &panel);
    Label(title, "Settings");
    GameObject& icon = Element("icon", {0, -100}, {120, 120}, &panel);
    icon.AddComponent<engine::Image>("Icon/gear");
    const int whole = Build().quads();
    ASSERT_GT(whole, 0);

    icon.SetActive(false);
    const int withoutIcon = Build().quads();
    EXPECT_EQ(withoutIcon, whole - 1);
    // The title is still active in its own right and only its parent is switched off, so this
    // shows that hiding passes down.
    panel.SetActive(false);
    const engine::UiDrawList& hidden = Build();
    EXPECT_EQ(hidden.quads(), 0);
    EXPECT_TRUE(hidden.batches.empty());
}

// One button goes through all four states, so a look left over from an earlier case would show.
// Not interactable wins over held: the last case expects grey 0.8 and brightness 0.95, the same as
// without the press, with no 0.88 mixed in.
TEST_F(UiFrameTest, ButtonsLookPressedAndDisabledOverTheirWholeSubtree) {
    struct Case {
        const char* name;
        bool pressed, interactable;
        float grey, brightness;
    } const cases[] = {
        {"at rest", false, true, 0.0f, 1.0f},
        {"held", true, true, 0.0f, 0.88f},
        {"not interactable", false, false, 0.8f, 0.95f},
        {"held while not interactable", true, false, 0.8f, 0.95f},
    };
    GameObject& o = Element("button", {0, 0}, {400, 150});
    o.AddComponent<engine::Image>().color = {0.2f, 0.5f, 0.9f, 1};
    auto& button = o.AddComponent<engine::Button>();
    Label(Element("caption", {0, 0}, {360, 100}, &o), "Play");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.pressed = c.pressed;
        button.interactable = c.interactable;
        const engine::UiDrawList& list = Build();
        ASSERT_FALSE(list.vertices.empty());
        // Grey starts at its lowest and brightness at its highest, so the loop keeps the strongest
        // look found. At rest, 0 and 1 therefore mean that no counted vertex is greyed or
        // darkened.
        float grey = 0, brightness = 1;
        for (const UiVertex& v : list.vertices) {
            // Drop shadows keep their colour; everything else wears the button's look.
            if (v.mode.x == static_cast<float>(UiVertex::kShape) && v.top.a < 0.3f && v.top.r < 0.2f) continue;
            grey = std::max(grey, v.mode.y);
            brightness = std::min(brightness, v.mode.z);
        }
        EXPECT_FLOAT_EQ(grey, c.grey);
        EXPECT_FLOAT_EQ(brightness, c.brightness);
        // The label under the button wears the same look as the button's body.
        const auto glyph = std::find_if(list.vertices.begin(), list.vertices.end(), [](const UiVertex& v) {
            // Only a bright, mostly opaque glyph vertex will do, so a dark layer of the text
            // cannot be taken for its face.
            return v.mode.x == static_cast<float>(UiVertex::kGlyph) && v.top.a > 0.5f && v.top.r > 0.9f;
        });
        ASSERT_NE(glyph, list.vertices.end());
        EXPECT_FLOAT_EQ(glyph->mode.y, c.grey);
        EXPECT_FLOAT_EQ(glyph->mode.z, c.brightness);
    }
}

TEST_F(UiFrameTest, LabelsSitInTheirBoxByAlignment) {
    ASSERT_TRUE(opened);
    // The box spans canvas x -400..400, that is target pixels 70..470.
    GameObject& box = Element("box", {0, 0}, {800, 120});
    engine::Text& text = Label(box, "Level 12", 60);
    struct Case {
        engine::TextAlign align;
        const char* name;
    } const cases[] = {{engine::TextAlign::Left, "left"}, {engine::TextAlign::Center, "centre"}, {engine::TextAlign::Right, "right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.align = c.align;
        const glm::vec4 e = Extent(Build().vertices);
        // Glyph quads carry a few pixels of distance field around the ink.
        const float slack = 10;
        if (c.align == engine::TextAlign::Left) {
            EXPECT_NEAR(e.x, 70, slack);
        } else if (c.align == engine::TextAlign::Right) {
            EXPECT_NEAR(e.z, 470, slack);
        } else {
            // The field around the ink is on both sides and cancels out in the middle, so the
            // centre is held to 3 pixels where an edge is given 10.
            EXPECT_NEAR((e.x + e.z) / 2, 270, 3);
        }
        EXPECT_NEAR((e.y + e.w) / 2, 480, 6);
    }
}

TEST_F(UiFrameTest, ALabelTooWideForItsBoxShrinksThenWraps) {
    ASSERT_TRUE(opened);
    GameObject& box = Element("box", {0, 0}, {300, 400});
    engine::Text& text = Label(box, "Short", 60);
    // One line at size 60, the measure for the long text: that must end up more than two and a
    // half times as tall, which words merely shrunk onto one line could not be.
    const glm::vec4 one = Extent(Build().vertices);
    text.text = "A much longer sentence that cannot fit on one line";
    const glm::vec4 wrapped = Extent(Build().vertices);
    // 300 canvas units are 150 pixels, centred at 270.
    EXPECT_GE(wrapped.x, 270 - 75 - 10);
    EXPECT_LE(wrapped.z, 270 + 75 + 10);
    EXPECT_GT(wrapped.w - wrapped.y, 2.5f * (one.w - one.y)) << "the text is not on several lines";
}

TEST_F(UiFrameTest, TheWholeUiIsOneBatchOverOnePageAndRepeatsExactlyWhenNothingChanged) {
    ASSERT_TRUE(opened);
    for (int i = 0; i < 12; ++i) {
        // Three columns at x -300, 0 and 300; i / 3 is an integer division, so the four rows are
        // at y -450, -150, 150 and 450. Card 4 is at (0, -150).
        GameObject& card = Element("card" + std::to_string(i), {(i % 3 - 1) * 300.0f, (i / 3) * 300.0f - 450}, {260, 260});
        card.AddComponent<engine::Image>().cornerRadius = 30;
        Element("icon", {0, 30}, {120, 120}, &card).AddComponent<engine::Image>("Icon/" + std::to_string(i));
        Label(Element("price", {0, -90}, {200, 60}, &card), std::to_string(100 * i), 40);
    }
    // A copy, because Build returns a reference and the list would otherwise be compared with
    // itself.
    const engine::UiDrawList first = Build();
    ASSERT_EQ(ui.atlas().pageCount(), 1);
    EXPECT_EQ(first.batches.size(), 1u);
    EXPECT_EQ(first.batches[0].count, static_cast<int>(first.vertices.size()));
    EXPECT_EQ(Build(), first);
    // Card 4's second child is its price, 400. Changing one digit keeps the number of glyphs, so
    // only a comparison of the vertices themselves can tell the lists apart.
    canvas.GetChild(4)->GetChild(1)->GetComponent<engine::Text>()->text = "401";
    EXPECT_NE(Build(), first);
}

// Elements wholly outside the target (a shop page out of view) are not painted and their pictures
// are not made; any part in view, or a child that reaches into view, is painted as usual.
TEST_F(UiFrameTest, ElementsWhollyOutsideTheTargetAreNotPaintedNorTheirPicturesMade) {
    // Declared before the frame whose painter holds it by reference, so it outlives that painter.
    int made = 0;
    engine::UiFrame counted;
    counted.sprites().AddPainter([&made](const std::string&, glm::ivec2 pixels, glm::vec2) {
        ++made;
        engine::RgbaImage image;
        image.size = pixels;
        image.pixels.assign(static_cast<size_t>(pixels.x) * pixels.y * 4, 200);
        return image;
    });
    // The card is 400 units square, so it reaches 200 to each side of its position. At x 1080 it
    // starts at 880, beyond 540; at 650 it starts at 450 and is partly in view; at y -1400 its top
    // is at -1200, below -960.
    struct Case {
        const char* name;
        glm::vec2 at;  // the target shows x in [-540, 540], y in [-960, 960]
        bool drawn;
    } const cases[] = {
        {"in the middle", {0, 0}, true},
        {"a page to the right", {1080, 0}, false},
        {"a page to the left", {-1080, 300}, false},
        {"half in at the right edge", {650, 0}, true},
        {"below the bottom", {0, -1400}, false},
        {"just past the top, its shadow in view", {0, 1150}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScene world;
        GameObject& root = world.scene.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        GameObject& card = world.scene.CreateObject("card", &root);
        card.localPosition = {c.at, 0};
        card.AddComponent<engine::RectTransform>(glm::vec2(400, 400));
        card.AddComponent<engine::Image>("Icon/card");
        made = 0;
        counted.Build(world.scene, kTarget);
        EXPECT_EQ(counted.list().quads(), c.drawn ? 1 : 0);
        EXPECT_EQ(made, c.drawn ? 1 : 0) << c.name;
        // The frame is shared by the cases, so the picture has to be dropped: kept, it would leave
        // made at 0 the next time the card is drawn. The painter must survive this, as later cases
        // still count on it.
        counted.sprites().Clear();
    }
    // A child in view under a parent out of view is still painted.
    TestScene world;
    GameObject& root = world.scene.CreateObject("Canvas");
    root.AddComponent<engine::Canvas>();
    GameObject& strip = world.scene.CreateObject("strip", &root);
    strip.localPosition = {1080, 0, 0};
    strip.AddComponent<engine::RectTransform>(glm::vec2(400, 400));
    strip.AddComponent<engine::Image>("Icon/strip");
    GameObject& child = world.scene.CreateObject("child", &strip);
    // Relative to the strip, so 1080 - 1080 puts the child in the middle of the canvas. The strip
    // itself covers 880 to 1280, so the one quad expected is the child's.
    child.localPosition = {-1080, 0, 0};
    child.AddComponent<engine::RectTransform>(glm::vec2(200, 200));
    child.AddComponent<engine::Image>("Icon/child");
    counted.Build(world.scene, kTarget);
    EXPECT_EQ(counted.list().quads(), 1);
}

// The font arrives as bytes from the game's files, like every other asset: a label then draws
// glyphs; a missing file or bytes that are no font say why and where, and leave labels undrawn.
TEST(UiFrameFontTest, TheFontIsReadThroughTheGamesFiles) {
    const std::vector<uint8_t> font = FontBytes();
    ASSERT_FALSE(font.empty());
    engine::MemoryFiles files;
    // Built from the range of bytes, so zero bytes within the font do not end the string.
    files.Add("fonts/game.ttf", std::string(font.begin(), font.end()));
    files.Add("fonts/broken.ttf", "not a font at all");
    struct Case {
        const char* path;
        bool opens;
        const char* says;
    } const cases[] = {
        {"fonts/game.ttf", true, ""},
        {"fonts/missing.ttf", false, "font not found: fonts/missing.ttf"},
        {"fonts/broken.ttf", false, "fonts/broken.ttf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        TestScene world;
        GameObject& canvas = world.scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& label = world.scene.CreateObject("Label", &canvas);
        label.AddComponent<engine::RectTransform>(glm::vec2(400, 100));
        label.AddComponent<engine::Text>("Ring", 60.0f);
        // A new frame for each path, so a font opened in one case cannot draw the label in the
        // next.
        engine::UiFrame ui;
        std::string error;
        EXPECT_EQ(ui.OpenFont(files, c.path, error), c.opens);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        ui.Build(world.scene, {540, 960});
        const bool glyphs = std::any_of(ui.list().vertices.begin(), ui.list().vertices.end(), [](const UiVertex& v) {
            return v.mode.x == static_cast<float>(UiVertex::kGlyph);
        });
        EXPECT_EQ(glyphs, c.opens);
    }
}

}  // namespace
}  // namespace enginetest
