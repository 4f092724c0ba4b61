/*
 * Sets up one pillar's markers and rings for a level, and turns taps on the pillar into ring
 * animations. SetValue fills the materials, renderers and ring list that the recolouring methods
 * read later, while Start hooks up the click. OnClickEvent asks GameManager whether this pillar
 * should act, calls GameListState(false), then runs Lift or DropBack by isMove. The tween that
 * finishes the movement starts LoadInteraction, which calls GameListState(true) again. Tween
 * callbacks hold Refs and test them, because the pillar or a ring may be gone when they run.
 */
#include "game/core/GamePillars.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/TutorialGuide.h"

namespace game {

namespace {
std::string Format(const std::string& name, int target, int circle, int tall) {
    return "游戏对象：" + name + "，目标数量：" + std::to_string(target) + "，已有数量：" + std::to_string(circle) +
           "，最大数量：" + std::to_string(tall);
}
}  // namespace

void GamePillars::Start() {
    PemraUtility::AddEventTriggerEvent(*this, engine::PointerEventKind::PointerClick,
                                       [self = engine::Ref<GamePillars>(this)](const engine::PointerEventData& d) {
                                           if (GamePillars* p = self.Get()) p->OnClickEvent(d);
                                       });
}

// Counts the holder's children, not childList, so the result is right even before InitDate has
// rebuilt the list. No holder counts as 0 rings.
int GamePillars::RingCount() const {
    engine::GameObject* holder = childParent.Get();
    return holder ? holder->childCount() : 0;
}

// Appends to meshRenderers and childList without clearing them, so it expects a pillar that has
// not been filled yet.
void GamePillars::SetValue(int target, int circle, int tall) {
    scene().log().Info(Format(gameObject().name(), target, circle, tall));
    resultPillars = target;
    maxPillars = tall;
    engine::Resources& res = scene().resources();
    tolerantMat = res.LoadMaterial("Materials/Tolerant");
    GameManager* gm = GameManager::instance.Get();
    const std::string suffix = gm ? gm->SkinSuffix() : "00";
    changerMat = res.LoadMaterial("Model/Materials/ShopItem_" + suffix);

    // Marker names count from 1, so a target of 3 looks for Common_1 to Common_3; a target of 0
    // paints none.
    for (int k = 1; k <= target; ++k) {
        engine::GameObject* marker = gameObject().Find("Common_" + std::to_string(k));
        if (!marker) continue;
        if (auto* r = marker->GetComponent<engine::MeshRenderer>()) {
            r->SetSharedMaterial(changerMat);
            meshRenderers.push_back(r);
        }
        // Every child is painted here, but only the first child's renderer is kept, so a later
        // ChangePillarsMat reaches the marker and that one child.
        if (marker->childCount() > 0) {
            for (int c = 0; c < marker->childCount(); ++c)
                if (auto* r = marker->GetChild(c)->GetComponent<engine::MeshRenderer>()) r->SetSharedMaterial(changerMat);
            if (auto* first = marker->GetChild(0)->GetComponent<engine::MeshRenderer>()) meshRenderers.push_back(first);
        }
    }

    engine::GameObject* holder = childParent.Get();
    for (int i = 0; i < circle && holder; ++i) {
        engine::TemplatePtr ring = res.LoadTemplate("Model/ShopItem_" + suffix);
        if (!ring) break;
        engine::GameObject* copy = scene().Instantiate(*ring, holder);
        // The first ring made is the top one: with circle = 3 the heights are 0.70, 0.35 and 0.
        // Lift and DropBack rely on this order, with index 0 on top.
        copy->localPosition = glm::vec3(0, static_cast<float>(circle - 1 - i) * kRingStep, 0);
        childList.push_back(copy);
    }
    // Has to follow the ring loop, since it compares the holder's ring count with the target.
    GetReset();
}

// Free slots, not rings: a capacity of 5 holding 3 rings gives 2.
int GamePillars::GetChildCounts() const { return maxPillars - RingCount(); }

void GamePillars::GetReset() {
    StartCoroutine(LoadColor());
    // A pillar without a target counts as satisfied whatever it holds, and its icon is left as it
    // is.
    if (resultPillars != 0) {
        isResult = RingCount() == resultPillars;
        if (engine::GameObject* icon = okIcon.Get()) icon->SetActive(isResult);
    } else {
        isResult = true;
    }
}

engine::Routine GamePillars::LoadColor() {
    // The colouring works on whatever childList holds after the wait, not on the list at the time
    // of the call.
    co_await engine::WaitForSeconds(0.1);
    ChangeColors();
}

void GamePillars::ChangeColors() {
    // Rings on a pillar without a target keep the material they already have.
    if (resultPillars < 1) return;
    GameManager* gm = GameManager::instance.Get();
    const std::string suffix = gm ? gm->SkinSuffix() : "00";
    for (const engine::ObjectRef& ring : childList) {
        engine::GameObject* r = ring.Get();
        if (!r) continue;
        engine::MaterialPtr colour = scene().resources().LoadMaterial("Model/Materials/ShopItem_" + suffix);
        if (auto* renderer = r->GetComponent<engine::MeshRenderer>()) renderer->SetSharedMaterial(colour);
    }
}

// Brings childList back in line with the holder after rings have come or gone, keeping the
// holder's top-first order. Clearing isMove makes the next accepted tap a lift.
void GamePillars::InitDate() {
    isMove = false;
    childList.clear();
    if (engine::GameObject* holder = childParent.Get())
        for (int i = 0; i < holder->childCount(); ++i) childList.push_back(holder->GetChild(i));
}

// Repaints the markers gathered by SetValue; the rings are coloured by ChangeColors.
void GamePillars::ChangePillarsMat(const engine::MaterialPtr& material) {
    for (const auto& r : meshRenderers)
        if (engine::MeshRenderer* renderer = r.Get()) renderer->SetSharedMaterial(material);
}

void GamePillars::OnClickEvent(const engine::PointerEventData&) {
    GameManager* gm = GameManager::instance.Get();
    // While the pillar does not accept taps, the tap is handed to the manager and neither the
    // rings nor isMove change.
    if (!isStaet) {
        if (gm) gm->KeepTap(*this);
        return;
    }
    if (!gm || !gm->ShowObject(gameObject())) return;
    // With no rings there is no tween to start, so this must return before GameListState(false):
    // nothing would run LoadInteraction to undo it.
    if (childList.empty()) {
        gm->currentObj.Reset();
        gm->targetObj.Reset();
        return;
    }
    gm->GameListState(false);
    if (isMove) DropBack();
    else Lift();
    isMove = !isMove;
}

// Dereferences the manager and the holder unchecked, so both must exist; OnClickEvent has tested
// the manager by then.
void GamePillars::Lift() {
    GameManager& gm = *GameManager::instance;
    gm.PlayAudio(GameManager::kLiftSound);
    if (TutorialGuide* guide = TutorialGuide::OfLevel(gm)) guide->Lifted();
    engine::GameObject& holder = *childParent;
    const int n = holder.childCount();
    const engine::Ref<GamePillars> self(this);
    for (int i = 0; i < n; ++i) {
        engine::GameObject& ring = *holder.GetChild(i);
        // Rings leave from the top down, 0.08 s apart. With 4 rings the bottom one starts at 0.24
        // s and arrives at 0.44 s, last of all, which is why the completion hangs on index n - 1.
        engine::Tween t = scene().tweens()
                              .LocalMoveAxis(ring, 1, ring.localPosition.y + kLift, 0.2f)
                              .SetDelay(static_cast<float>(i) * 0.08f);
        if (i == n - 1)
            t.OnComplete([self] {
                if (GamePillars* p = self.Get()) p->StartCoroutine(p->LoadInteraction());
            });
    }
}

// Each ring runs three chained tweens: down by kLift, up 0.1, down 0.1. A ring lifted from 0.35 to
// 2.35 goes to 0.35, 0.45 and 0.35 again. All rings start together, so the top one can stand for
// the stack when it ends.
void GamePillars::DropBack() {
    GameManager& gm = *GameManager::instance;
    if (TutorialGuide* guide = TutorialGuide::OfLevel(gm)) guide->DroppedBack();
    engine::GameObject& holder = *childParent;
    const engine::Ref<GamePillars> self(this);
    engine::TweenManager& tweens = scene().tweens();
    for (int i = holder.childCount() - 1; i >= 0; --i) {
        engine::GameObject& ring = *holder.GetChild(i);
        const engine::ObjectRef ringRef(ring);
        const bool top = i == 0;
        tweens.LocalMoveAxis(ring, 1, ring.localPosition.y - kLift, 0.2f).OnComplete([&tweens, ringRef, top, self] {
            engine::GameObject* r = ringRef.Get();
            if (!r) return;
            // The stack lands back on its pillar together: one landing sound, with the top ring.
            if (GameManager* manager = top ? GameManager::instance.Get() : nullptr) manager->PlayAudio(0);
            tweens.LocalMoveAxis(*r, 1, r->localPosition.y + 0.1f, 0.1f).OnComplete([&tweens, ringRef, top, self] {
                engine::GameObject* r2 = ringRef.Get();
                if (!r2) return;
                // Sent once per ring, so three rings landing send three events.
                PemraUtility::SendShakeEvent();
                engine::Tween last = tweens.LocalMoveAxis(*r2, 1, r2->localPosition.y - 0.1f, 0.1f);
                if (top)
                    last.OnComplete([self] {
                        if (GamePillars* p = self.Get()) p->StartCoroutine(p->LoadInteraction());
                    });
            });
        });
    }
    // Cleared at once, while the rings are still falling; the callbacks above do not read either
    // selection.
    gm.currentObj.Reset();
    gm.targetObj.Reset();
    StartCoroutine(LoadColor());
}

engine::Routine GamePillars::LoadInteraction() {
    // After a drop this adds to the 0.4 s of tweens, so the list state returns about 0.5 s after
    // the tap.
    co_await engine::WaitForSeconds(0.1);
    if (GameManager* gm = GameManager::instance.Get()) gm->GameListState(true);
}

}  // namespace game
