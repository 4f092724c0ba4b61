#include "game/core/HintBtn.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/GuideHand.h"

namespace game {

engine::Ref<HintBtn> HintBtn::instance;

namespace {
void ShowBadge(const engine::ObjectRef& part, bool shown) {
    if (engine::GameObject* o = part.Get())
        if (o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void HintBtn::Awake() {
    instance = this;
    RegisterHostMethod(host::kVideoCallback, [self = engine::Ref<HintBtn>(this)](const std::string& status) {
        if (HintBtn* b = self.Get()) b->VideoCallback(status);
    });
}

void HintBtn::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void HintBtn::Start() {
    HideHand();
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->AddListener([self = engine::Ref<HintBtn>(this)] {
            if (HintBtn* b = self.Get()) b->OnPress();
        });
}

void HintBtn::Update() {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    if (gm->currentLevel != level_) {
        level_ = gm->currentLevel;
        offer_.NewLevel();
        HideHand();
    }
    if (wanted_ != Wanted::Nothing) Resolve();
    if (hand_ != Hand::Hidden) FollowShownHint();
    // Where no videos are offered (the playable ad) the free hint is all there is.
    ShowBadge(freeText, offer_.HasFree() || !PemraUtility::videosOffered);
    ShowBadge(videoIcon, !offer_.HasFree() && PemraUtility::videosOffered);
    if (auto* button = gameObject().GetComponent<engine::Button>())
        button->interactable = offer_.HasFree() || PemraUtility::videosOffered;
}

// Asked while rings move or a win is celebrated, the board is not one to search: nothing happens.
void HintBtn::OnPress() {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm || !gm->CanRestartLevel() || gm->BoardSliding()) return;
    if (gm->currentLevel != level_) {
        level_ = gm->currentLevel;
        offer_.NewLevel();
    }
    wanted_ = Wanted::Asked;
    Resolve();
}

// Searches (one slice per frame) and, once the answer is there, shows it, asks for the video, or
// says no win is left.
void HintBtn::Resolve() {
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    const HintSearch::Status status = hint_.Follow(gm->Board());
    if (status == HintSearch::Status::Searching) return;
    const Wanted wanted = wanted_;
    wanted_ = Wanted::Nothing;
    if (status == HintSearch::Status::NoSolution) {
        scene().log().Info("hint: no win is left on this board");
        gm->ShowWindow(kNoSolution);
        PointAtRetry();
        return;
    }
    if (status == HintSearch::Status::TooLarge) {
        scene().log().Error("hint: the search gave up after " + std::to_string(hint_.search().states()) + " states");
        gm->ShowWindow(kTooLarge);
        return;
    }
    if (status != HintSearch::Status::Found) return;
    if (wanted == Wanted::Paid) {
        Show(*hint_.search().move());
        return;
    }
    if (!offer_.HasFree() && !PemraUtility::videosOffered) return;
    if (offer_.Request() == HintOffer::Ask::Free) {
        Show(*hint_.search().move());
        // The next hint of this level is a video: let the host prepare it.
        if (PemraUtility::videosOffered) PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
        return;
    }
    PemraUtility::ShowRewardedVideo(*this, host::kReportHint, [this] { VideoCallback(host::kVideoSuccess); });
}

void HintBtn::VideoCallback(const std::string& status) {
    GameManager* gm = GameManager::instance.Get();
    switch (offer_.VideoAnswer(status)) {
        case HintOffer::Answer::Pay:
            wanted_ = Wanted::Paid;
            Resolve();
            break;
        case HintOffer::Answer::Unasked:
            scene().log().Error("hint: a video answer \"" + status + "\" with no hint asked for pays nothing");
            break;
        case HintOffer::Answer::NotReady:
            if (gm) gm->ShowWindow(host::kAdNotReady);
            break;
        case HintOffer::Answer::Failed:
            if (gm) gm->ShowWindow(host::kRewardFailed);
            break;
        case HintOffer::Answer::Retry:
            PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
            break;
        case HintOffer::Answer::GiveUp: break;
    }
}

bool HintBtn::Showing() const { return hand_ == Hand::Move; }

void HintBtn::Show(PourMove move) {
    const GameManager* gm = GameManager::instance.Get();
    engine::GameObject* hand = handImg.Get();
    if (!gm || !hand) return;
    shown_ = move;
    scene().log().Info("hint: " + std::to_string(move.from) + " onto " + std::to_string(move.to));
    hand_ = Hand::Move;
    ShowHand();
    FollowShownHint();
}

void HintBtn::PointAtRetry() {
    hand_ = Hand::Retry;
    ShowHand();
    GuideHand::PointAtButton(handImg, retryBtn);
}

void HintBtn::ShowHand() {
    const GameManager* gm = GameManager::instance.Get();
    engine::GameObject* hand = handImg.Get();
    if (!gm || !hand) return;
    shownFor_ = gm->Board().rings();
    hand->SetActive(true);
    GuideHand::StartPulse(*this, handImg);
}

void HintBtn::HideHand() {
    hand_ = Hand::Hidden;
    if (engine::GameObject* hand = handImg.Get()) hand->SetActive(false);
}

// The hand shows the hint's source, its destination while the source is lifted, and a pillar
// lifted instead to drop it back; the first move made, or a new board, ends the hint (and the
// hand on Retry).
void HintBtn::FollowShownHint() {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    if (gm->BoardSliding() || gm->Board().rings() != shownFor_) {
        HideHand();
        return;
    }
    if (hand_ == Hand::Move)
        GuideHand::PointAt(handImg, BoardHint::HandPillar(shown_, BoardHint::LiftedPillar(gm->Board())));
}

}  // namespace game
