#include "game/shop/ShopItemController.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerProgress.h"
#include "game/core/StoreKeys.h"
#include "game/screens/VictoryPanel.h"
#include "game/shop/ItemRoot.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopSprites.h"

namespace game {

namespace {

// Where an "ItemRoot" text that cannot be read is kept, so that a bad write never costs the player
// the record for good.
constexpr const char* kUnreadableItemRootKey = "ItemRootUnreadable";

// The video skins the first run locks: catalogue positions 4 to 8.
constexpr int kFirstVideoSkin = 4;
constexpr int kLastVideoSkin = 8;

std::optional<int> ParseDecimal(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

void SetSkinIndex(int index) {
    if (GameManager* gm = GameManager::instance.Get()) gm->selectedIndex = index;
}

bool IsOwned(const ShopItem& entry) { return entry.state == "Unlock" || entry.state == "Selected"; }
bool IsMarkedSelected(const ShopItem& entry) { return entry.isSelected || entry.state == "Selected"; }

}  // namespace

engine::Ref<ShopItemController> ShopItemController::instance;

void ShopItemController::Awake() {
    instance = this;
    shopItems = {};
}

void ShopItemController::Start() {
    shopItems.clear();
    if (engine::GameObject* parent = content.Get())
        for (int i = 0; i < parent->childCount(); ++i)
            if (ShopItem* item = parent->GetChild(i)->GetComponent<ShopItem>()) shopItems.emplace_back(item);
    gameObject().SetActive(false);
}

void ShopItemController::OnDestroy() {
    SetJsonValue();
    if (instance.Get() == this) instance.Reset();
}

void ShopItemController::GetJsonValue() {
    engine::KeyValueStore& store = scene().store();
    const std::string text = store.GetString(keys::kItemRoot);
    bool restored = false;
    if (!text.empty()) {
        std::string why;
        std::vector<size_t> unreadable;
        if (std::optional<ItemRoot> root = ItemRoot::FromJson(text, &why, &unreadable)) {
            if (!unreadable.empty()) {
                std::string positions;
                for (const size_t at : unreadable) positions += (positions.empty() ? "" : ", ") + std::to_string(at);
                scene().log().Error("Stored ItemRoot: unreadable element at position " + positions + " (" + why +
                                    "); that skin takes its first-run state, the others are kept");
            }
            Restore(*root, unreadable);
            RepairSelection();
            restored = true;
        } else {
            scene().log().Error(std::string("Stored ItemRoot is unreadable (") + why + "); kept under " +
                                kUnreadableItemRootKey + ", skins start from their defaults");
            store.SetString(kUnreadableItemRootKey, text);
        }
    }
    if (!restored) SetFirstRunDefaults();
    ShowIcon();
    GetVideoIndex();
}

void ShopItemController::Restore(const ItemRoot& root, const std::vector<size_t>& unreadable) {
    const size_t count = std::min(root.itemList.size(), shopItems.size());
    const auto isUnreadable = [&](size_t i) { return std::find(unreadable.begin(), unreadable.end(), i) != unreadable.end(); };
    bool anySelected = false;
    for (size_t i = 0; i < count; ++i) anySelected = anySelected || (!isUnreadable(i) && root.itemList[i].isSelected);
    if (root.itemList.size() > shopItems.size())
        scene().log().Info("ItemRoot lists " + std::to_string(root.itemList.size()) + " skins, the shop has " +
                           std::to_string(shopItems.size()) + "; the extra ones are ignored");
    for (size_t i = 0; i < count; ++i) {
        const Items& stored = root.itemList[i];
        ShopItem* entry = shopItems[i].Get();
        if (!entry) continue;
        if (isUnreadable(i)) {
            SetFirstRunState(static_cast<int>(i), anySelected);
            continue;
        }
        if (stored.isSelected) SetSkinIndex(entry->itemIndex);
        entry->isSelected = stored.isSelected;
        entry->state = stored.state;
        entry->videoState = stored.videoState;
        entry->ItemInit(entry->state);
    }
}

// A restored catalogue must select exactly one entry, an owned one, and it must be the skin the
// rings are drawn with. A damaged or hand-edited list can select none (the shop shows no skin in
// use), several (two "In use" cards, and neither reacts to a tap), or a skin the player never got
// (the rings wear it). The entry the rings already use is kept when it is owned, else the default
// skin; every owned skin stays owned, and the repaired list is stored with the start's other writes.
void ShopItemController::RepairSelection() {
    const GameManager* gm = GameManager::instance.Get();
    const int skin = gm ? gm->selectedIndex : 0;
    ShopItem* keeper = nullptr;
    std::vector<ShopItem*> marked;
    const ShopItem* unowned = nullptr;
    for (const engine::Ref<ShopItem>& ref : shopItems) {
        ShopItem* entry = ref.Get();
        if (!entry) continue;
        if (!keeper && entry->itemIndex == skin && IsOwned(*entry)) keeper = entry;
        if (!IsMarkedSelected(*entry)) continue;
        marked.push_back(entry);
        if (!unowned && !IsOwned(*entry)) unowned = entry;
    }
    if (!keeper) keeper = EntryAt(0);
    if (!keeper) return;
    const bool healthy = marked.size() == 1 && marked.front() == keeper && keeper->isSelected &&
                         keeper->state == "Selected" && keeper->itemIndex == skin;
    if (healthy) return;

    std::string what;
    if (unowned) what = "skin " + std::to_string(unowned->itemIndex) + " selected but not owned";
    else if (marked.empty()) what = "none selected";
    else if (marked.size() > 1) what = std::to_string(marked.size()) + " selected";
    else what = "skin " + std::to_string(marked.front()->itemIndex) + " selected in one field only";
    scene().log().Error("Stored ItemRoot does not select exactly one owned skin (" + what + "); skin " +
                        std::to_string(keeper->itemIndex) + " is now the one in use, every owned skin is kept");

    const engine::StoreTransaction transaction(scene().store());
    for (ShopItem* entry : marked) {
        if (entry == keeper) continue;
        const bool owned = IsOwned(*entry);
        entry->isSelected = false;
        if (!owned) {
            entry->ItemInit(entry->state);
            continue;
        }
        if (entry->itemType == ShopItem::kVideoSkin) entry->videoState = 2;
        entry->ItemInit("Unlock");
    }
    if (keeper->itemType == ShopItem::kVideoSkin) keeper->videoState = 3;
    keeper->isSelected = true;
    keeper->ItemInit("Selected");
    SetSkinIndex(keeper->itemIndex);
}

void ShopItemController::SetFirstRunDefaults() {
    for (int i = 0; i < static_cast<int>(shopItems.size()); ++i) SetFirstRunState(i, false);
}

// Entry 0, the default skin, is owned from the start: selected, unless another entry already is.
// The video skins at positions 4 to 8 start locked and not yet offered. The others keep what the
// scene gives them.
void ShopItemController::SetFirstRunState(int position, bool otherSelected) {
    ShopItem* entry = EntryAt(position);
    if (!entry) return;
    if (position == 0) {
        entry->isSelected = !otherSelected;
        entry->state = otherSelected ? "Unlock" : "Selected";
        entry->ItemInit(entry->state);
    } else if (position >= kFirstVideoSkin && position <= kLastVideoSkin) {
        scene().log().Info(entry->gameObject().name());
        entry->videoState = 0;
        entry->isSelected = false;
        entry->ItemInit("Lock");
    }
}

ShopItem* ShopItemController::EntryAt(int position) const {
    if (position < 0 || position >= static_cast<int>(shopItems.size())) return nullptr;
    return shopItems[static_cast<size_t>(position)].Get();
}

void ShopItemController::SetJsonValue() {
    // A catalogue that is not (or no longer) all there would store a shorter list and forget skins;
    // the last stored text stands instead (every change was stored when it happened).
    if (shopItems.empty()) return;
    ItemRoot root;
    const ShopItem* bought = pendingGoldBuy_.Get();
    for (const engine::Ref<ShopItem>& ref : shopItems) {
        const ShopItem* entry = ref.Get();
        if (!entry) return;
        if (!bought) {
            root.itemList.push_back({entry->isSelected, entry->state, entry->videoState});
        } else if (entry == bought) {
            root.itemList.push_back({true, "Selected", entry->videoState});
        } else if (entry->state == "Unlock" || entry->state == "Selected") {
            // As the selection of the bought entry will leave it (see ChangeItemState).
            root.itemList.push_back({false, "Unlock", entry->itemType == ShopItem::kVideoSkin ? 2 : entry->videoState});
        } else {
            root.itemList.push_back({entry->isSelected, entry->state, entry->videoState});
        }
    }
    scene().store().SetString(keys::kItemRoot, root.ToJson());
}

void ShopItemController::BeginGoldBuy(ShopItem& item) {
    pendingGoldBuy_ = &item;
    SetJsonValue();
}

void ShopItemController::FinishGoldBuy() { pendingGoldBuy_.Reset(); }

void ShopItemController::ChangeItemState(ShopItem& item) {
    for (const engine::Ref<ShopItem>& ref : shopItems) {
        ShopItem* entry = ref.Get();
        if (!entry || (entry->state != "Unlock" && entry->state != "Selected")) continue;
        if (entry->itemType == ShopItem::kVideoSkin) entry->videoState = 2;
        entry->ItemInit("Unlock");
        entry->isSelected = false;
    }
    SetSkinIndex(item.itemIndex);
    scene().log().Info("当前切换为：" + std::to_string(item.itemIndex));
}

void ShopItemController::ShowIcon() {
    ShopItem* first = EntryAt(0);
    engine::GameObject* icon = first ? first->gameObject().Find("Icon") : nullptr;
    auto* image = icon ? icon->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    const GameManager* gm = GameManager::instance.Get();
    const engine::SpritePtr sprite =
        shop_sprites::Find(scene().resources(), shop_sprites::DefaultSkinIcon(gm ? gm->defultChange : 0));
    image->sprite = sprite ? sprite->name : "";
}

void ShopItemController::GetVideoIndex() {
    VictoryPanel* victory = victoryPanel.Get();
    std::vector<engine::SpritePtr> icons;
    std::vector<engine::SpritePtr> colorIcons;
    std::vector<ShopItem*> candidates;
    engine::Resources& res = scene().resources();
    for (const engine::Ref<ShopItem>& ref : shopItems) {
        ShopItem* entry = ref.Get();
        if (!entry) continue;
        if (entry->state == "Lock" && entry->itemType == ShopItem::kVideoSkin && entry->videoState == 0) {
            icons.push_back(shop_sprites::Find(res, shop_sprites::VideoSkinIcon(entry->itemIndex)));
            colorIcons.push_back(shop_sprites::Find(res, shop_sprites::VideoSkinColorIcon(entry->itemIndex)));
            candidates.push_back(entry);
        } else if (victory) {
            std::erase(victory->videoShopItem, ref);
        }
    }
    if (victory) {
        victory->iconGroup = std::move(icons);
        victory->colorIconGroup = std::move(colorIcons);
    }
    const bool nothingToOffer = candidates.empty() || (victory && victory->videoShopItem.empty());
    if (nothingToOffer) {
        scene().log().Error("没有可解锁项");
        return;
    }
    if (!RestorePendingPick(candidates)) DrawPrize(candidates);
}

bool ShopItemController::RestorePendingPick(const std::vector<ShopItem*>& candidates) {
    const GameManager* gm = GameManager::instance.Get();
    if (!gm) return false;
    const PlayerProgress::PrizePick stored = gm->progress().prizePick();
    const std::string& storedSkin = stored.skin;
    if (storedSkin.empty()) return false;
    const std::optional<int> skin = ParseDecimal(storedSkin);
    const std::optional<int> position = ParseDecimal(stored.position);
    // A pick made in an earlier run may name a skin that is no longer offered (the game stopped
    // after the offer, before it was settled): it is replaced rather than used past the lists.
    const bool fits = skin && position && *position >= 0 && *position < static_cast<int>(candidates.size()) &&
                      candidates[static_cast<size_t>(*position)]->itemIndex == *skin;
    if (!fits) {
        scene().log().Info("Stored prize pick " + storedSkin + " at " + stored.position +
                           " is no longer a candidate; drawing a new one");
        return false;
    }
    currentSkinIndex = *skin;
    skinRandomIndex = *position;
    return true;
}

void ShopItemController::DrawPrize(const std::vector<ShopItem*>& candidates) {
    const int r = scene().random().Range(0, static_cast<int>(candidates.size()));
    skinRandomIndex = r;
    currentSkinIndex = candidates[static_cast<size_t>(r)]->itemIndex;
    if (GameManager* gm = GameManager::instance.Get()) gm->progress().SavePrizePick(currentSkinIndex, skinRandomIndex);
}

}  // namespace game
