/*
 * Moves the tutorial hand either along the steps of a fixed lesson or along the moves of a
 * solution search, and ends the lesson when its last step or a win is reached. FollowsBoard picks
 * between the two by comparing the rings on the board with what the lesson expects after
 * movesSeen_ moves. Lifts, drop-backs and started moves first place the hand by the lesson step in
 * number, then let ShowSolution override it. Update repeats the check, so the hand also corrects
 * itself between those events.
 */
#include "game/core/TutorialGuide.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/core/GuideHand.h"
#include "game/core/HintBtn.h"
#include "game/screens/GamePanel.h"

namespace game {

namespace {
void DeactivateAll(const std::vector<engine::ObjectRef>& objects) {
    for (const auto& o : objects)
        if (engine::GameObject* g = o.Get()) g->SetActive(false);
}

// Throwing here means lesson_ is never null, so the other methods use it unchecked. The guide
// keeps the address, so the lesson has to outlive it.
const GuideLesson& LessonOf(int level) {
    const GuideLesson* lesson = GuideLesson::ForLevel(level);
    if (!lesson) throw std::logic_error("no tutorial lesson for level " + std::to_string(level));
    return *lesson;
}

engine::ObjectRef RetryButton(const GameManager& gm) {
    const GamePanel* hud = gm.gamePanel.Get();
    engine::GameObject* retry = hud ? hud->gameObject().Find("RetryBtn") : nullptr;
    return retry ? engine::ObjectRef(*retry) : engine::ObjectRef();
}
}  // namespace

TutorialGuide::TutorialGuide(int level) : lesson_(&LessonOf(level)) {}

TutorialGuide* TutorialGuide::OfLevel(GameManager& gm) {
    const GuideLesson* lesson = GuideLesson::ForLevel(gm.currentLevel);
    // Level 0 gives -1, which wraps to the largest size_t and fails the bounds check below instead
    // of indexing the list.
    const size_t index = static_cast<size_t>(gm.currentLevel - 1);
    if (!lesson || index >= gm.levelGuide.size()) return nullptr;
    engine::GameObject* o = gm.levelGuide[index].Get();
    TutorialGuide* guide = o ? o->GetComponent<TutorialGuide>() : nullptr;
    // A guide standing in this level's slot but built for another lesson is not returned.
    return guide && guide->lesson_ == lesson ? guide : nullptr;
}

void TutorialGuide::OnEnable() {
    GuideHand::StartPulse(*this, handImg);
    // The step and the move count start together from zero. Clearing taughtBoard_ makes SyncBoard
    // record the current board anew, and ReStart then reads the pick pillar of step 0.
    number = 0;
    movesSeen_ = 0;
    taughtBoard_.Reset();
    hint_.Reset();
    SyncBoard();
    ReStart();
    if (FollowsBoard()) ShowSolution();
}

void TutorialGuide::Update() {
    if (FollowsBoard()) ShowSolution();
    // One hand at a time: the lesson's steps aside while a hint shows its move.
    if (engine::GameObject* hand = handImg.Get()) {
        const HintBtn* hint = HintBtn::instance.Get();
        const bool hintShown = hint && hint->Showing();
        // Equal values mean the hand is in the wrong state: active while a hint shows, or inactive
        // with none. Past this line it is switched, and its pulse is started again when it comes
        // back.
        if (hand->activeSelf() != hintShown) return;
        hand->SetActive(!hintShown);
        if (!hintShown) GuideHand::StartPulse(*this, handImg);
    }
}

void TutorialGuide::ActionEvent(int) {
    // A step that names no drop pillar leaves the hand where it was.
    if (const std::optional<int> pillar = lesson_->DropPillar(number)) GuideHand::PointAt(handImg, *pillar);
}

void TutorialGuide::ReStart(int) {
    if (const std::optional<int> pillar = lesson_->PickPillar(number)) GuideHand::PointAt(handImg, *pillar);
}

void TutorialGuide::Lifted() {
    // The step is settled before ActionEvent, which looks up the drop pillar by number.
    number = lesson_->StepAfterLift(number);
    ActionEvent();
    if (FollowsBoard()) ShowSolution();
}

void TutorialGuide::DroppedBack() {
    ReStart();
    if (FollowsBoard()) ShowSolution();
}

void TutorialGuide::MoveStarted() {
    // Syncing comes before the increment: on the first move of a new board the count drops to 0
    // and then becomes 1. The other way round that move would be lost.
    SyncBoard();
    movesSeen_ += 1;
    if (lesson_->CountsSteps()) {
        number += 1;
        ActionEvent();
        scene().log().Info("Number次数：" + std::to_string(number));
    }
    // A lesson already over keeps counting (and logging) its steps, and nothing more.
    GameManager* gm = GameManager::instance.Get();
    if (!gm || !gameObject().activeInHierarchy()) return;
    const bool won = gm->Board().Won();
    const bool followsBoard = FollowsBoard();
    // The win is tested separately because FollowsBoard is false on a won board too. A step that
    // ends the lesson counts only while the player is still on it.
    if (won || (!followsBoard && lesson_->EndsAt(number))) DeactivateAll(gm->levelGuide);
    else if (followsBoard) ShowSolution();
}

void TutorialGuide::SyncBoard() {
    // A new board (a retry, the next level) starts the count of moves afresh.
    const auto& board = GuideHand::TaughtBoard();
    // The first pillar's object stands for the whole board, so the same pillar means the same
    // board and the count is kept.
    const engine::ObjectRef first = board.empty() || !board[0] ? engine::ObjectRef() : engine::ObjectRef(board[0]->gameObject());
    if (first == taughtBoard_) return;
    taughtBoard_ = first;
    movesSeen_ = 0;
}

// A board sliding in is a fresh one, as the lesson expects it; a won board needs no hand.
bool TutorialGuide::FollowsBoard() {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm || gm->BoardSliding()) return false;
    SyncBoard();
    const auto& levels = gm->levelData.levels;
    const size_t index = static_cast<size_t>(gm->currentLevel - 1);
    if (index >= levels.size()) return false;
    const BoardModel& now = gm->Board();
    const PourPuzzle level = PourPuzzle::FromLevel(levels[index]);
    // Ring counts are compared only when the board has as many pillars as the level's start.
    if (now.rings().size() != level.start.size() || now.Won()) return false;
    return now.rings() != lesson_->ExpectedCounts(level, movesSeen_);
}

void TutorialGuide::ShowSolution() {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    const BoardModel& board = gm->Board();
    switch (hint_.Follow(board)) {
        case HintSearch::Status::Found:
            // The move is dereferenced only under Found. A pillar already lifted is passed along,
            // since it affects where the hand belongs.
            GuideHand::PointAt(handImg, BoardHint::HandPillar(*hint_.search().move(), BoardHint::LiftedPillar(board)));
            break;
        case HintSearch::Status::NoSolution: GuideHand::PointAtButton(handImg, RetryButton(*gm)); break;
        // With any other status the hand stays put, and a later Update asks again.
        default: break;
    }
}

}  // namespace game
