/*
 * Finds or makes the picture for a sprite name and remembers where it sits in the UI atlas. Get
 * rounds the wanted size to a ladder step and looks up name and size; on a miss, Make tries the
 * registered PNG, then the painters in the order they were added, and the result goes into the
 * atlas. Remembered regions hold only for one generation of the atlas.
 */
#include "engine/ui/SpriteAtlas.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"

namespace engine {

namespace {

// Four channels are asked for whatever the file has, so the copy is w * h * 4 bytes. Bytes that do
// not decode give an empty image.
RgbaImage DecodePng(const std::string& bytes) {
    RgbaImage image;
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) return image;
    image.size = {w, h};
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace

// A name may stand for another file in the new resources, so the remembered regions go.
void SpriteAtlas::SetResources(const Resources* resources) {
    resources_ = resources;
    Clear();
}

int SpriteAtlas::LadderStep(int pixels) {
    pixels = std::clamp(pixels, 1, 1024);
    // The steps run 8, 10, 12, 15, 18, 22 and so on: 20 gives 22, and anything up to 8 gives 8.
    int step = 8;
    while (step < pixels) step = std::max(step + 1, static_cast<int>(std::ceil(step * 1.1892f)));
    return std::min(step, 1024);
}

RgbaImage SpriteAtlas::Make(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize) const {
    if (resources_ && resources_->HasSprite(name)) {
        const SpritePtr sprite = resources_->LoadSprite(name);
        if (sprite && !sprite->file.empty()) {
            const std::optional<std::string> bytes = resources_->files() ? resources_->files()->Read(sprite->file)
                                                                         : std::nullopt;
            // A file that is missing or does not decode falls through to the painters.
            if (RgbaImage image = bytes ? DecodePng(*bytes) : RgbaImage{}; !image.empty()) return image;
        }
    }
    for (const Painter& paint : painters_)
        if (RgbaImage image = paint(name, pixels, canvasSize); !image.empty()) return image;
    return {};
}

const AtlasRegion* SpriteAtlas::Get(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize) {
    if (name.empty()) return nullptr;
    // Once the atlas has moved to another generation, the old regions no longer point at their
    // pictures.
    if (generation_ != atlas_.generation()) {
        regions_.clear();
        generation_ = atlas_.generation();
    }
    // The size ladder applies to the longer side; the other keeps the element's proportions.
    const int longer = std::max(pixels.x, pixels.y);
    const int step = LadderStep(longer);
    // 100 x 50 goes to step 118, so k is 1.18 and the picture is painted at 118 x 59.
    const float k = static_cast<float>(step) / static_cast<float>(std::max(longer, 1));
    const glm::ivec2 painted = glm::max(glm::ivec2(glm::round(glm::vec2(pixels) * k)), glm::ivec2(1));
    const Key key{name, painted.x, painted.y};
    auto it = regions_.find(key);
    // An empty region is stored too, so a name without a picture is not tried again at this size
    // until the regions are forgotten.
    if (it == regions_.end()) it = regions_.emplace(key, atlas_.Add(Make(name, painted, canvasSize))).first;
    return it->second ? &it->second : nullptr;
}

std::optional<glm::vec4> SpriteAtlas::Colour(const std::string& name) const {
    return colours_ ? colours_(name) : std::nullopt;
}

}  // namespace engine
