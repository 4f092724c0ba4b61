#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SkinLooks.h"
#include "game/scene/UiFactory.h"
#include "game/screens/GamePanel.h"
#include "game/screens/VictoryPanel.h"
#include "game/shop/AddGoldBtn.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopItemController.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/ShopSprites.h"

namespace game {

namespace {

// The catalogue: entry 0 the default skin, 1-3 gold, 4-8 video, 9-17 gold; six entries a page.
constexpr int kFirstVideoSkin = 4;
constexpr int kLastVideoSkin = 8;
constexpr int kEntriesPerPage = 6;
constexpr glm::vec2 kCardSize{420, 390};
constexpr float kColumnX = 230;
constexpr float kFirstRowY = 410;
constexpr float kRowStep = 420;
constexpr int kDefaultVariants = 6;

constexpr glm::vec4 kShopBackground{0.93f, 0.91f, 1.0f, 1};
constexpr glm::vec4 kPageTint{1, 1, 1, 0.45f};
constexpr glm::vec4 kCover{0.16f, 0.14f, 0.3f, 0.6f};
constexpr glm::vec4 kHighlight{1.0f, 0.82f, 0.25f, 0.4f};
constexpr glm::vec4 kClear{1, 1, 1, 0};

int ItemTypeOf(int itemIndex) {
    return itemIndex >= kFirstVideoSkin && itemIndex <= kLastVideoSkin ? ShopItem::kVideoSkin : ShopItem::kGoldSkin;
}

// Every picture the shop's code loads by name, so Resources::LoadSprite finds it; the renderer
// draws them from their names.
void RegisterShopSprites(engine::Resources& resources) {
    for (int v = 0; v < kDefaultVariants; ++v) resources.AddSprite(shop_sprites::DefaultSkinIcon(v));
    for (int n = 1; n < kShopSkinCount; ++n) {
        resources.AddSprite(shop_sprites::VideoSkinIcon(n));
        resources.AddSprite(shop_sprites::VideoSkinColorIcon(n));
    }
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, glm::vec2 pos, glm::vec2 size,
                       const std::string& sprite, glm::vec4 color = ui::colors::kWhite, float corner = 0) {
    engine::Image& image = ui::MakeImage(parent, name, pos, size, sprite, color, corner);
    image.raycastTarget = false;
    return image;
}

// A small tag at the card's foot: a coin and a price.
void PriceTag(engine::GameObject& parent, const std::string& price) {
    engine::Image& tag = Picture(parent, "PriceTag", {0, -150}, {200, 64}, "", ui::colors::kShade, 32);
    Picture(tag.gameObject(), "Coin", {-60, 0}, {50, 50}, "Icon/coin");
    ui::MakeLabel(tag.gameObject(), "Price", {22, 0}, {110, 60}, price, 42);
}

// The three state views: locked (dimmed icon, lock badge, price), owned, in use (frame and tick).
std::vector<engine::ObjectRef> StateViews(engine::GameObject& card, bool goldSkin) {
    engine::GameObject& lock = ui::Group(card, "LockView", {0, 0}, kCardSize);
    Picture(lock, "Dim", {0, 30}, {270, 270}, "", glm::vec4(1, 1, 1, 0.4f), 60);
    Picture(lock, "LockBadge", {150, 140}, {80, 80}, "Icon/lock", ui::colors::kInk);
    if (goldSkin) PriceTag(lock, std::to_string(ShopPanel::kBuyPrice));

    engine::GameObject& owned = ui::Group(card, "UnlockView", {0, 0}, kCardSize);
    ui::MakeLabel(owned, "Hint", {0, -150}, {380, 60}, "Tap to use", 40, ui::colors::kInk).outline = 0;

    engine::GameObject& selected = ui::Group(card, "SelectedView", {0, 0}, kCardSize);
    Picture(selected, "SelectedFrame", {0, 0}, kCardSize + glm::vec2(16), "UI/frame", ui::colors::kPrimary);
    Picture(selected, "CheckBadge", {150, 140}, {84, 84}, "Icon/check", ui::colors::kPrimary);
    ui::MakeLabel(selected, "InUse", {0, -150}, {380, 60}, "In use", 44, ui::colors::kPrimary).outline = 0;

    lock.SetActive(false);
    owned.SetActive(false);
    selected.SetActive(false);
    return {lock, owned, selected};
}

// A video skin's cover until the progress bar offers it, saying how it is won, and its unlock
// button once it has been offered. No video mark before then: no video unlocks it yet.
void VideoParts(engine::GameObject& card, ShopItem& item) {
    engine::Image& cover = Picture(card, "mask", {0, 0}, kCardSize, "", kCover, 36);
    Picture(cover.gameObject(), "LockBadge", {0, 60}, {110, 110}, "Icon/lock");
    ui::MakeLabel(cover.gameObject(), "Hint", {0, -95}, {380, 60}, "Level prize", 42);
    ui::MakeLabel(cover.gameObject(), "HowToWin", {0, -150}, {380, 50}, "Win levels to unlock", 34);
    item.mask = cover.gameObject();

    engine::Button& unlock =
        ui::MakeButton(card, "unLockBtn", {0, -140}, {300, 90}, ui::colors::kAccent, "Icon/video", "Unlock", 44);
    unlock.gameObject().SetActive(false);
    item.unLockBtn = unlock;
}

engine::GameObject& BuildEntry(engine::GameObject& content, int itemIndex, ShopItemController& catalogue) {
    const int page = itemIndex / kEntriesPerPage;
    const int slot = itemIndex % kEntriesPerPage;
    const glm::vec2 at{page * ShopPanel::kPageWidth + (slot % 2 == 0 ? -kColumnX : kColumnX),
                       kFirstRowY - static_cast<float>(slot / 2) * kRowStep};
    engine::Image& card =
        ui::MakeImage(content, "ShopItem_" + std::to_string(itemIndex), at, kCardSize, "", ui::colors::kPanel, 40);
    engine::GameObject& object = card.gameObject();
    object.AddComponent<engine::Button>();
    auto& item = object.AddComponent<ShopItem>();
    item.shopItemController = catalogue;
    item.itemIndex = itemIndex;
    item.itemType = ItemTypeOf(itemIndex);

    const std::string icon = itemIndex == 0 ? shop_sprites::DefaultSkinIcon(0) : shop_sprites::VideoSkinColorIcon(itemIndex);
    Picture(object, "Icon", {0, 30}, {250, 250}, icon);
    item.stateObjs = StateViews(object, item.itemType == ShopItem::kGoldSkin && itemIndex != 0);
    if (item.itemType == ShopItem::kVideoSkin) {
        VideoParts(object, item);
    } else if (itemIndex == 0) {
        item.state = "Selected";
        item.isSelected = true;
        if (engine::GameObject* view = item.stateObjs[2].Get()) view->SetActive(true);
    } else if (engine::GameObject* view = item.stateObjs[0].Get()) {
        view->SetActive(true);
    }
    return object;
}

// The page strip: three page backgrounds side by side and, over them, the entries.
engine::GameObject& BuildPages(engine::GameObject& shop, ShopPanel& panel, ShopItemController& catalogue) {
    engine::GameObject& viewport = ui::Group(shop, "Pages", {0, 20}, {1080, 1300});
    engine::GameObject& strip = ui::Group(viewport, "ThreePages", {0, 0}, {1080, 1300});
    for (int p = 0; p < ShopPanel::kPageCount; ++p)
        Picture(strip, "Page" + std::to_string(p + 1), {p * ShopPanel::kPageWidth, 0}, {1020, 1290}, "", kPageTint, 56);
    engine::GameObject& content = ui::Group(strip, "content", {0, 0}, {1080, 1300});
    for (int i = 0; i < kShopSkinCount; ++i) BuildEntry(content, i, catalogue);
    panel.ThreePages = strip;
    panel.content = content;
    catalogue.content = content;
    return content;
}

// One dot per page; the grey cover of the page in view is taken away to show the bright dot.
void BuildPageMarkers(engine::GameObject& shop, ShopPanel& panel) {
    engine::GameObject& marks = ui::Group(shop, "PageMarks", {0, -665}, {300, 60});
    for (int p = 0; p < ShopPanel::kPageCount; ++p) {
        const glm::vec2 at{(p - 1) * 80.0f, 0};
        Picture(marks, "PageDot" + std::to_string(p + 1), at, {44, 44}, "UI/dot", ui::colors::kAccent);
        panel.pageNum[static_cast<size_t>(p)] =
            Picture(marks, "pageNum" + std::to_string(p + 1), at, {44, 44}, "UI/dot", ui::colors::kGrey);
    }
}

void BuildTopBar(engine::GameObject& shop, ShopPanel& panel) {
    panel.backBtn = ui::MakeButton(shop, "backBtn", {-430, 840}, {140, 140}, ui::colors::kBlue, "Icon/close");
    panel.tittleText = ui::MakeLabel(shop, "tittleText", {0, 840}, {460, 120}, "Skins", 84, ui::colors::kInk);
    panel.tittleText->outline = 0;
    engine::Image& pill = Picture(shop, "CoinPill", {330, 840}, {300, 96}, "", ui::colors::kShade, 48);
    Picture(pill.gameObject(), "CoinIcon", {-100, 0}, {78, 78}, "Icon/coin");
    engine::Text& coins = ui::MakeLabel(pill.gameObject(), "coinText", {30, 0}, {190, 90}, "0", 58);
    coins.align = engine::TextAlign::Left;
    panel.coinText = coins;
}

void BuildBuyButtons(engine::GameObject& shop, ShopPanel& panel) {
    panel.buyBtn = ui::MakeButton(shop, "buyBtn", {-235, -800}, {420, 150}, ui::colors::kPrimary, "Icon/coin",
                                  std::to_string(ShopPanel::kBuyPrice), 64);
    ui::MakeLabel(shop, "BuyHint", {-235, -900}, {420, 50}, "Random skin", 38, ui::colors::kInk).outline = 0;
    // Lies over the buy button while it is greyed out, so that a tap there says why.
    engine::GameObject& refusal = ui::MakeImage(panel.buyBtn->gameObject(), "notEnoughGoldBtn", {0, 0}, {420, 150}, "", kClear).gameObject();
    auto& refusalButton = refusal.AddComponent<engine::Button>();
    ui::WithClickSound(refusalButton);
    panel.notEnoughGoldBtn = refusalButton;
    refusal.SetActive(false);
    engine::Button& add = ui::MakeButton(shop, "addCoinBtn", {235, -800}, {420, 150}, ui::colors::kAccent, "Icon/video",
                                         "+" + std::to_string(AddGoldBtn::kReward), 64);
    ui::MakeLabel(shop, "AddHint", {235, -900}, {420, 50}, "Watch a video", 38, ui::colors::kInk).outline = 0;
    panel.addCoinBtn = add;
    auto& addGold = add.gameObject().AddComponent<AddGoldBtn>();
    addGold.shopPanel = panel;
    // The button's own overlay, over the button alone. It must not be the shop's buy overlay: a
    // video answer that hides it would otherwise lift the shop's block in the middle of a buy.
    engine::Image& ownMask = ui::MakeImage(add.gameObject(), "maskImg", {0, 0}, {420, 150}, "", kClear);
    ownMask.gameObject().SetActive(false);
    addGold.maskImg = ownMask.gameObject();
}

// The roulette's pictures and the overlay that holds the shop still while it runs; drawn last.
void BuildRandomPick(engine::GameObject& shop, ShopPanel& panel) {
    engine::Image& frame = Picture(shop, "bg", {0, 0}, kCardSize, "", kHighlight, 40);
    frame.gameObject().SetActive(false);
    panel.bg = frame.gameObject();
    engine::Image& mask = ui::MakeImage(shop, "maskImg", {0, 0}, {1080, 1920}, "", kClear);
    mask.gameObject().SetActive(false);
    panel.maskImg = mask.gameObject();
    engine::Image& marker = Picture(shop, "randomImg", {0, 0}, kCardSize + glm::vec2(28), "UI/highlight", ui::colors::kGold);
    marker.gameObject().SetActive(false);
    panel.randomImg = marker;
}

// The victory screen offers the video skins, in catalogue order, from its prize list.
void WirePrizeList(SceneParts& parts, ShopItemController& catalogue, engine::GameObject& content) {
    engine::GameObject* victoryObject = parts.manager->victoryPanel.Get();
    VictoryPanel* victory = victoryObject ? victoryObject->GetComponent<VictoryPanel>() : nullptr;
    if (!victory) return;
    catalogue.victoryPanel = victory;
    victory->shopItemController = catalogue;
    victory->videoShopItem.clear();
    for (int i = 0; i < content.childCount(); ++i)
        if (ShopItem* item = content.GetChild(i)->GetComponent<ShopItem>(); item && item->itemType == ShopItem::kVideoSkin)
            victory->videoShopItem.emplace_back(item);
}

}  // namespace

void BuildShop(SceneParts& parts) {
    RegisterShopSprites(*parts.resources);
    // The catalogue lives on an object of its own that is active at scene start: it collects the
    // entries on its first frame, before the game manager's, whether or not the shop is open.
    engine::GameObject& catalogueObject = parts.scene->CreateObject("ShopItemController", parts.canvas);
    auto& catalogue = catalogueObject.AddComponent<ShopItemController>();

    engine::GameObject& shop = ui::Group(*parts.canvas, "shopPanel", {ShopPanel::kPageWidth, 0}, {1080, 1920});
    shop.SetActive(false);
    auto& panel = shop.AddComponent<ShopPanel>();
    // Takes every tap the shop does not use, so none reaches the board behind it.
    ui::MakeImage(shop, "Bg", {0, 0}, {1080, 1920}, "", kShopBackground);
    BuildTopBar(shop, panel);
    engine::GameObject& content = BuildPages(shop, panel, catalogue);
    BuildPageMarkers(shop, panel);
    BuildRandomPick(shop, panel);
    BuildBuyButtons(shop, panel);
    // The overlay and the marker go over the buttons too.
    panel.maskImg->SetAsLastSibling();
    panel.randomImg->gameObject().SetAsLastSibling();
    WirePrizeList(parts, catalogue, content);

    parts.manager->shopItemController = catalogue;
    parts.hud->shopPanel = shop;
}

}  // namespace game
