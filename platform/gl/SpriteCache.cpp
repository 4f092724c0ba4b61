/*
 * Turns a sprite name and a wanted pixel size into a texture kept for later calls. Get rounds the
 * size to a ladder step, looks up name and painted size, and on a miss has Make load or paint the
 * picture. textures_ and order_ hold the same keys: a hit moves its key to the back, and eviction
 * takes from the front.
 */
#include "platform/gl/SpriteCache.h"

#include <algorithm>
#include <cmath>

#include "engine/resources/Resources.h"
#include "platform/gl/PngFile.h"
#include "platform/gl/SpriteArt.h"

namespace platform::gl {

// Steps run 8, 10, 12, 15, 18, 22 and so on, so 20 gives 22.
int SpriteCache::LadderStep(int pixels) {
    pixels = std::clamp(pixels, 1, 1024);
    int step = 8;
    while (step < pixels) step = std::max(step + 1, static_cast<int>(std::ceil(step * 1.1892f)));
    return std::min(step, 1024);
}

void SpriteCache::Clear() {
    textures_.clear();
    order_.clear();
}

// Tries the sprite's file, then the extra source, then the painter; a file that cannot be read or
// decoded falls through to the next.
GlTexture SpriteCache::Make(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize) {
    if (resources_ && resources_->HasSprite(name)) {
        const engine::SpritePtr sprite = resources_->LoadSprite(name);
        if (sprite && !sprite->file.empty()) {
            std::string error;
            const std::optional<std::string> bytes = resources_->files() ? resources_->files()->Read(sprite->file)
                                                                         : std::nullopt;
            const RgbaImage image = bytes ? PngFile::Decode(*bytes, sprite->file, error) : RgbaImage{};
            if (!image.empty()) return GlTexture(GlTexture::Format::Rgba, image.size, image.pixels.data());
        }
    }
    if (extra_)
        if (GlTexture t = extra_(name, pixels)) return t;
    RgbaImage art = SpriteArt::Paint(name, pixels, canvasSize);
    if (art.empty()) return {};
    // GL's first row is the bottom one.
    const size_t row = static_cast<size_t>(art.size.x) * 4;
    // With 5 rows, 0 and 4 then 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < art.size.y / 2; ++y)
        std::swap_ranges(art.pixels.begin() + y * row, art.pixels.begin() + (y + 1) * row,
                         art.pixels.begin() + (art.size.y - 1 - y) * row);
    return GlTexture(GlTexture::Format::Rgba, art.size, art.pixels.data());
}

const GlTexture* SpriteCache::Get(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize) {
    if (name.empty()) return nullptr;
    // The size ladder applies to the longer side; the other keeps the element's proportions.
    const int longer = std::max(pixels.x, pixels.y);
    const int step = LadderStep(longer);
    // For 100 x 50 the step is 118 and k is 1.18, giving 118 x 59.
    const float k = static_cast<float>(step) / static_cast<float>(std::max(longer, 1));
    const glm::ivec2 painted = glm::max(glm::ivec2(glm::round(glm::vec2(pixels) * k)), glm::ivec2(1));
    // The painted size follows the element's canvas size, which the hand's fingertip depends on.
    const Key key{name, painted.x, painted.y};
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        while (textures_.size() >= kCapacity && !order_.empty()) {
            textures_.erase(order_.front());
            order_.pop_front();
        }
        // An empty texture is stored too, so a name without a picture is not retried on every
        // call.
        it = textures_.emplace(key, Make(name, painted, canvasSize)).first;
    } else {
        order_.remove(key);
    }
    order_.push_back(key);
    // Map nodes do not move, so the pointer holds until eviction or Clear.
    return it->second ? &it->second : nullptr;
}

}  // namespace platform::gl
