/*
 * Builds one full-screen guide with its own hand picture for each of three levels and registers
 * it, hidden, in the game manager's levelGuide list. The canvas and manager in parts must already
 * be set, since both are dereferenced unchecked.
 */
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/GuideHand.h"
#include "game/core/Level_1Guide.h"
#include "game/core/Level_2Guide.h"
#include "game/core/Level_3Guide.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiFactory.h"

namespace game {

namespace {
template <class Guide>
void AddGuide(SceneParts& parts, const std::string& name) {
    engine::GameObject& guide = ui::Group(*parts.canvas, name, {0, 0}, {1080, 1920});
    auto& component = guide.AddComponent<Guide>();
    engine::Image& hand = ui::MakeImage(guide, "handImg", {0, -225}, {170, 170}, "UI/hand");
    hand.raycastTarget = false;  // the hand must not take the taps meant for the pillar under it
    hand.gameObject().AddComponent<GuideHand>();
    component.handImg = hand.gameObject();
    guide.SetActive(false);
    // Appending makes the call order in BuildGuides the list order, so swapping two calls there
    // swaps their guides' indices.
    parts.manager->levelGuide.push_back(guide);
}
}  // namespace

void BuildGuides(SceneParts& parts) {
    AddGuide<Level_1Guide>(parts, "Level_1Guide");
    AddGuide<Level_2Guide>(parts, "Level_2Guide");
    AddGuide<Level_3Guide>(parts, "Level_3Guide");
}

}  // namespace game
