/*
 * Shows the host's full-screen overlays one at a time and reports how each ended. Show puts a
 * screen into queue_, or into waiting_ until its delay has run out; time, input and drawing then
 * apply to the front of queue_ alone. Finish is the one way out: it removes the front screen and
 * hands the outcome to its callback. Hit testing and drawing both take the controls from
 * ControlRect, so they stay in step. Positions are canvas units from the centre, with y upwards.
 */
#include "platform/desktop/host/HostOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiPainter.h"

namespace platform::desktop {

namespace {

using Quad = engine::UiPainter::Quad;
using Style = engine::UiPainter::Style;

// A Quad holds half extents, while callers here pass full sizes.
Quad At(glm::vec2 centre, glm::vec2 size) { return Quad{centre, size / 2.0f, 0}; }

Style Flat(glm::vec4 colour, float radius = 0) {
    Style s;
    s.top = s.bottom = colour;
    s.radius = radius;
    return s;
}

Style Gradient(glm::vec4 top, glm::vec4 bottom, float radius) {
    Style s = Flat(top, radius);
    s.bottom = bottom;
    return s;
}

void Icon(engine::UiPainter& p, engine::SpriteAtlas& sprites, const std::string& name, glm::vec2 centre, float side, glm::vec4 tint) {
    // The picture is requested at its size on screen, at least one pixel: 220 units at 0.5 pixels
    // per unit ask for 110. When the atlas has none to give, nothing is drawn.
    const int px = std::max(1, static_cast<int>(std::lround(side * p.pixelsPerUnit())));
    if (const engine::AtlasRegion* t = sprites.Get(name, {px, px}, {side, side})) p.Picture(At(centre, {side, side}), *t, tint);
}

void Label(engine::UiPainter& p, const std::string& text, glm::vec2 centre, glm::vec2 size, float fontSize, glm::vec4 colour,
           bool outline = true) {
    engine::UiPainter::TextStyle s;
    s.fontSize = fontSize;
    s.color = colour;
    // The one flag switches the outline and the shadow together.
    s.outline = outline ? 4 : 0;
    s.outlineColor = {0.1f, 0.08f, 0.25f, 0.6f};
    s.shadow = outline;
    p.Label(text, At(centre, size), s);
}

// Reaches 2000 units from the centre each way, so it covers a canvas of up to 4000 units a side.
void Backdrop(engine::UiPainter& p, float alpha) { p.Rect(At({0, 0}, {4000, 4000}), Flat({0.05f, 0.04f, 0.12f, alpha})); }

void RoundButton(engine::UiPainter& p, engine::SpriteAtlas& sprites, glm::vec4 rect, glm::vec4 colour, const std::string& icon) {
    // The rect has ControlRect's form, centre and half extents, hence the doubling.
    const glm::vec2 centre(rect.x, rect.y), size(rect.z * 2, rect.w * 2);
    // The soft shadow lies 6 units lower and is drawn first, so that the button covers all but its
    // edge.
    p.Rect(At(centre - glm::vec2(0, 6), size), [] {
        Style s = Flat({0, 0, 0, 0.25f}, 999);
        s.softness = 8;
        return s;
    }());
    p.Rect(At(centre, size), Gradient(glm::mix(colour, glm::vec4(1), 0.2f), colour * glm::vec4(0.85f, 0.85f, 0.85f, 1), 999));
    Icon(p, sprites, icon, centre, size.y * 0.55f, {1, 1, 1, 1});
}

}  // namespace

// A delay of zero or less counts as none, and the screen joins the queue at once, behind those
// already there.
void HostOverlay::Show(Kind kind, Finished finished, double after) {
    if (after > 0) waiting_.push_back({{kind, std::move(finished), 0}, after});
    else queue_.push_back({kind, std::move(finished), 0});
}

void HostOverlay::Update(double dt) {
    // The clock of a waiting screen runs from its request, whatever shows meanwhile.
    for (Waiting& w : waiting_) w.left -= dt;
    // Only the front is tested, so delayed screens join in the order they were requested, which is
    // also the order they fall due while they share one delay.
    while (!waiting_.empty() && waiting_.front().left <= 0) {
        queue_.push_back(std::move(waiting_.front().screen));
        waiting_.pop_front();
    }
    if (queue_.empty()) return;
    // Only the front screen ages; one queued behind it starts its countdown from zero when its
    // turn comes.
    queue_.front().elapsed += dt;
    // A video ends by itself, while the other kinds wait for input. This comes last because Finish
    // removes the front screen and its callback may call Show.
    if (queue_.front().kind == Kind::Video && queue_.front().elapsed >= kVideoSeconds) Finish("complete");
}

// True while the picture changes with time alone: a video throughout, an interstitial until its
// countdown gives way to the close button, a rating prompt not at all.
bool HostOverlay::moving() const {
    if (queue_.empty()) return false;
    const Screen& s = queue_.front();
    return s.kind == Kind::Video || (s.kind == Kind::Interstitial && s.elapsed < kInterstitialCloseAfter);
}

uint64_t HostOverlay::look() const {
    if (queue_.empty()) return 0;
    const Screen& s = queue_.front();
    const bool closable = s.kind != Kind::Interstitial || s.elapsed >= kInterstitialCloseAfter;
    // Bit 0 says closable, the pressed control starts at bit 1, the kind at bit 8 and the queue
    // length at bit 16. One screen gives at least 65536, so 0 is left to the empty queue. The
    // pressed control must stay below 128 to keep out of the kind's bits.
    return (static_cast<uint64_t>(queue_.size()) << 16) | (static_cast<uint64_t>(s.kind) << 8) |
           (static_cast<uint64_t>(pressed_) << 1) | (closable ? 1u : 0u);
}

void HostOverlay::Finish(const std::string& outcome) {
    if (queue_.empty()) return;
    // The callback is moved out and the screen removed before the call, so a callback that calls
    // Show finds the finished screen gone. Clearing pressed_ keeps a press on this screen from
    // acting on the next.
    Finished finished = std::move(queue_.front().finished);
    queue_.pop_front();
    pressed_ = Control::None;
    if (finished) finished(outcome);
}

// Gives centre x and y, then half width and half height. All zeros means that this kind of screen
// lacks the control, which ControlAt recognises by the width.
glm::vec4 HostOverlay::ControlRect(Kind kind, Control control) {
    switch (kind) {
        case Kind::Video:
            return control == Control::Close ? glm::vec4(420, 800, 60, 60) : glm::vec4(0);
        case Kind::Interstitial:
            return control == Control::Close ? glm::vec4(370, 590, 60, 60) : glm::vec4(0);
        case Kind::Rating:
            if (control == Control::Later) return {0, -190, 190, 60};
            if (control >= Control::Star1 && control <= Control::Star5) {
                // Needs Star1 to Star5 to be consecutive. The centres fall at -280, -140, 0, 140
                // and 280; with a half width of 62, neighbours are 16 units apart.
                const int k = static_cast<int>(control) - static_cast<int>(Control::Star1);
                return {-280.0f + 140.0f * static_cast<float>(k), 0, 62, 62};
            }
            return glm::vec4(0);
    }
    return glm::vec4(0);
}

HostOverlay::Control HostOverlay::ControlAt(glm::vec2 q) const {
    if (queue_.empty()) return Control::None;
    const Screen& s = queue_.front();
    for (Control c : {Control::Close, Control::Star1, Control::Star2, Control::Star3, Control::Star4, Control::Star5,
                      Control::Later}) {
        const glm::vec4 r = ControlRect(s.kind, c);
        if (r.z <= 0) continue;
        // During the countdown the number is drawn in this place, and it must not act as a button.
        if (c == Control::Close && s.kind == Kind::Interstitial && s.elapsed < kInterstitialCloseAfter) continue;
        // The whole rectangle counts, edges included, even for buttons drawn round: the video's
        // close button takes x from 360 to 480 and y from 740 to 860.
        if (std::abs(q.x - r.x) <= r.z && std::abs(q.y - r.y) <= r.w) return c;
    }
    return Control::None;
}

// Turns a point on a 1080 x 1920 screen, with y downwards from the top left, into canvas units:
// (540, 960) becomes (0, 0), and a point above the middle gets a positive y.
glm::vec2 HostOverlay::CanvasOf(glm::vec2 s) {
    const float k = engine::Canvas::kReferenceHeight / 1920.0f;
    return {(s.x - 540) * k, (960 - s.y) * k};
}

// Returns true whenever a screen is up, even if no control was hit, so the caller can tell that
// the overlay took the press.
bool HostOverlay::Press(glm::vec2 canvas) {
    if (queue_.empty()) return false;
    pressed_ = ControlAt(canvas);
    return true;
}

bool HostOverlay::Release(glm::vec2 canvas) {
    if (queue_.empty()) return false;
    const Control c = ControlAt(canvas);
    // Acts only when press and release meet the same control, so sliding off cancels. A press
    // during the interstitial's countdown recorded None, and releasing after it ends does nothing.
    if (c != Control::None && c == pressed_) Act(c);
    pressed_ = Control::None;
    return true;
}

// Leaves by the same outcomes as the buttons. An interstitial still counting down ignores the key,
// as it does a tap.
void HostOverlay::Back() {
    if (queue_.empty()) return;
    const Screen& s = queue_.front();
    if (s.kind == Kind::Rating) Finish("later");
    else if (s.kind == Kind::Video || s.elapsed >= kInterstitialCloseAfter) Finish("closed");
}

void HostOverlay::Act(Control c) {
    if (c == Control::Close) Finish("closed");
    else if (c == Control::Later) Finish("later");
    else if (c >= Control::Star1 && c <= Control::Star5)
        Finish("rated " + std::to_string(static_cast<int>(c) - static_cast<int>(Control::Star1) + 1));
}

void HostOverlay::Draw(engine::UiPainter& p, engine::SpriteAtlas& sprites) const {
    if (queue_.empty()) return;
    const Screen& s = queue_.front();
    switch (s.kind) {
        case Kind::Video: DrawVideo(p, sprites, s.elapsed); break;
        case Kind::Interstitial: DrawInterstitial(p, sprites, s.elapsed); break;
        case Kind::Rating: DrawRating(p, sprites); break;
    }
}

void HostOverlay::DrawVideo(engine::UiPainter& p, engine::SpriteAtlas& sprites, double t) const {
    Backdrop(p, 0.92f);
    // The "video": a slowly drifting colour field with rings bobbing across it.
    const float phase = static_cast<float>(t);
    const glm::vec4 a(0.45f + 0.2f * std::sin(phase), 0.55f, 0.95f, 1), b(0.95f, 0.55f + 0.2f * std::cos(phase), 0.7f, 1);
    p.Rect(At({0, 140}, {980, 620}), Gradient(a, b, 36));
    for (int i = 0; i < 5; ++i) {
        const float x = -360.0f + 180.0f * static_cast<float>(i);
        // Each ring runs one radian ahead of its left neighbour, which makes a wave between y 80
        // and 200.
        const float y = 140.0f + 60.0f * std::sin(phase * 2.2f + static_cast<float>(i));
        Style ring = Flat({1, 1, 1, 0.85f}, 999);
        ring.border = 18;
        p.Rect(At({x, y}, {120, 120}), ring);
    }
    Icon(p, sprites, "video", {0, 140}, 220, {1, 1, 1, 0.9f});
    Label(p, "Rewarded video", {0, 560}, {900, 120}, 72, {1, 1, 1, 1});
    // Rounded up, so that 0.2 s left still reads as 1.
    const int left = static_cast<int>(std::ceil(std::max(0.0, kVideoSeconds - t)));
    Label(p, left > 0 ? "Reward in " + std::to_string(left) : "Reward earned!", {0, -300}, {900, 100}, 60, {1, 1, 1, 1});
    const float progress = static_cast<float>(std::clamp(t / kVideoSeconds, 0.0, 1.0));
    p.Rect(At({0, -400}, {820, 34}), Flat({1, 1, 1, 0.25f}, 17));
    Style bar = Gradient({1.0f, 0.86f, 0.35f, 1}, {1.0f, 0.62f, 0.2f, 1}, 17);
    // Drawn over the pale track with the same quad; fill carries the share of the video that has
    // run, from 0 to 1.
    bar.fill = progress;
    p.Rect(At({0, -400}, {820, 34}), bar);
    Label(p, "Closing now gives no reward", {0, -480}, {900, 80}, 40, {1, 1, 1, 0.7f}, false);
    RoundButton(p, sprites, ControlRect(Kind::Video, Control::Close), {0.55f, 0.55f, 0.62f, 1}, "close");
}

void HostOverlay::DrawInterstitial(engine::UiPainter& p, engine::SpriteAtlas& sprites, double t) const {
    Backdrop(p, 0.8f);
    Style shadow = Flat({0, 0, 0, 0.3f}, 48);
    shadow.softness = 30;
    p.Rect(At({0, -20}, {860, 1300}), shadow);
    // The card reaches 430 units sideways and 650 upwards, so the close button, centred at (370,
    // 590) with half size 60, ends exactly at its corner. Move the two together.
    p.Rect(At({0, 0}, {860, 1300}), Flat({1, 1, 1, 1}, 48));
    Label(p, "Advertisement", {0, 520}, {700, 100}, 56, {0.35f, 0.35f, 0.5f, 1}, false);
    p.Rect(At({0, 80}, {740, 700}), Gradient({1.0f, 0.72f, 0.4f, 1}, {1.0f, 0.45f, 0.62f, 1}, 36));
    Icon(p, sprites, "star", {0, 170}, 260, {1, 1, 1, 1});
    Label(p, "Ring Party!", {0, -80}, {700, 140}, 96, {1, 1, 1, 1});
    Label(p, "Your next favourite puzzle", {0, -360}, {760, 80}, 44, {0.3f, 0.3f, 0.45f, 1}, false);
    // The same limit as in ControlAt, so the button appears just when it starts to work. Below the
    // limit the rounded-up number is at least 1.
    if (t < kInterstitialCloseAfter) {
        const int left = static_cast<int>(std::ceil(kInterstitialCloseAfter - t));
        const glm::vec4 r = ControlRect(Kind::Interstitial, Control::Close);
        p.Rect(At({r.x, r.y}, {r.z * 2, r.w * 2}), Flat({0.2f, 0.2f, 0.3f, 0.5f}, 999));
        Label(p, std::to_string(left), {r.x, r.y}, {r.z * 2, r.w * 2}, 56, {1, 1, 1, 1}, false);
    } else {
        RoundButton(p, sprites, ControlRect(Kind::Interstitial, Control::Close), {0.45f, 0.45f, 0.55f, 1}, "close");
    }
}

void HostOverlay::DrawRating(engine::UiPainter& p, engine::SpriteAtlas& sprites) const {
    Backdrop(p, 0.55f);
    Style shadow = Flat({0, 0, 0, 0.3f}, 48);
    shadow.softness = 30;
    p.Rect(At({0, 30}, {860, 640}), shadow);
    p.Rect(At({0, 50}, {860, 640}), Flat({1, 1, 1, 1}, 48));
    Label(p, "Enjoying Ringpour?", {0, 250}, {800, 110}, 66, {0.22f, 0.2f, 0.35f, 1}, false);
    Label(p, "Tap a star to rate us", {0, 150}, {800, 80}, 42, {0.45f, 0.45f, 0.55f, 1}, false);
    for (Control c : {Control::Star1, Control::Star2, Control::Star3, Control::Star4, Control::Star5}) {
        const glm::vec4 r = ControlRect(Kind::Rating, c);
        // The held star shrinks from 124 to 112 units while its hit area stays the same. It stays
        // small until the release, even if the pointer slides away.
        const bool held = c == pressed_;
        Icon(p, sprites, "star", {r.x, r.y}, held ? 112 : 124, {1, 1, 1, 1});
    }
    // Spans y from -250 to -130, inside the card, whose lower edge is at -270.
    const glm::vec4 later = ControlRect(Kind::Rating, Control::Later);
    // Dark words on the light button: white on light grey could hardly be read.
    p.Rect(At({later.x, later.y}, {later.z * 2, later.w * 2}), Gradient({0.9f, 0.91f, 0.95f, 1}, {0.8f, 0.82f, 0.88f, 1}, 999));
    Label(p, "Not now", {later.x, later.y}, {later.z * 2, later.w * 2}, 48, {0.22f, 0.2f, 0.35f, 1}, false);
}

}  // namespace platform::desktop
