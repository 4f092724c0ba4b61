// Pointer input: UI hit testing, clicks bubbling to their handler, UI before the 3D board, and the
// camera ray picking the nearest collider.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::PointerEventKind;
using engine::PointerInput;
using Journal = std::vector<std::string>;

// Drives the event system as a player's finger would and checks which handlers ran. The fixture
// owns a scene with one canvas, and helpers add images, buttons and triggers whose callbacks write
// names into the inherited journal. Pointer input is queued in screen pixels and takes effect when
// a frame runs, so a test queues, calls Frames, then reads the journal. Hit tests skip the queue
// and ask the event system directly. BoardRayTest adds a camera and box colliders, so the same
// press and release path is checked against 3D objects and against UI lying over them.
class EventSystemTest : public ::testing::Test, protected TestScene {
protected:
    // The scene comes from a base class, so it is already built when this member is initialised
    // from it.
    EventSystemTest() : canvas(scene.CreateObject("Canvas")) { canvas.AddComponent<engine::Canvas>(); }

    // A raycast-target image of `size` centred at `pos` (canvas units, relative to the parent).
    GameObject& Element(const std::string& name, glm::vec2 pos, glm::vec2 size, GameObject* parent = nullptr) {
        // Without a parent the element hangs under the fixture's canvas, so `pos` is then measured
        // from the canvas centre.
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvas);
        o.localPosition = {pos, 0};
        o.AddComponent<engine::RectTransform>(size);
        o.AddComponent<engine::Image>();
        return o;
    }
    engine::Button& MakeButton(GameObject& o) {
        auto& b = o.AddComponent<engine::Button>();
        // The name is read when the click arrives, through a captured reference, so the object
        // must still exist whenever its button can fire.
        b.AddListener([this, &o] { journal.push_back(o.name()); });
        return b;
    }
    engine::EventTrigger& Trigger(GameObject& o, PointerEventKind kind, const std::string& label) {
        auto* t = o.GetComponent<engine::EventTrigger>();
        // Reuses a trigger component that is already there, so several event kinds on one object
        // collect in one list.
        if (!t) t = &o.AddComponent<engine::EventTrigger>();
        // `label` is captured by value because the callback runs long after the caller's string
        // may be gone.
        t->triggers.push_back({kind, {[this, label](const engine::PointerEventData&) { journal.push_back(label); }}});
        return *t;
    }
    // The result depends on the current screen size, so a point converted before SetScreenSize is
    // stale after it.
    glm::vec2 Screen(glm::vec2 canvasPoint) { return scene.events().CanvasToScreen(canvasPoint); }
    void Press(glm::vec2 screen) { scene.events().Queue({PointerInput::Type::Press, screen}); }
    void Release(glm::vec2 screen) { scene.events().Queue({PointerInput::Type::Release, screen}); }
    void Move(glm::vec2 screen) { scene.events().Queue({PointerInput::Type::Move, screen}); }
    // Press and release at one canvas point, in one frame.
    Journal Click(glm::vec2 canvasPoint) {
        // Starts from an empty journal, so the result holds this click's entries and nothing from
        // setup or earlier clicks.
        journal.clear();
        Press(Screen(canvasPoint));
        Release(Screen(canvasPoint));
        Frames(1);
        return journal;
    }
    // Asks for the hit object itself, before any bubbling: the answer may be an icon with no
    // handler of its own.
    std::string HitName(glm::vec2 canvasPoint) {
        GameObject* hit = scene.events().RaycastUI(Screen(canvasPoint));
        return hit ? hit->name() : "";
    }

    GameObject& canvas;
};

