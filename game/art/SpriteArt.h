#pragma once
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RgbaImage.h"

namespace engine {
class SpriteAtlas;
}

namespace game {

// The game's own icons, drawn with IconCanvas at the size they are shown at. A sprite name is read
// as words ("Icon/RetryBtn" -> icon, retry, btn; "coin_gold" -> coin, gold) and the first word that
// names a picture picks it: coin, retry, pause, shop, video, settings, check, lock, hand, star,
// close, sound, sound off ("Icon/soundOff"), vibrate, home, next, skip, gift, rays, sparkle, knob, switch on/off, circle, frame,
// bar. Names that match none give an empty image (the caller then draws a plain rounded rectangle).
class SpriteArt {
public:
    // `canvasSize` is the element's size in canvas units, for pictures with a point that must sit at
    // a canvas distance from the centre (the tutorial hand's fingertip).
    static engine::RgbaImage Paint(const std::string& spriteName, glm::ivec2 pixelSize, glm::vec2 canvasSize);
    // The picture a name selects, or "" when none.
    static std::string Kind(const std::string& spriteName);
    static std::vector<std::string> Words(const std::string& spriteName);
    // A sprite without a picture may still name a colour ("btn_green"): it is then drawn as a
    // rounded button of that colour.
    static std::optional<glm::vec4> NamedColour(const std::string& spriteName);
    // Makes these (and the ring icons) the pictures and colours of the sprites the atlas has no file
    // for.
    static void Install(engine::SpriteAtlas& sprites);

    // The tutorial hand's fingertip sits this far left of the image centre, in canvas units, at the
    // image's top edge.
    static constexpr float kFingertipLeftOfCentre = 35.0f;
    // ...and the round end of the finger is centred this far below the image's top edge, as a share
    // of the image's height.
    static constexpr float kFingertipBelowTop = 0.1f;
};

}  // namespace game
