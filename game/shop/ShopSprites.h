#pragma once
#include <string>

#include "engine/resources/Resources.h"

// Names of the shop's pictures. Ring icons are painted from these names (RingIcon).
namespace game::shop_sprites {

// The default skin's entry icon for variant 0..5.
inline std::string DefaultSkinIcon(int variant) { return "Model/UI/" + std::to_string(variant); }
// The greyed-out icon of skin n (the victory screen's prize before it is won).
inline std::string VideoSkinIcon(int itemIndex) { return "Icon/" + std::to_string(itemIndex); }
// The full-colour icon of skin n.
inline std::string VideoSkinColorIcon(int itemIndex) { return "Icon/Color_" + std::to_string(itemIndex); }

// The sprite of that name, or none when the game has no such picture (never an error).
inline engine::SpritePtr Find(const engine::Resources& resources, const std::string& name) {
    return resources.HasSprite(name) ? resources.LoadSprite(name) : nullptr;
}

}  // namespace game::shop_sprites
