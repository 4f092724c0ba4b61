#include "game/core/UndoButton.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"

namespace game {

namespace {
constexpr int kRetryLimit = 2;  // re-preparations of the video after unexpected statuses
}

void UndoButton::Awake() {
    RegisterHostMethod(host::kVideoCallback, [self = engine::Ref<UndoButton>(this)](const std::string& status) {
        if (UndoButton* b = self.Get()) b->VideoCallback(status);
    });
}

void UndoButton::Start() {
    if (engine::Button* button = undoBtn.Get())
        button->AddListener([self = engine::Ref<UndoButton>(this)] {
            if (UndoButton* b = self.Get()) b->OnUndo();
        });
    Show();
}

void UndoButton::Update() {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    if (gm->pillarsList != board_) {
        // Another board in play (the next level, or a retry): its own free undos, and a video
        // asked for on the old board pays nothing here.
        board_ = gm->pillarsList;
        freeLeft = kFreeUndos;
        pending_ = false;
    }
    Show();
}

void UndoButton::Show() {
    const GameManager* gm = GameManager::instance.Get();
    // Where no videos are offered (the playable ad) the free undos are all there is.
    const bool paidUndos = PemraUtility::videosOffered;
    if (engine::Button* button = undoBtn.Get())
        button->interactable = gm && gm->CanUndo() && (freeLeft > 0 || paidUndos);
    if (engine::Text* label = undoText.Get()) {
        label->text = std::to_string(freeLeft);
        label->gameObject().SetActive(freeLeft > 0 || !paidUndos);
    }
    if (engine::GameObject* icon = videoIcon.Get()) icon->SetActive(freeLeft <= 0 && paidUndos);
}

void UndoButton::OnUndo() {
    GameManager* gm = GameManager::instance.Get();
    if (!gm || !gm->CanUndo()) return;
    if (freeLeft > 0) {
        if (!gm->Undo()) return;
        if (--freeLeft == 0 && PemraUtility::videosOffered)
            PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
        Show();
        return;
    }
    if (!PemraUtility::videosOffered) return;
    pending_ = true;
    PemraUtility::ShowRewardedVideo(*this, host::kReportUndo, [this] { VideoCallback(host::kVideoSuccess); });
}

void UndoButton::VideoCallback(const std::string& status) {
    GameManager* gm = GameManager::instance.Get();
    if (status == host::kVideoSuccess) {
        if (!pending_) {
            scene().log().Error("undo: a video reward came with no undo asked for; nothing paid");
            return;
        }
        pending_ = false;
        count = 0;
        // Rings moving when the answer comes: the paid undo waits on the button for this level.
        if (!gm || !gm->Undo()) ++freeLeft;
        Show();
    } else if (status == host::kVideoLoading) {
        pending_ = false;
        if (gm) gm->ShowWindow(host::kAdNotReady);
    } else if (status == host::kVideoFailed) {
        pending_ = false;
        if (gm) gm->ShowWindow(host::kRewardFailed);
    } else if (++count <= kRetryLimit) {
        PemraUtility::SendMessageToAnroid(host::kInitVideo, gameObject().name());
    }
}

}  // namespace game
