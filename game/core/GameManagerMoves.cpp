// Ring moves: judging a tap against the selection, carrying rings over, the input lock.
#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/GoldSum.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/GamePillars.h"
#include "game/core/TutorialGuide.h"

namespace game {

namespace {
// Resolves the reference anew on each call, so it gives null once the object is gone or when it
// carries no GamePillars.
GamePillars* PillarOf(const engine::ObjectRef& ref) {
    engine::GameObject* o = ref.Get();
    return o ? o->GetComponent<GamePillars>() : nullptr;
}
}  // namespace

const BoardModel& GameManager::Board() const { return Model(); }

// Rebuilds the model lazily: the list it was built from is compared with pillarsList, and a
// difference means another board is in play. The lift and the pour history start afresh then. It
// is const with mutable fields so that Board() can trigger the rebuild from const queries such as
// CanUndo.
BoardModel& GameManager::Model() const {
    if (modelPillars_ == pillarsList) return board_;
    modelPillars_ = pillarsList;
    std::vector<int> capacity, target, rings;
    for (const auto& pillarRef : pillarsList) {
        const GamePillars* pillar = pillarRef.Get();
        // A pillar that is gone still gets an entry, of zeros, so that place i in the model stays
        // place i in pillarsList. PillarIndex and Undo rely on that match.
        capacity.push_back(pillar ? pillar->maxPillars : 0);
        target.push_back(pillar ? pillar->resultPillars : 0);
        rings.push_back(pillar ? pillar->RingCount() : 0);
    }
    board_ = BoardModel(std::move(capacity), std::move(target), std::move(rings));
    return board_;
}

int GameManager::PillarIndex(const engine::GameObject& pillar) const {
    for (size_t i = 0; i < pillarsList.size(); ++i) {
        const GamePillars* p = pillarsList[i].Get();
        if (p && &p->gameObject() == &pillar) return static_cast<int>(i);
    }
    return -1;
}

// The result is true for a lift, a drop-back, a tap without effect and a tap during a running
// move. It is false for a refusal, for a pillar not on the board, and also for a successful pour,
// where MoveTween takes over the rings.
bool GameManager::ShowObject(engine::GameObject& obj) {
    const int index = PillarIndex(obj);
    // Only the board in play takes taps; one sliding in takes them once it is in play.
    if (index < 0) return false;
    // targetObj is set from the pour until InitObj. A tap let through in that time would change
    // the model while the rings are still travelling.
    if (targetObj) return true;   // a move is running
    const BoardModel::TapResult tap = Model().Tap(index);
    switch (tap.kind) {
    case BoardModel::TapKind::Lift:
        currentObj = obj;
        return true;
    case BoardModel::TapKind::DropBack:
    case BoardModel::TapKind::Nothing:
        return true;
    case BoardModel::TapKind::Refused:
        if (engine::GameObject* selected = currentObj.Get()) PillarsTween(*selected);
        PlayAudio(kRefusedSound);
        return false;
    case BoardModel::TapKind::Poured:
        break;
    }

    // The model has already booked the pour, and pour_ tells MoveTween how many rings to carry.
    // Both it and targetObj must be set before the routine starts, since MoveTween ends at once
    // without a source and a destination.
    pour_ = tap.pour;
    targetObj = obj;
    StartCoroutine(MoveTween());
    if (TutorialGuide* guide = TutorialGuide::OfLevel(*this)) guide->MoveStarted();
    return false;
}

// A lifted stack does not rule out an undo; Undo deals with it. An undo already waiting for a
// drop-back does, so a second request in that time does nothing.
bool GameManager::CanUndo() const {
    const BoardModel& board = Board();
    return !levelEnding_ && !targetObj && !BoardSliding() && BoardUnlocked() && !UndoWaiting() &&
           !board.history().empty() && !board.Won();
}

bool GameManager::UndoWaiting() const { return !undoAfterDrop_.empty() && undoAfterDrop_ == pillarsList; }

bool GameManager::Undo() {
    if (!CanUndo()) return false;
    if (const std::optional<int> lifted = Board().lifted()) {
        // A lifted stack goes back onto its pillar first; the pour is taken back once it rests.
        if (GamePillars* pillar = pillarsList[static_cast<size_t>(*lifted)].Get()) {
            // Noted before the click, so that an unlock finds the undo waiting. The unlock reaches
            // GameListState(true), which starts PlayKeptTaps, and that calls Undo a second time,
            // now with nothing lifted.
            undoAfterDrop_ = pillarsList;
            pillar->OnClickEvent({});
            return true;
        }
        return false;
    }
    // CanUndo has checked that the history is not empty, and the branch above that nothing is
    // lifted.
    const std::optional<BoardModel::Pour> back = Model().TakeBack();
    const GamePillars* from = pillarsList[static_cast<size_t>(back->move.to)].Get();
    const GamePillars* to = pillarsList[static_cast<size_t>(back->move.from)].Get();
    if (!from || !to) return false;
    // Kept taps were aimed at the board as it stood before the undo, so they are dropped.
    keptTaps_.clear();
    // The way back is the same pour with its ends swapped: three rings poured from pillar 2 to
    // pillar 0 travel as a move from 0 to 2.
    pour_ = {{back->move.to, back->move.from}, back->rings};
    currentObj = from->gameObject();
    targetObj = to->gameObject();
    StartCoroutine(MoveTween());
    return true;
}

// Plays out pour_: locks the board, sends the carried rings off, waits, settles what is left on
// the source, then either starts the celebration or schedules the unlock. It changes nothing in
// the model.
engine::Routine GameManager::MoveTween() {
    if (!currentObj || !targetObj) co_return;
    GameListState(false);
    const engine::Ref<GamePillars> source = PillarOf(currentObj);
    // S and D are plain references, good only up to the wait below. After it the source is looked
    // up again through its Ref.
    GamePillars& S = *source;
    GamePillars& D = *PillarOf(targetObj);
    // Used for the log line only; the number of rings to move comes from the model through pour_.
    const int n = D.GetChildCounts();
    const int carried = pour_.rings;
    // Read before any ring changes parent. The counter starts here and is shared by the callbacks,
    // so each ring takes the next slot as its first leg ends: with two rings on the destination,
    // the slots are 2, 3, 4.
    const int firstSlot = D.RingCount();
    auto pillarsPos = std::make_shared<int>(firstSlot);
    scene().log().Info("当前目标位置可以下落" + std::to_string(n) + "个");
    const float zs = currentObj->localPosition.z;
    const float zd = targetObj->localPosition.z;

    engine::GameObject& destinationHolder = *D.childParent;
    engine::TweenManager& tweens = scene().tweens();
    const engine::Ref<GameManager> self(this);
    int moved = 0;
    // The model has made the pour; the rings it carried travel now, from the top of the source.
    for (int d = 0; d < carried && d < static_cast<int>(S.childList.size()); ++d) {
        engine::GameObject* ring = S.childList[static_cast<size_t>(d)].Get();
        ++moved;
        if (!ring) continue;
        ring->SetParent(&destinationHolder, true);
        // A childList runs from the top ring down. Putting each carried ring first keeps the
        // siblings in that order, as the last one sent lands highest.
        ring->SetAsFirstSibling();
        ring->localRotation = glm::quat(1, 0, 0, 0);
        // Taken after the change of parent, so it is the ring's present height measured in the
        // destination holder.
        const float y = ring->localPosition.y;
        engine::Tween firstLeg;
        // The first leg brings the ring over the destination's axis. Between pillars of different
        // z it also changes height, by zd or by 2; at equal z only x has to change.
        if (zs < zd) firstLeg = tweens.LocalMove(*ring, glm::vec3(0, y + zd, 0), 0.2f);
        else if (zs > zd) firstLeg = tweens.LocalMove(*ring, glm::vec3(0, y + 2, 0), 0.2f);
        else firstLeg = tweens.LocalMoveAxis(*ring, 0, 0, 0.2f);
        const engine::ObjectRef ringRef(ring);
        firstLeg.OnComplete([self, ringRef, pillarsPos, firstSlot] {
            GameManager* gm = self.Get();
            engine::GameObject* r = ringRef.Get();
            if (gm && r) gm->LandRing(*r, pillarsPos, firstSlot);
        });
    }
    // Erased after the loop, so that index d stays right while it runs. Entries whose ring is gone
    // count in `moved` and go too; SettleRings then sees only the rings that stay.
    S.childList.erase(S.childList.begin(), S.childList.begin() + moved);

    co_await engine::WaitForSeconds(0.5);

    // The pillars may be gone by now (a retry swapped the board during the move).
    GamePillars* left = source.Get();
    const double settling = left ? SettleRings(*left) : 0.0;
    // Clears the selection and the destination, which ends the move for ShowObject and
    // CanRestartLevel. The pillars themselves stay locked until ShowList.
    InitObj();
    bool won = true;
    for (const auto& pillarRef : pillarsList) {
        GamePillars* pillar = pillarRef.Get();
        if (!pillar) continue;
        // Called on each pillar before its isResult is read; a single pillar without a result is
        // enough to deny the win.
        pillar->GetReset();
        won = pillar->isResult && won;
    }
    if (won) {
        GameListState(false);
        StartCoroutine(LoadEffects());
        scene().log().Info("游戏胜利！已有金币：" + std::to_string(goldValue) + "，当前关卡获得金币:" +
                           std::to_string(currentGold) + "，共有：" + std::to_string(GoldSum(goldValue, currentGold)));
    } else {
        // The board stays locked until the rings left behind have settled and the last moved ring
        // has landed: a lift before that would pull a ring out of its fall and drop it back below
        // its slot.
        const double landing = 0.1 + std::max(0, carried - 1) * static_cast<double>(kLandingGap);
        // Of the first ring's 0.6 s (0.2 across, 0.2 down, two bounce legs of 0.1), 0.5 have
        // passed, which leaves 0.1. Each further ring adds 0.05, so three carried rings need 0.2
        // s, unless the source takes longer to settle.
        StartCoroutine(ShowList(std::max(landing, settling)));
    }
}

void GameManager::LandRing(engine::GameObject& ring, std::shared_ptr<int> pillarsPos, int firstSlot) {
    // The slot is claimed when the ring starts its fall, not when it lands, so the next callback
    // already sees the raised counter. With firstSlot 2, the ring for slot 4 waits 0.1 s.
    const int slot = *pillarsPos;
    // The lowest slot is filled first; each ring above it lands a moment later.
    const float delay = static_cast<float>(slot - firstSlot) * kLandingGap;
    const glm::vec3 targtePos(0, static_cast<float>(slot) * GamePillars::kRingStep, 0);
    const glm::vec3 Qpos(0, static_cast<float>(slot) * GamePillars::kRingStep + offset, 0);
    engine::TweenManager& tweens = scene().tweens();
    const engine::ObjectRef ringRef(ring);
    const engine::Ref<GameManager> self(this);
    // Three legs follow one another: down to the slot, up by `offset`, down again. The sound comes
    // at the first touch, the vibration at the top of the bounce. Each step looks the ring up
    // again, as it may be destroyed in between.
    tweens.LocalMove(ring, targtePos, 0.2f).SetDelay(delay).OnComplete([&tweens, self, ringRef, targtePos, Qpos] {
        engine::GameObject* r = ringRef.Get();
        if (!r) return;
        tweens.LocalMove(*r, Qpos, 0.1f).OnComplete([&tweens, ringRef, targtePos] {
            engine::GameObject* r2 = ringRef.Get();
            if (!r2) return;
            PemraUtility::SendShakeEvent();
            tweens.LocalMove(*r2, targtePos, 0.1f);
        });
        if (GameManager* gm = self.Get()) gm->PlayAudio(0);
    });
    *pillarsPos += 1;
}

double GameManager::SettleRings(GamePillars& source) {
    constexpr float kFall = 0.2f, kBounce = 0.1f, kStagger = 0.02f;
    engine::TweenManager& tweens = scene().tweens();
    int c = 0;
    double lastRest = 0.0;
    // Walks from the bottom ring up, so c is the slot. It also advances past a missing ring, whose
    // slot then stays empty.
    for (auto it = source.childList.rbegin(); it != source.childList.rend(); ++it, ++c) {
        engine::GameObject* ring = it->Get();
        if (!ring) continue;
        const float y = static_cast<float>(c) * GamePillars::kRingStep;
        const engine::ObjectRef ringRef(ring);
        const float bounce = offset;
        const float delay = static_cast<float>(c) * kStagger;
        // The third ring from the bottom, c = 2, rests after 0.04 + 0.2 + 0.2 = 0.44 s. With no
        // rings left the result stays 0.
        lastRest = std::max(lastRest, static_cast<double>(delay + kFall + 2 * kBounce));
        tweens.LocalMoveAxis(*ring, 1, y, kFall)
            .SetDelay(delay)
            .OnComplete([&tweens, ringRef, y, bounce] {
                engine::GameObject* r = ringRef.Get();
                if (!r) return;
                tweens.LocalMove(*r, glm::vec3(0, y + bounce, 0), kBounce).OnComplete([&tweens, ringRef, y] {
                    if (engine::GameObject* r2 = ringRef.Get()) tweens.LocalMove(*r2, glm::vec3(0, y, 0), kBounce);
                });
            });
    }
    return lastRest;
}

engine::Routine GameManager::ShowList(double wait) {
    co_await engine::WaitForSeconds(wait);
    // A skip celebrated meanwhile keeps the board locked until the next one comes in.
    if (!levelEnding_) GameListState(true);
}

void GameManager::GameListState(bool isStaet) {
    for (const auto& pillarRef : pillarsList)
        if (GamePillars* pillar = pillarRef.Get()) pillar->isStaet = isStaet;
    // Unlocking is what sets off kept taps and a waiting undo; locking only sets the flags.
    if (isStaet && (!keptTaps_.empty() || !undoAfterDrop_.empty())) StartCoroutine(PlayKeptTaps());
}

// One locked pillar locks the whole board; pillars that are gone do not count.
bool GameManager::BoardUnlocked() const {
    for (const auto& pillarRef : pillarsList)
        if (const GamePillars* pillar = pillarRef.Get(); pillar && !pillar->isStaet) return false;
    return true;
}

void GameManager::KeepTap(GamePillars& pillar) {
    // A won board takes no more moves; the next board starts with no kept taps.
    if (levelEnding_ || Board().Won() || PillarIndex(pillar.gameObject()) < 0) return;
    if (keptOn_ != pillarsList) {
        keptTaps_.clear();
        keptOn_ = pillarsList;
    }
    // Once two taps are kept, further ones are ignored; the earlier ones are not pushed out.
    if (keptTaps_.size() < kKeptTaps) keptTaps_.emplace_back(&pillar);
}

engine::Routine GameManager::PlayKeptTaps() {
    // At the end of the frame, once this frame's tweens have put the last rings to rest.
    co_await engine::WaitForEndOfFrame();
    if (!undoAfterDrop_.empty() && BoardUnlocked()) {
        // Read before the list is cleared, and cleared before Undo is called, because CanUndo
        // refuses while an undo is waiting. The undo goes ahead of any kept taps and, once
        // started, has dropped them.
        const bool sameBoard = UndoWaiting();
        undoAfterDrop_.clear();
        if (sameBoard && Undo()) co_return;
    }
    // A kept tap that starts a lift or a move locks the board again; the next waits for that.
    while (!keptTaps_.empty() && BoardUnlocked()) {
        GamePillars* pillar = keptTaps_.front().Get();
        keptTaps_.erase(keptTaps_.begin());
        // All kept taps belong to one board, so if it was replaced the rest are dropped along with
        // this one.
        if (!pillar || keptOn_ != pillarsList) {
            keptTaps_.clear();
            co_return;
        }
        const int index = PillarIndex(pillar->gameObject());
        // An empty pillar is refused only with nothing lifted; with a stack in the air it may be
        // the destination.
        if (!Board().lifted() && Board().Rings(index) == 0) {
            PlayAudio(kRefusedSound);
            continue;
        }
        pillar->OnClickEvent({});
    }
}

// InitDate has to run first, since the pillars are found through the very references reset here.
void GameManager::InitObj() {
    if (GamePillars* s = PillarOf(currentObj)) s->InitDate();
    if (GamePillars* d = PillarOf(targetObj)) d->InitDate();
    currentObj.Reset();
    targetObj.Reset();
}

void GameManager::PillarsTween(engine::GameObject& obj) {
    GamePillars* pillar = obj.GetComponent<GamePillars>();
    if (!pillar) return;
    for (const engine::ObjectRef& ring : pillar->childList)
        if (engine::GameObject* r = ring.Get()) PillarsChildTween(*r);
}

// Wobbles a ring to 15 degrees, to -15 and back to 0, in 0.3 s altogether.
void GameManager::PillarsChildTween(engine::GameObject& item) {
    engine::TweenManager& tweens = scene().tweens();
    const engine::ObjectRef ref(item);
    tweens.Rotate(item, glm::vec3(0, 0, 15), 0.1f).OnComplete([&tweens, ref] {
        engine::GameObject* r = ref.Get();
        if (!r) return;
        tweens.Rotate(*r, glm::vec3(0, 0, -15), 0.1f).OnComplete([&tweens, ref] {
            if (engine::GameObject* r2 = ref.Get()) tweens.Rotate(*r2, glm::vec3(0, 0, 0), 0.1f);
        });
    });
}

void GameManager::PlayAudio(int index) {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    // Without an audio source, or with an index that audioClips does not have, the call is silent.
    if (!source || index < 0 || index >= static_cast<int>(audioClips.size())) return;
    source->clip = audioClips[static_cast<size_t>(index)];
    source->Play();
}

}  // namespace game
