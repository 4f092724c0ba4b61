#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace game {

// How one skin's rings look: the ring mesh's shape and the colour material's colour.
struct SkinLook {
    std::string suffix;  // "00".."05" for the default skin's variants, else the skin index
    engine::MeshShape shape;
    glm::vec4 color;
    float gloss;
};

// Every skin the game ships: the six variants of the default skin, then the shop skins 1 to
// kShopSkinCount - 1, in catalogue order.
const std::vector<SkinLook>& SkinLooks();
// A marker for a ring not wanted: dark slate, so that every skin colour a wanted marker wears
// stands out from it by brightness alone (which colour-blind eyes keep).
inline constexpr glm::vec4 kEmptyMarkerColor{0.12f, 0.11f, 0.17f, 1};
// The number of catalogue entries (the default skin is entry 0).
inline constexpr int kShopSkinCount = 18;

}  // namespace game
