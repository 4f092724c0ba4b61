#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/BoardHint.h"
#include "game/core/GuideLesson.h"

namespace game {

class GameManager;

// The tutorial guide of one level: a pulsing hand that teaches the level's lesson (GuideLesson).
// While the board is as the lesson expects, the hand points at the lesson's pillars: the one to lift,
// the one to drop on while rings are lifted, back at each drop-back; the lesson ends after its last
// move. Once the board differs from the lesson (the player made another move), the hand shows the
// next move of a shortest solution from the board as it stands instead, until the level is won, and
// points at Retry when no win is left.
class TutorialGuide : public engine::Component {
public:
    engine::ObjectRef handImg;
    int number = 0;  // the lesson's step (see GuideLesson)

    explicit TutorialGuide(int level);
    const GuideLesson& lesson() const { return *lesson_; }

    void OnEnable() override;
    void Update() override;

    // Hand to the lesson's drop pillar, or pick pillar, of the current step (where it names one).
    void ActionEvent(int index = 0);
    void ReStart(int index = 0);

    // What the board in play tells the guide of its level.
    void Lifted();
    void DroppedBack();
    // A move has started (its rings have left their pillar); may end the lesson and hide every guide.
    void MoveStarted();

    // The guide component of the level in play (shown or not), nullptr for a level without a lesson.
    static TutorialGuide* OfLevel(GameManager& gm);
    // Whether the hand shows a solution from the board rather than the lesson.
    bool FollowsBoard();

private:
    void SyncBoard();
    void ShowSolution();
    const GuideLesson* lesson_;
    int movesSeen_ = 0;               // moves made on the taught board since the guide was shown
    engine::ObjectRef taughtBoard_;   // the first pillar of the board those moves were made on
    BoardHint hint_;
};

}  // namespace game
