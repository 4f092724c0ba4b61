#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class GamePillars;

// The HUD's undo button: takes back the last pour of the board in play, as many pours back as
// the level has had. Each level gives kFreeUndos free undos, counted down on the button; after
// them an undo costs a rewarded video, in the pattern of every rewarded button: "GAReport"
// "undo" and "showVideo" with this object's name when pressed (or the reward at once with no
// host), and the host's answer through VideoCallback. A video pays one undo, once: a "suss"
// with no request waiting (or a second one for the same request) is logged and pays nothing; one
// that comes while rings move leaves its undo on the button for this level.
// The button is off while rings move, with nothing to take back, and once the level is won.
class UndoButton : public engine::Component {
public:
    static constexpr int kFreeUndos = 3;

    // --- fields, in declared order ---
    engine::Ref<engine::Button> undoBtn;  // the button on this object
    engine::Ref<engine::Text> undoText;   // the free undos left
    engine::ObjectRef videoIcon;          // shown instead of the count once the free undos are used
    int count = 0;                        // unexpected video statuses since the last paid undo
    int freeLeft = kFreeUndos;            // free undos left on this level

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnUndo();
    void VideoCallback(const std::string& status);
    // Whether a video undo has been asked for and not yet answered.
    bool pending() const { return pending_; }

private:
    void Show();
    bool pending_ = false;
    std::vector<engine::Ref<GamePillars>> board_;  // the board the free count belongs to
};

}  // namespace game