TEST_F(EventSystemTest, ScreenAndCanvasUnitsConvertBothWays) {
    struct Case {
        glm::vec2 screenSize, screen, canvasPoint;
    };
    // Screen y grows downwards from the top left corner, canvas y upwards from the centre. Units
    // per pixel are the larger of 1080/width and 1920/height. For 1920x1080 that is max(0.5625,
    // 1.7778), so the right edge lies at 960 * 1.7778 = 1706.67 and the bottom at -540 * 1.7778 =
    // -960.
    const Case cases[] = {
        {{1080, 1920}, {0, 0}, {-540, 960}},
        {{1080, 1920}, {1080, 1920}, {540, -960}},
        {{1080, 1920}, {540, 960}, {0, 0}},
        {{540, 960}, {270, 0}, {0, 960}},        // half-size window: twice the units per pixel
        {{540, 960}, {540, 960}, {540, -960}},
        {{1920, 1080}, {960, 540}, {0, 0}},      // landscape window: the height sets the scale
        {{1920, 1080}, {1920, 1080}, {1706.6667f, -960}},
        {{1080, 2340}, {1080, 0}, {540, 1170}},     // taller than 9:16: the width sets the scale
        {{540, 1170}, {270, 585}, {0, 0}},
    };
    for (const Case& c : cases) {
        scene.SetScreenSize(c.screenSize);
        const glm::vec2 canvasPoint = scene.events().ScreenToCanvas(c.screen);
        EXPECT_NEAR(canvasPoint.x, c.canvasPoint.x, 1e-3f);
        EXPECT_NEAR(canvasPoint.y, c.canvasPoint.y, 1e-3f);
        // Converts the computed point back, not the expected one, so this checks that the two
        // conversions are inverses of each other.
        const glm::vec2 back = scene.events().CanvasToScreen(canvasPoint);
        EXPECT_NEAR(back.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(back.y, c.screen.y, 1e-3f);
    }
}

// One scene serves all the probes below, so moving or resizing an element can change the answer of
// several cases. `back` spans -200 to 200 both ways and lies under most of the others.
TEST_F(EventSystemTest, TheTopmostActiveRaycastTargetIsHit) {
    GameObject& back = Element("back", {0, 0}, {400, 400});
    Element("front", {100, 0}, {200, 200});
    Element("child", {-150, 150}, {40, 40}, &back);
    // Spans -200 to 0 both ways and comes later than `back`, so it would win at (-150, -150) if it
    // were active.
    GameObject& hidden = Element("hidden", {-100, -100}, {200, 200});
    hidden.SetActive(false);
    GameObject& hiddenParent = Element("hiddenParent", {0, 0}, {10, 10});
    // This element is itself active; its parent is what gets switched off. It spans x -150 to -50
    // and y 50 to 150, around the probe at (-100, 100).
    Element("underHidden", {-100, 100}, {100, 100}, &hiddenParent);
    hiddenParent.SetActive(false);
    auto& label = scene.CreateObject("label", &canvas).AddComponent<engine::Text>("score");
    // Spans -500 to 500, which covers all the probe points, so a label that caught the pointer
    // would spoil the cases that expect nothing.
    label.gameObject().AddComponent<engine::RectTransform>(glm::vec2(1000, 1000));
    GameObject& seeThrough = Element("seeThrough", {0, -150}, {100, 100});
    seeThrough.GetComponent<engine::Image>()->raycastTarget = false;
    GameObject& pivoted = scene.CreateObject("pivoted", &canvas);
    pivoted.localPosition = {300, 300, 0};
    // With its pivot in the corner the rectangle runs from 300 to 400 both ways. Centred it would
    // run from 250 to 350 and wrongly catch the probe at (290, 290).
    pivoted.AddComponent<engine::RectTransform>(glm::vec2(100, 100), glm::vec2(0, 0));
    pivoted.AddComponent<engine::Image>();
    // Has no area of its own; it is there to double its child. The child's centre lands at x =
    // -400 + 25 * 2 = -350 with width 100, so it spans -400 to -300: -310 hits and -290 misses.
    // Unscaled it would end at -350.
    GameObject& scaled = Element("scaled", {-400, -400}, {0, 0});
    scaled.localScale = {2, 2, 1};
    Element("inScaled", {25, 0}, {50, 50}, &scaled);

    struct Case {
        glm::vec2 at;
        const char* hit;
    };
    const Case cases[] = {
        {{-150, 0}, "back"},
        {{150, 0}, "front"},        // later sibling over earlier
        {{200, 100}, "front"},      // edges count
        {{-150, 150}, "child"},     // child over parent
        {{-150, -150}, "back"},     // the hidden one on top is ignored
        {{-100, 100}, "back"},      // so are children of a hidden parent
        {{0, -150}, "back"},        // not a raycast target: passes through
        {{450, -450}, ""},          // nothing there; the text label does not catch it
        {{350, 350}, "pivoted"},    // rectangle grows from its pivot corner
        {{290, 290}, ""},
        {{-310, -400}, "inScaled"}, // position and size scaled by the parent
        {{-290, -400}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HitName(c.at), c.hit) << "at " << c.at.x << "," << c.at.y;
}

TEST_F(EventSystemTest, HigherCanvasSortingOrderIsOnTop) {
    GameObject& overlay = scene.CreateObject("Overlay");
    overlay.AddComponent<engine::Canvas>().sortingOrder = 5;
    Element("onOverlay", {0, 0}, {100, 100}, &overlay);
    // Has the same sorting order as the fixture's canvas but is created after it, which decides
    // the tie once the overlay is off.
    scene.CreateObject("Late").AddComponent<engine::Canvas>();
    Element("onLate", {0, 0}, {100, 100}, scene.FindActive("Late"));
    // Added after `onLate` on purpose: the later canvas must win even though this element is the
    // newer one.
    Element("onMain", {0, 0}, {100, 100});
    EXPECT_EQ(HitName({0, 0}), "onOverlay");
    overlay.SetActive(false);
    EXPECT_EQ(HitName({0, 0}), "onLate") << "equal order: the later canvas";
}

TEST_F(EventSystemTest, ClickGoesToTheNearestHandlerAtOrAboveTheHit) {
    GameObject& panel = Element("panel", {0, 0}, {600, 600});
    MakeButton(panel);
    Element("icon", {-200, 0}, {100, 100}, &panel);
    GameObject& inner = Element("inner", {200, 0}, {100, 100}, &panel);
    MakeButton(inner);
    // Sits at the centre of `inner`, so the click at (200, 0) lands on this icon and has two
    // buttons above it to choose from.
    Element("innerIcon", {0, 0}, {50, 50}, &inner);
    GameObject& tile = Element("tile", {0, 200}, {100, 100}, &panel);
    Trigger(tile, PointerEventKind::PointerClick, "tile clicked");
    // Has a trigger component, but for drags alone, so a click must pass it and go on up to the
    // panel.
    GameObject& dragOnly = Element("dragOnly", {0, -200}, {100, 100}, &panel);
    Trigger(dragOnly, PointerEventKind::Drag, "dragged");

    EXPECT_EQ(Click({-200, 0}), Journal{"panel"}) << "an icon bubbles to its button";
    EXPECT_EQ(Click({200, 0}), Journal{"inner"}) << "the nearest button takes it, not the outer one";
    EXPECT_EQ(Click({0, 200}), Journal{"tile clicked"});
    EXPECT_EQ(Click({0, -200}), Journal{"panel"}) << "a trigger without click entries does not stop it";
    EXPECT_EQ(Click({0, 0}), Journal{"panel"});
    EXPECT_EQ(Click({500, 500}), Journal{});
}

TEST_F(EventSystemTest, NonInteractableButtonSwallowsTheClick) {
    GameObject& outer = Element("outer", {0, 0}, {600, 600});
    MakeButton(outer);
    GameObject& inner = Element("inner", {0, 0}, {100, 100}, &outer);
    engine::Button& b = MakeButton(inner);
    b.interactable = false;
    // Both buttons lie under the point. An empty journal shows that the disabled one also keeps
    // the click from bubbling to `outer`.
    EXPECT_EQ(Click({0, 0}), Journal{});
    EXPECT_EQ(b.lastClickTime, -1);
    b.interactable = true;
    EXPECT_EQ(Click({0, 0}), Journal{"inner"});
    // Click runs a single frame, so the scene time is still that of the frame which handled the
    // click.
    EXPECT_EQ(b.lastClickTime, scene.time());
}

TEST_F(EventSystemTest, PressAndReleaseMustLandOnTheSameHandler) {
    MakeButton(Element("a", {-200, 0}, {100, 100}));
    MakeButton(Element("b", {200, 0}, {100, 100}));
    const glm::vec2 a = Screen({-200, 0}), b = Screen({200, 0}), empty = Screen({0, 500});
    struct Case {
        const char* name;
        std::vector<PointerInput> inputs;
        Journal clicks;
    };
    using T = PointerInput::Type;
    // Nothing here listens to drags, so wandering off and back keeps the press on `a`, however far
    // the pointer went.
    const Case cases[] = {
        {"press a, release b", {{T::Press, a}, {T::Release, b}}, {}},
        {"press b, release on nothing", {{T::Press, b}, {T::Release, empty}}, {}},
        {"press on nothing, release a", {{T::Press, empty}, {T::Release, a}}, {}},
        {"press a, wander, come back", {{T::Press, a}, {T::Move, b}, {T::Move, empty}, {T::Release, a}}, {"a"}},
        {"two clicks", {{T::Press, a}, {T::Release, a}, {T::Press, b}, {T::Release, b}}, {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        for (const PointerInput& in : c.inputs) scene.events().Queue(in);
        Frames(1);
        EXPECT_EQ(journal, c.clicks);
        // The cases share one scene, so a press left open here would leak into the next case.
        EXPECT_FALSE(scene.events().pointerDown());
    }
}

TEST_F(EventSystemTest, PressAndReleaseMaySpanFrames) {
    engine::Button& b = MakeButton(Element("a", {0, 0}, {100, 100}));
    Press(Screen({0, 0}));
    // Runs a frame between press and release, so the pressed handler has to be remembered from one
    // frame to the next.
    Frames(1);
    EXPECT_TRUE(b.pressed);
    EXPECT_TRUE(journal.empty());
    Release(Screen({0, 0}));
    Frames(1);
    EXPECT_FALSE(b.pressed);
    EXPECT_EQ(journal, Journal{"a"});
}

TEST_F(EventSystemTest, NoClickWhenThePressedHandlerIsGoneByTheRelease) {
    struct Case {
        const char* name;
        bool destroy;
    };
    for (const Case& c : {Case{"hidden", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.name);
        GameObject& a = Element("a", {0, 0}, {100, 100});
        MakeButton(a);
        // The plain reference dangles once the object is destroyed, so the cleanup at the end of
        // the round goes through this handle instead.
        const engine::ObjectRef ref(a);
        journal.clear();
        Press(Screen({0, 0}));
        // The press must be handled before the object goes away; otherwise there would be no
        // pressed handler to lose.
        Frames(1);
        if (c.destroy) scene.Destroy(&a);
        else a.SetActive(false);
        Release(Screen({0, 0}));
        Frames(1);
        EXPECT_EQ(journal, Journal{});
        // The hidden object is still in the scene after its round and is removed here, so the next
        // round starts with its own `a`.
        scene.Destroy(ref.Get());
    }
}

TEST_F(EventSystemTest, ListenersMayDestroyTheirButton) {
    GameObject& a = Element("a", {0, 0}, {100, 100});
    auto& b = a.AddComponent<engine::Button>();
    b.AddListener([&] {
        journal.push_back("first");
        // Destroys the button while its own listener list is being run; the second listener must
        // still be called.
        scene.Destroy(&a);
    });
    b.AddListener([&] { journal.push_back("second"); });
    EXPECT_EQ(Click({0, 0}), (Journal{"first", "second"})) << "the click that began finishes";
    EXPECT_EQ(Click({0, 0}), Journal{});
}

TEST_F(EventSystemTest, PointerEventsReachTheirTrigger) {
    GameObject& pad = Element("pad", {0, 0}, {400, 400});
    // The first entry spells out std::pair, which gives the list its element type; the braced
    // entries after it convert to that.
    for (auto [kind, label] : {std::pair{PointerEventKind::PointerDown, "down"}, {PointerEventKind::BeginDrag, "begin"},
                               {PointerEventKind::Drag, "drag"}, {PointerEventKind::EndDrag, "end"},
                               {PointerEventKind::PointerUp, "up"}, {PointerEventKind::PointerClick, "click"}})
        Trigger(pad, kind, label);
    std::vector<glm::vec2> deltas;
    // A second entry for the same kind: both drag callbacks run, one noting the label and the
    // other the movement.
    pad.GetComponent<engine::EventTrigger>()->triggers.push_back(
        {PointerEventKind::Drag, {[&](const engine::PointerEventData& d) { deltas.push_back(d.delta); }}});
    const glm::vec2 p = Screen({0, 0});
    Press(p);
    Move(p + glm::vec2(10, 0));
    // Positions are absolute and deltas run from the previous position: (10, 0) to (10, 25) gives
    // (0, 25), not (10, 25).
    Move(p + glm::vec2(10, 25));
    Release(p + glm::vec2(10, 25));
    Frames(1);
    // Fixes the order at the release: the drag ends, then the pointer goes up, then the click
    // comes. The pad handles both drag and click, so its drag does not cost it the click.
    EXPECT_EQ(journal, (Journal{"down", "begin", "drag", "drag", "end", "up", "click"}));
    EXPECT_EQ(deltas, (std::vector<glm::vec2>{{10, 0}, {0, 25}}));
    journal.clear();
    Move(p);
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "no drag while the pointer is up";
}

// A strip that listens to drags, with a button on it: a small wobble of the finger still clicks the
// button; a drag farther than the slop belongs to the strip, so its release clicks nothing, even
// back over the button where it began.
TEST_F(EventSystemTest, ADragOfTheStripAroundAButtonTakesThePressAway) {
    GameObject& strip = Element("strip", {0, 0}, {1000, 400});
    Trigger(strip, PointerEventKind::Drag, "drag");
    engine::Button& card = MakeButton(Element("card", {0, 0}, {300, 300}, &strip));
    // The slop is a fraction of the screen height, so the distances below scale with the window.
    const float slop = engine::EventSystem::kClickSlop * scene.screenSize().y;
    const glm::vec2 p = Screen({0, 0});
    struct Case {
        const char* name;
        std::vector<glm::vec2> moves;  // from the press point, in screen pixels
        bool clicked;
    };
    // Distance counts from the press point, not along the path. The wobble goes 0.6 slop right,
    // then to 0.6 slop on the other axis: about 1.45 slop travelled, yet never more than 0.6 away,
    // so it still clicks.
    const Case cases[] = {
        {"no move", {}, true},
        {"a wobble inside the slop", {{slop * 0.6f, 0}, {0, slop * 0.6f}}, true},
        {"a drag past the slop", {{slop * 2, 0}}, false},
        {"past the slop and back", {{slop * 2, 0}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        Press(p);
        for (const glm::vec2 m : c.moves) Move(p + m);
        Frames(1);
        EXPECT_EQ(card.pressed, c.clicked) << "the card shows pressed only while it may still be clicked";
        // Released at the press point in all the cases, so a missing click comes from the earlier
        // drag and not from where the finger lifts.
        Release(p);
        Frames(1);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "card"), c.clicked ? 1 : 0);
        // The strip hears the moves inside the slop too; the slop decides who owns the press, not
        // whether drags are sent.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "drag"), static_cast<long>(c.moves.size()));
    }
}

TEST_F(EventSystemTest, PointerUpAloneIsHeard) {
    GameObject& pad = Element("pad", {0, 0}, {400, 400});
    Trigger(pad, PointerEventKind::PointerUp, "up");
    Press(Screen({0, 0}));
    // Another point on the same pad, which spans -200 to 200. The pad has no entry for the press,
    // yet must still be told of the release.
    Release(Screen({100, 0}));
    Frames(1);
    EXPECT_EQ(journal, Journal{"up"});
}

// The board camera of the game: behind and above the board, looking down at it.
class BoardRayTest : public EventSystemTest {
protected:
    BoardRayTest() {
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.localPosition = {0, 6.5f, -13};
        cam.SetLocalEulerAngles({20, 0, 0});
        camera = &cam.AddComponent<engine::Camera>();
        camera->fieldOfView = 40;
    }
    GameObject& Pillar(const std::string& name, glm::vec3 at) {
        GameObject& o = scene.CreateObject(name);
        o.localPosition = at;
        // The box is centred one unit above the object and two units high, so `at` is the pillar's
        // foot and `at` + (0, 1, 0) its middle, where the tests aim.
        o.AddComponent<engine::BoxCollider>(glm::vec3(0, 1, 0), glm::vec3(1, 2, 1));
        Trigger(o, PointerEventKind::PointerClick, name);
        return o;
    }
    // Like Click, but takes screen pixels, which is what the camera's projection gives.
    Journal ClickScreen(glm::vec2 screen) {
        journal.clear();
        Press(screen);
        Release(screen);
        Frames(1);
        return journal;
    }
    // The result is dereferenced unchecked, so pass a point that the camera can project.
    glm::vec2 ScreenOf(glm::vec3 world) const { return *camera->WorldToScreenPoint(world); }
    engine::Camera* camera;
};

TEST_F(BoardRayTest, RayHitsTheNearestCollider) {
    // Two pillars on one line of sight: the far one is created first.
    const glm::vec3 eye(0, 6.5f, -13), nearBase(1, 0, -1);
    // Stretches the line from the eye to the near pillar's middle by 1.6, then steps down one unit
    // to the foot. From (1, -5.5, 12) * 1.6 the far middle is (1.6, -2.3, 6.2) and its foot (1.6,
    // -3.3, 6.2), so both middles share one pixel.
    const glm::vec3 farBase = eye + (nearBase + glm::vec3(0, 1, 0) - eye) * 1.6f - glm::vec3(0, 1, 0);
    GameObject& farPillar = Pillar("far", farBase);
    GameObject& nearPillar = Pillar("near", nearBase);
    const glm::vec2 at = ScreenOf(nearBase + glm::vec3(0, 1, 0));
    EXPECT_EQ(scene.events().Raycast3D(at), &nearPillar);
    EXPECT_EQ(ClickScreen(at), Journal{"near"});
    nearPillar.SetActive(false);
    // Proves that the far pillar really lies on this ray, so the near one won above by distance
    // and not because it was alone.
    EXPECT_EQ(scene.events().Raycast3D(at), &farPillar);
    EXPECT_EQ(ClickScreen(at), Journal{"far"});
    EXPECT_EQ(scene.events().Raycast3D(ScreenOf({6, 1, -1})), nullptr);
}

TEST_F(BoardRayTest, ClickOnAColliderBubblesToItsParent) {
    GameObject& pillar = scene.CreateObject("pillar");
    Trigger(pillar, PointerEventKind::PointerClick, "pillar");
    GameObject& ring = scene.CreateObject("ring", &pillar);
    ring.localPosition = {0, 1, 0};
    // The collider sits on the child and the click entry on the parent, so the click arrives only
    // if 3D hits bubble as UI hits do.
    ring.AddComponent<engine::BoxCollider>();
    EXPECT_EQ(ClickScreen(ScreenOf({0, 1, 0})), Journal{"pillar"});
}

TEST_F(BoardRayTest, UserInterfaceComesBeforeTheBoard) {
    Pillar("pillar", {0, 0, 0});
    const glm::vec2 at = ScreenOf({0, 1, 0});
    // Centred on the canvas point under the same pixel, so the ray and the panel compete for one
    // click.
    GameObject& panel = Element("panel", scene.events().ScreenToCanvas(at), {200, 200});
    EXPECT_EQ(ClickScreen(at), Journal{}) << "an image over the board blocks it, even without a button";
    panel.GetComponent<engine::Image>()->raycastTarget = false;
    EXPECT_EQ(ClickScreen(at), Journal{"pillar"});
    panel.GetComponent<engine::Image>()->raycastTarget = true;
    // With a button the panel takes the click itself; before, the same image merely kept it from
    // the pillar.
    MakeButton(panel);
    EXPECT_EQ(ClickScreen(at), Journal{"panel"});
}

TEST_F(BoardRayTest, PressOnOnePillarAndReleaseOnAnotherIsNoClick) {
    Pillar("left", {-2, 0, 0});
    Pillar("right", {2, 0, 0});
    const glm::vec2 left = ScreenOf({-2, 1, 0}), right = ScreenOf({2, 1, 0});
    journal.clear();
    Press(left);
    Release(right);
    Frames(1);
    EXPECT_EQ(journal, Journal{});
    // A full click on `right` still works, so the empty journal above was not due to a missed
    // pillar, and the broken press left nothing behind.
    EXPECT_EQ(ClickScreen(right), Journal{"right"});
}

}  // namespace
}  // namespace enginetest
