#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RgbaImage.h"
#include "engine/render/UiAtlas.h"

namespace engine {

class Resources;

// UI sprites by name, as pictures in the UI atlas. A sprite registered with a PNG file is loaded from
// the asset folder at its own size; other names go to the painters (the game's icons and ring
// icons), which paint them at the size they are shown at, rounded up to a step of a small
// ladder so a growing or shrinking element does not repaint every frame.
class SpriteAtlas {
public:
    // Paints the picture a name asks for at `pixels`; an empty image for names it does not know.
    // `canvasSize` is the element's size in canvas units.
    using Painter = std::function<RgbaImage(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize)>;
    // The colour a name asks for when no painter has a picture for it ("btn_green").
    using ColourWords = std::function<std::optional<glm::vec4>(const std::string& name)>;

    explicit SpriteAtlas(UiAtlas& atlas) : atlas_(atlas) {}
    void SetResources(const Resources* resources);
    const Resources* resources() const { return resources_; }
    void AddPainter(Painter painter) { painters_.push_back(std::move(painter)); }
    void SetColourWords(ColourWords words) { colours_ = std::move(words); }

    // Null when the name gives no picture.
    const AtlasRegion* Get(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize);
    std::optional<glm::vec4> Colour(const std::string& name) const;
    // Forgets the pictures made so far (they are made again when next asked for).
    void Clear() { regions_.clear(); }
    // The painted size used for a wanted size: the next step of 2^(1/4) at or above it, at most 1024.
    static int LadderStep(int pixels);

private:
    RgbaImage Make(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize) const;
    using Key = std::tuple<std::string, int, int>;
    UiAtlas& atlas_;
    const Resources* resources_ = nullptr;
    std::vector<Painter> painters_;
    ColourWords colours_;
    std::map<Key, AtlasRegion> regions_;
    uint64_t generation_ = 0;
};

}  // namespace engine
