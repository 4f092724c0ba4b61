#include "game/shop/ShopPanel.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/bridge/HostMessages.h"
#include "game/bridge/PemraUtility.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerProgress.h"
#include "game/screens/GamePanel.h"
#include "game/screens/PopupTexts.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemController.h"

namespace game {

namespace {
// Highlight step lengths of the random pick: slow at both ends, fast in the middle.
constexpr double kSlowStep = 0.3;
constexpr double kFastStep = 0.15;
constexpr double kHoldOnWinner = 3.0;
// The highlight frame's place among an entry's children: over the icon and the lock and owned
// views, under the selected frame.
constexpr int kHighlightSibling = 3;
}  // namespace

engine::Ref<ShopPanel> ShopPanel::instance;

void ShopPanel::Awake() {
    if (engine::GameObject* strip = ThreePages.Get()) strip->localPosition = glm::vec3(0);
    instance = this;
    WatchGold();
}

void ShopPanel::WatchGold() {
    GameManager* gm = GameManager::instance.Get();
    if (watchingGold_ || !gm) return;
    watchingGold_ = true;
    gm->progress().Watch([self = engine::Ref<ShopPanel>(this)](const PlayerProgress& now) {
        if (ShopPanel* p = self.Get())
            if (engine::Text* label = p->coinText.Get()) label->text = std::to_string(now.gold());
    });
}

void ShopPanel::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void ShopPanel::Start() {
    WatchGold();
    auto self = engine::Ref<ShopPanel>(this);
    if (engine::Button* back = backBtn.Get())
        back->AddListener([self] {
            if (ShopPanel* p = self.Get()) p->Close();
        });
    if (engine::Button* buy = buyBtn.Get())
        buy->AddListener([self] {
            if (ShopPanel* p = self.Get()) p->CoinBuyItem();
        });
    if (engine::Button* add = addCoinBtn.Get()) {
        add->AddListener([self] {
            if (ShopPanel* p = self.Get()) p->AddCoinByAD();
        });
        add->gameObject().SetActive(PemraUtility::videosOffered);
    }
    if (engine::Button* refusal = notEnoughGoldBtn.Get())
        refusal->AddListener([self] {
            if (ShopPanel* p = self.Get()) p->SayNotEnoughGold();
        });
    shopItems.clear();
    if (engine::GameObject* parent = content.Get())
        for (int i = 0; i < parent->childCount(); ++i)
            if (ShopItem* item = parent->GetChild(i)->GetComponent<ShopItem>()) shopItems.emplace_back(item);
    PemraUtility::AddEventTriggerEvent(*this, engine::PointerEventKind::PointerDown,
                                       [self](const engine::PointerEventData& e) {
                                           if (ShopPanel* p = self.Get()) p->OnPointerPressed(e.screenPosition);
                                       });
    PemraUtility::AddEventTriggerEvent(*this, engine::PointerEventKind::Drag,
                                       [self](const engine::PointerEventData& e) {
                                           if (ShopPanel* p = self.Get()) p->OnPointerDragged(e.screenPosition);
                                       });
    PemraUtility::AddEventTriggerEvent(*this, engine::PointerEventKind::PointerUp,
                                       [self](const engine::PointerEventData&) {
                                           if (ShopPanel* p = self.Get()) p->OnPointerReleased();
                                       });
    ChoseColor(pageListIndex + 1);
}

void ShopPanel::JudgeBuyBtn() {
    const GameManager* gm = GameManager::instance.Get();
    const bool affordable = gm && gm->progress().gold() >= kBuyPrice;
    if (engine::Button* buy = buyBtn.Get()) buy->interactable = affordable;
    if (engine::Button* refusal = notEnoughGoldBtn.Get()) refusal->gameObject().SetActive(!affordable);
}

void ShopPanel::SayNotEnoughGold() {
    if (GameManager* gm = GameManager::instance.Get())
        gm->ShowWindow(popup_texts::kNotEnoughGold + std::to_string(kBuyPrice));
}

void ShopPanel::AddCoinByAD() { JudgeBuyBtn(); }

void ShopPanel::CoinBuyItem() {
    // A buy is one commit: the gold and the skin it pays for.
    const engine::StoreTransaction transaction(scene().store());
    GameManager* gm = GameManager::instance.Get();
    if (!gm) return;
    if (gm->progress().gold() < kBuyPrice) {
        SayNotEnoughGold();
        return;
    }
    SetMask(true);
    PemraUtility::SendMessageToAnroid(host::kGAReport, host::kReportSkinByGold);

    std::vector<engine::Ref<ShopItem>> candidates;
    if (engine::GameObject* parent = content.Get())
        for (int i = 0; i < parent->childCount(); ++i) {
            ShopItem* item = parent->GetChild(i)->GetComponent<ShopItem>();
            if (!item || item->itemType != ShopItem::kGoldSkin || item->state != "Lock") continue;
            scene().log().Info("添加了：" + item->gameObject().name());
            candidates.emplace_back(item);
        }

    if (candidates.size() == 1) {
        ShopItem& only = *candidates.front();
        if (engine::GameObject* m = RandomMarker()) PlaceAt(*m, only);
        only.ItemInit("Unlock");
        only.OnClickEvent();
        SetMask(false);
    } else if (candidates.size() >= 2) {
        const int r = scene().random().Range(0, static_cast<int>(candidates.size()));
        scene().log().Info("随机到了：" + std::to_string(r));
        // The skin is the player's from now on, in the store with the gold that pays for it; the
        // pick only shows which one it is.
        if (ShopItemController* catalogue = ShopItemController::instance.Get())
            catalogue->BeginGoldBuy(*candidates[static_cast<size_t>(r)]);
        StartCoroutine(ChangeAnimator(candidates, r));
    }

    if (!candidates.empty()) {
        gm->progress().SpendGold(kBuyPrice);
    } else {
        SetMask(false);
        gm->ShowWindow(popup_texts::kEveryGoldSkinOwned);
    }
    JudgeBuyBtn();
}

engine::Routine ShopPanel::ChangeAnimator(std::vector<engine::Ref<ShopItem>> shopI, int index) {
    const int n = static_cast<int>(shopI.size());
    if (n == 0 || index < 0 || index >= n) co_return;
    if (engine::GameObject* m = RandomMarker()) m->SetActive(true);
    if (engine::GameObject* frame = bg.Get()) frame->SetActive(true);

    for (int i = 0; i < index + 6 * n; ++i) {
        const bool fast = n < i && i <= 5 * n;
        if (ShopItem* e = shopI[static_cast<size_t>(i % n)].Get()) {
            // On the slow steps the strip follows the highlight to its page (a slide fits in a
            // step); on the fast ones it stays put, as turning pages every 0.15 s would only blur.
            if (fast) marked_ = e;
            else FollowOnto(*e);
            if (engine::GameObject* m = RandomMarker()) PlaceAt(*m, *e);
            if (engine::GameObject* frame = bg.Get()) {
                frame->SetParent(&e->gameObject(), false);
                frame->localPosition = glm::vec3(0);
                frame->SetSiblingIndex(kHighlightSibling);
            }
        }
        co_await engine::WaitForSeconds(fast ? kFastStep : kSlowStep);
    }

    ShopItem* won = shopI[static_cast<size_t>(index)].Get();
    if (won) {
        FollowOnto(*won);  // the skin won is shown wherever it lands
        if (engine::GameObject* m = RandomMarker()) PlaceAt(*m, *won);
    }
    if (engine::GameObject* frame = bg.Get()) frame->SetActive(false);
    if (won) {
        won->state = "Unlock";
        won->OnClickEvent();
    }
    co_await engine::WaitForSeconds(kHoldOnWinner);

    if (engine::GameObject* m = RandomMarker()) m->SetActive(false);
    marked_.Reset();
    if (ShopItemController* catalogue = ShopItemController::instance.Get()) {
        catalogue->FinishGoldBuy();
        catalogue->SetJsonValue();
    }
    SetMask(false);
}

void ShopPanel::JudgeMove() {
    engine::GameObject* strip = ThreePages.Get();
    if (!strip) return;
    // A slide started while another runs replaces it, so the two never pull the strip apart.
    scene().tweens().KillTarget(*strip);
    scene()
        .tweens()
        .LocalMoveAxis(*strip, 0, static_cast<float>(pageListIndex) * -kPageWidth, kSlideSeconds)
        .OnComplete([self = engine::Ref<ShopPanel>(this)] {
            // Markers count pages from 1: the marker of the page in view is the one taken away.
            if (ShopPanel* p = self.Get()) p->ChoseColor(p->pageListIndex + 1);
        });
}

void ShopPanel::ChoseColor(int index) {
    for (int i = 0; i < kPageCount; ++i)
        if (engine::Image* marker = pageNum[static_cast<size_t>(i)].Get()) marker->gameObject().SetActive(i != index - 1);
}

void ShopPanel::OnPointerPressed(glm::vec2 screen) {
    firstTouch = screen;
    canMove = true;
}

void ShopPanel::OnPointerDragged(glm::vec2 screen) {
    // While a buy runs the overlay holds the shop still: the highlight marks entries where they stand.
    const engine::GameObject* mask = maskImg.Get();
    if (!canMove || (mask && mask->activeSelf())) return;
    secondTouch = screen;
    const float dx = secondTouch.x - firstTouch.x;
    const int before = pageListIndex;
    if (dx < -kSwipeThreshold) {
        canMove = false;
        if (pageListIndex != kPageCount - 1) pageListIndex += 1;
    } else if (dx > kSwipeThreshold) {
        canMove = false;
        if (pageListIndex != 0) pageListIndex -= 1;
    }
    if (canMove) FollowFinger(dx);
    else if (pageListIndex != before || dx != 0) JudgeMove();  // turned, or back from past an end
}

// Until the drag turns a page the strip follows the finger, a little stiffly past the first and
// last pages.
void ShopPanel::FollowFinger(float dx) {
    engine::GameObject* strip = ThreePages.Get();
    if (!strip) return;
    scene().tweens().KillTarget(*strip);
    const bool pastEnd = (dx > 0 && pageListIndex == 0) || (dx < 0 && pageListIndex == kPageCount - 1);
    strip->localPosition.x = static_cast<float>(pageListIndex) * -kPageWidth + (pastEnd ? dx * 0.3f : dx);
}

void ShopPanel::OnPointerReleased() {
    // A drag let go before it turned a page slides back onto the page in view.
    const engine::GameObject* mask = maskImg.Get();
    const engine::GameObject* strip = ThreePages.Get();
    if ((mask && mask->activeSelf()) || !strip) return;
    if (strip->localPosition.x != static_cast<float>(pageListIndex) * -kPageWidth) JudgeMove();
}

void ShopPanel::Close() {
    scene().tweens().LocalMoveAxis(gameObject(), 0, kPageWidth, kSlideSeconds);
    pageListIndex = 0;
    JudgeMove();
    if (GamePanel* hud = GamePanel::instance.Get()) hud->ShowGold();
    if (GameManager* gm = GameManager::instance.Get()) gm->SaveItem();
}

int ShopPanel::PageOf(const ShopItem& entry) {
    const int page = static_cast<int>(std::lround(entry.gameObject().localPosition.x / kPageWidth));
    return std::clamp(page, 0, kPageCount - 1);
}

void ShopPanel::FollowOnto(ShopItem& entry) {
    marked_ = entry;
    const int page = PageOf(entry);
    if (page == pageListIndex) return;
    pageListIndex = page;
    JudgeMove();
}

void ShopPanel::Update() {
    engine::GameObject* marker = RandomMarker();
    const ShopItem* entry = marked_.Get();
    if (marker && entry && marker->activeInHierarchy()) PlaceAt(*marker, *entry);
}

void ShopPanel::PlaceAt(engine::GameObject& marker, const ShopItem& entry) {
    marker.SetPosition(entry.gameObject().position());
}

engine::GameObject* ShopPanel::RandomMarker() const {
    engine::Image* marker = randomImg.Get();
    return marker ? &marker->gameObject() : nullptr;
}

void ShopPanel::SetMask(bool shown) {
    if (engine::GameObject* mask = maskImg.Get()) mask->SetActive(shown);
}

}  // namespace game
