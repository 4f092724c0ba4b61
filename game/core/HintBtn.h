#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/BoardHint.h"
#include "game/core/HintOffer.h"

namespace game {

// The HUD's hint button: shows the next move of a shortest solution from the board as it stands,
// with its pointing hand on the pillar to lift and then on the one to pour onto, until the next move
// is made. One free hint per level, then one per rewarded video (the host answers `VideoCallback`
// on this object). A board with no win left says so in the popup, and the hand points at Retry;
// asking that costs nothing.
class HintBtn : public engine::Component {
public:
    static engine::Ref<HintBtn> instance;

    static constexpr const char* kNoSolution = "No way to win from here: tap Retry";
    static constexpr const char* kTooLarge = "No hint for this board";

    engine::ObjectRef handImg;   // the hint's own pointing hand (with a GuideHand), hidden between hints
    engine::ObjectRef retryBtn;  // what the hand points at when no win is left
    engine::ObjectRef freeText;   // the button's badge: "1" while the level's free hint is left...
    engine::ObjectRef videoIcon;  // ...and a video icon once it is used

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void OnPress();
    void VideoCallback(const std::string& status);

    const HintOffer& offer() const { return offer_; }
    // Whether the hand is showing a hint now.
    bool Showing() const;

private:
    enum class Wanted { Nothing, Asked, Paid };
    void Resolve();
    void Show(PourMove move);
    void PointAtRetry();
    void HideHand();
    void FollowShownHint();
    void ShowHand();

    HintOffer offer_;
    BoardHint hint_;
    Wanted wanted_ = Wanted::Nothing;
    int level_ = 0;                 // the level whose free hint the offer counts
    std::vector<int> shownFor_;     // the counts of the board the shown hint is for
    PourMove shown_;
    enum class Hand { Hidden, Move, Retry };
    Hand hand_ = Hand::Hidden;
};

}  // namespace game
