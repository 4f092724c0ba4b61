#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class ShopItem;
class VictoryPanel;
struct ItemRoot;

// The skin catalogue: the shop entries in order, their stored states and the prize pick that the
// victory screen's progress bar offers next.
class ShopItemController : public engine::Component {
public:
    static engine::Ref<ShopItemController> instance;

    // --- fields, in declared order ---
    engine::Ref<VictoryPanel> victoryPanel;
    engine::ObjectRef content;                     // parent of the entries, in catalogue order
    std::vector<engine::Ref<ShopItem>> shopItems;  // the catalogue, filled on the first frame
    int currentSkinIndex = 0;  // itemIndex of the prize skin
    int skinRandomIndex = 0;   // position of the prize skin among the prize candidates

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Collects the catalogue before the game manager's first frame restores it.
    int ExecutionOrder() const override { return -100; }

    // Restores the stored skin states (or sets the first-run defaults), the skin index, the default
    // skin's icon and the prize pick.
    void GetJsonValue();
    // Stores every entry's state under "ItemRoot".
    void SetJsonValue();
    // A gold buy has drawn `item` and taken its price; until FinishGoldBuy the entry still shows
    // the pick running, but every store of the catalogue (also the one when the game quits)
    // records it as bought and selected, so the gold is never spent without the skin.
    void BeginGoldBuy(ShopItem& item);
    void FinishGoldBuy();
    // Returns every owned entry to "Unlock" and makes `item` the skin index.
    void ChangeItemState(ShopItem& item);
    // Shows the default skin's current variant on entry 0.
    void ShowIcon();
    // Rebuilds the victory screen's prize candidates and picks (or restores) the prize skin.
    void GetVideoIndex();

private:
    void Restore(const ItemRoot& root, const std::vector<size_t>& unreadable);
    void RepairSelection();
    void SetFirstRunDefaults();
    void SetFirstRunState(int position, bool otherSelected);
    ShopItem* EntryAt(int position) const;
    // Takes the stored prize pick when one is pending and still names a current candidate.
    bool RestorePendingPick(const std::vector<ShopItem*>& candidates);
    void DrawPrize(const std::vector<ShopItem*>& candidates);
    engine::Ref<ShopItem> pendingGoldBuy_;
};

}  // namespace game
