/*
 * Assembles the developer test screen in code: a camera, then one canvas holding background
 * planes, a countdown label, the Android call buttons and an interstitial button. Each Build
 * function creates its objects under the canvas, adds the component that does the work and wires
 * its fields and button listeners. The listeners hold Refs and check them on each press, so a
 * button that outlives its component does nothing. The canvas is inactive during the assembly and
 * is switched on as the last step.
 */
#include "game/diagnostics/DiagnosticsScene.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/diagnostics/AndroidInterface.h"
#include "game/diagnostics/test.h"
#include "game/scene/UiFactory.h"
#include "game/screens/PlaneCtrl.h"
#include "game/screens/aaaaaa.h"

namespace game {

namespace {

// A rectangle given in screen pixels (origin top left) as a canvas element's centre and size.
struct CanvasRect {
    // Measured from the middle of the canvas, with y growing upwards.
    glm::vec2 centre;
    glm::vec2 size;
};

CanvasRect FromScreen(const AndroidInterface::ScreenRect& r) {
    const glm::vec2 half(engine::Canvas::kReferenceWidth / 2, engine::Canvas::kReferenceHeight / 2);
    // Moves the origin from the top left corner to the middle and flips y. On a 1080 by 1920
    // canvas the first button (200, 400, 800, 200) gets x 200 + 400 - 540 = 60 and y 960 - 500 =
    // 460.
    return {{r.x + r.width / 2 - half.x, half.y - (r.y + r.height / 2)}, {r.width, r.height}};
}

// A raw button on a faint rectangle, with a caption saying what it calls, kept on the screen.
engine::Button& RawButton(engine::GameObject& parent, const std::string& name, const AndroidInterface::ScreenRect& r,
                          const std::string& caption) {
    constexpr float kMargin = 40;
    // The rectangle is fitted to the reference width, not the device's, so its screen pixels are
    // treated as canvas units. Fitting has to precede the conversion, as OnScreen works from the
    // left edge and FromScreen returns a centre.
    const CanvasRect rect = FromScreen(AndroidInterface::OnScreen(r, engine::Canvas::kReferenceWidth, kMargin));
    return ui::MakeButton(parent, name, rect.centre, rect.size, glm::vec4(1, 1, 1, 0.35f), "", caption, 56);
}

void BuildAndroidInterface(engine::GameObject& canvas) {
    engine::GameObject& holder = ui::Group(canvas, "AndroidInterface", {0, 0}, {1080, 1920});
    auto& diagnostics = holder.AddComponent<AndroidInterface>();
    diagnostics.text = ui::MakeLabel(holder, "text", {0, 820}, {1000, 90}, "Diagnostics", 56);
    // Starts blank and sits below both call buttons; AndroidInterface writes its progress and
    // answers here.
    diagnostics.text2 = ui::MakeLabel(holder, "text2", {0, -260}, {1000, 120}, "", 52);
    const auto self = engine::Ref<AndroidInterface>(diagnostics);
    RawButton(holder, "activityTestBtn", AndroidInterface::kActivityTestButton, AndroidInterface::kActivityTestCaption).AddListener([self] {
        if (AndroidInterface* a = self.Get()) a->PressActivityTest();
    });
    RawButton(holder, "activityTest2Btn", AndroidInterface::kActivityTest2Button, AndroidInterface::kActivityTest2Caption).AddListener([self] {
        if (AndroidInterface* a = self.Get()) a->PressActivityTest2();
    });
}

void BuildInterstitialTest(engine::GameObject& canvas) {
    engine::Button& button = ui::MakeButton(canvas, "test", {0, -560}, {600, 160}, ui::colors::kAccent, "",
                                            "Interstitial", 56);
    // The component sits on the button's own object, so the two share one name and one lifetime.
    auto& interstitial = button.gameObject().AddComponent<test>();
    button.AddListener([self = engine::Ref<test>(interstitial)] {
        if (test* t = self.Get()) t->OnClick();
    });
}

// The background planes behind everything, with two buttons that switch their arrangement.
void BuildPlanes(engine::GameObject& canvas) {
    engine::GameObject& planes = ui::Group(canvas, "PlaneCtrl", {0, 0}, {1080, 1920});
    auto& ctrl = planes.AddComponent<PlaneCtrl>();
    auto plane = [&](const char* name, float y, float height, glm::vec4 color) {
        engine::Image& image = ui::MakeImage(planes, name, {0, y}, {1080, height}, "", color);
        // The planes cover the whole canvas, so they are kept out of hit testing and do not take
        // presses meant for the buttons.
        image.raycastTarget = false;
        return engine::ObjectRef(image.gameObject());
    };
    // The middle plane fills the full 1920 height. The other two are 960 high and centred at 480
    // and -480, so together they cover the same area as an upper and a lower half.
    ctrl.planeMid = plane("planeMid", 0, 1920, glm::vec4(0.2f, 0.22f, 0.3f, 1));
    ctrl.planeUp = plane("planeUp", 480, 960, glm::vec4(0.24f, 0.2f, 0.34f, 1));
    ctrl.planeDown = plane("planeDown", -480, 960, glm::vec4(0.18f, 0.24f, 0.3f, 1));
    // Only the middle plane is active at the start; the halves wait for an arrangement to be
    // chosen.
    ctrl.planeUp->SetActive(false);
    ctrl.planeDown->SetActive(false);
    const auto self = engine::Ref<PlaneCtrl>(ctrl);
    // The number is both the button's caption and the argument to JudgePlane. The buttons are 420
    // wide at -260 and 260, which leaves a gap of 100 between them, and they hang on the canvas
    // rather than on the planes' group.
    for (int arrangement : {6, 7})
        ui::MakeButton(canvas, "judgePlane" + std::to_string(arrangement) + "Btn", {arrangement == 6 ? -260.0f : 260.0f, -820},
                       {420, 120}, ui::colors::kBlue, "", "Planes " + std::to_string(arrangement), 48)
            .AddListener([self, arrangement] {
                if (PlaneCtrl* p = self.Get()) p->JudgePlane(arrangement);
            });
}

void BuildCountdown(engine::GameObject& canvas) {
    engine::Text& label = ui::MakeLabel(canvas, "textRe_2", {0, 700}, {600, 100}, "--:--:--", 64, ui::colors::kGold);
    // The component is handed the label of its own object; the dashes hold the place until a time
    // is written.
    label.gameObject().AddComponent<aaaaaa>().textRe_2 = label;
}

}  // namespace

void BuildDiagnosticsScene(engine::Scene& scene, engine::Resources&) {
    engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.AddComponent<engine::Camera>().clearColor = glm::vec4(0.16f, 0.17f, 0.22f, 1);

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    // Kept inactive until the children exist and their fields are set, so nothing on the canvas
    // becomes active half wired.
    canvas.SetActive(false);
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>(
        glm::vec2(engine::Canvas::kReferenceWidth, engine::Canvas::kReferenceHeight));
    // The planes are built first so that they lie behind the elements added after them.
    BuildPlanes(canvas);
    BuildCountdown(canvas);
    BuildAndroidInterface(canvas);
    BuildInterstitialTest(canvas);
    canvas.SetActive(true);
}

}  // namespace game
