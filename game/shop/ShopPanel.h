#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class ShopItem;

// The skin shop screen: the entries on a strip of three pages, the player's gold, the 300-gold
// random buy with its highlight animation and the add-gold video. Closing it re-skins the board.
class ShopPanel : public engine::Component {
public:
    enum class slideVector { nullVector = 0, left = 1, right = 2 };

    static constexpr int kBuyPrice = 300;
    static constexpr float kPageWidth = 1080;
    static constexpr float kSwipeThreshold = 200;  // screen pixels
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr int kPageCount = 3;

    static engine::Ref<ShopPanel> instance;

    // --- fields, in declared order ---
    engine::ObjectRef content;                     // parent of the entries, in catalogue order
    std::vector<engine::Ref<ShopItem>> shopItems;  // the entries under content (not read)
    engine::Ref<engine::Image> randomImg;          // marker on the entry the random pick highlights
    engine::ObjectRef maskImg;                     // blocks the shop while a gold buy runs
    engine::Ref<engine::Button> backBtn;
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Button> addCoinBtn;
    engine::Ref<engine::Text> coinText;            // follows the player's gold as it changes
    engine::Ref<engine::Text> tittleText;          // not used
    std::array<engine::Ref<engine::Image>, kPageCount> pageNum;  // the page markers
    engine::ObjectRef ThreePages;                  // the page strip; page p at local X p * 1080
    glm::vec2 firstTouch{0, 0};
    glm::vec2 secondTouch{0, 0};
    bool canMove = true;
    int pageListIndex = 0;
    glm::vec2 lastPos{0, 0};
    glm::vec2 currentPos{0, 0};
    slideVector currentVector = slideVector::nullVector;
    float timer = 0;
    float offsetTime = 0.01f;
    engine::ObjectRef bg;                          // highlight frame following the random pick
    // Over the buy button while it is not interactable: a tap there says why the buy is refused.
    engine::Ref<engine::Button> notEnoughGoldBtn;

    void Awake() override;
    void Start() override;
    // Keeps the random pick's marker on its entry while the page strip slides under it.
    void Update() override;
    void OnDestroy() override;

    // The buy button is interactable exactly when the stored gold is at least 300; otherwise the
    // refusal button lies over it.
    void JudgeBuyBtn();
    // Buys a random locked gold skin for 300 gold.
    void CoinBuyItem();
    void AddCoinByAD();
    // The roulette over the candidates that ends on candidate `index`, which is then granted.
    engine::Routine ChangeAnimator(std::vector<engine::Ref<ShopItem>> shopI, int index);
    // Slides the page strip to the current page, then marks it.
    void JudgeMove();
    // Shows every page marker except marker index - 1 (pages counted from 1 here).
    void ChoseColor(int index);

    // The primary pointer, as the swipe reads it (screen pixels).
    void OnPointerPressed(glm::vec2 screen);
    void OnPointerDragged(glm::vec2 screen);
    void OnPointerReleased();
    void FollowFinger(float dx);

private:
    void WatchGold();
    bool watchingGold_ = false;
    void Close();
    void SayNotEnoughGold();
    static void PlaceAt(engine::GameObject& marker, const ShopItem& entry);
    // The page (0 to 2) an entry of the strip stands on.
    static int PageOf(const ShopItem& entry);
    // Slides the strip to the entry's page when it is not the one in view, so the pick is seen.
    void FollowOnto(ShopItem& entry);
    void SetMask(bool shown);
    engine::GameObject* RandomMarker() const;
    engine::Ref<ShopItem> marked_;  // the entry the pick's marker stands on
};

}  // namespace game
