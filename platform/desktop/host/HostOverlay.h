#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class UiPainter;
class SpriteAtlas;
}  // namespace engine

namespace platform::desktop {


// The desktop host's own screens, drawn over the game: a rewarded video (a countdown; watched to the
// end or closed early), an interstitial ad (closable after a short wait) and the rating prompt. One
// shows at a time; later requests wait their turn. While one shows it takes every pointer press.
class HostOverlay {
public:
    enum class Kind { Video, Interstitial, Rating };
    // How a screen ended: "complete" (video watched), "closed" (closed by the player), "rated N"
    // (a star pressed), "later" (rating declined).
    using Finished = std::function<void(const std::string& outcome)>;

    // `after` seconds from now the screen joins the queue; until then it neither shows nor takes input.
    void Show(Kind kind, Finished finished, double after = 0);
    void Update(double dt);
    bool active() const { return !queue_.empty(); }
    // Whether a screen asked for with a delay is still waiting to join the queue.
    bool waiting() const { return !waiting_.empty(); }
    // Kind of the screen showing; only while active().
    Kind kind() const { return queue_.front().kind; }
    double elapsed() const { return queue_.empty() ? 0 : queue_.front().elapsed; }
    // Whether the screen showing changes by the clock alone (the video plays, the interstitial counts
    // down to its close button); the rating prompt stands still until it is touched.
    bool moving() const;
    // Changes whenever what a still screen shows changes (which screen, the control held), so the
    // window redraws a still overlay only then.
    uint64_t look() const;
    void Draw(engine::UiPainter& painter, engine::SpriteAtlas& sprites) const;
    // Pointer press and release at a canvas point (canvas units, origin centre, y up). A control
    // acts when pressed and released on it. Returns true when the overlay took the event.
    bool Press(glm::vec2 canvas);
    // A virtual screen point (pixels, origin top left) as the canvas point the controls are at.
    static glm::vec2 CanvasOf(glm::vec2 screen);
    bool Release(glm::vec2 canvas);
    // The back key: closes the screen showing as its close control would (an interstitial only once
    // it may be closed; the rating prompt as declined).
    void Back();

    static constexpr double kVideoSeconds = 4.0;
    static constexpr double kInterstitialCloseAfter = 2.0;

    // Controls, for input and for tests: the close button of the video and the interstitial, the
    // rating's stars (1..5) and its decline button.
    enum class Control { None, Close, Star1, Star2, Star3, Star4, Star5, Later };
    Control ControlAt(glm::vec2 canvas) const;
    static glm::vec4 ControlRect(Kind kind, Control control);  // centre x, y, half w, h

private:
    struct Screen {
        Kind kind;
        Finished finished;
        double elapsed = 0;
    };
    void Finish(const std::string& outcome);
    void Act(Control control);
    void DrawVideo(engine::UiPainter& p, engine::SpriteAtlas& s, double t) const;
    void DrawInterstitial(engine::UiPainter& p, engine::SpriteAtlas& s, double t) const;
    void DrawRating(engine::UiPainter& p, engine::SpriteAtlas& s) const;

    struct Waiting {
        Screen screen;
        double left;  // seconds until it joins the queue
    };
    std::deque<Screen> queue_;
    std::deque<Waiting> waiting_;
    Control pressed_ = Control::None;
};

}  // namespace platform::desktop
