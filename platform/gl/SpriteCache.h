#pragma once
#include <functional>
#include <list>
#include <map>
#include <string>
#include <tuple>

#include <glm/glm.hpp>

#include "platform/gl/GlTexture.h"

namespace engine {
class Resources;
}

namespace platform::gl {

// Textures for UI sprites, by sprite name. A sprite registered with a PNG file is loaded from the
// asset folder at its own size; other names are painted by SpriteArt, or made by an extra source
// (the ring icons), at the size they are shown at, rounded up to a step of a small ladder so a
// growing or shrinking element does not repaint every frame.
class SpriteCache {
public:
    // A source of textures for names it knows (returns an empty texture for the rest).
    using Source = std::function<GlTexture(const std::string& name, glm::ivec2 pixels)>;

    void SetResources(engine::Resources* resources) { resources_ = resources; }
    void SetExtraSource(Source source) { extra_ = std::move(source); }
    // Null when the name gives no picture.
    const GlTexture* Get(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize);
    void Clear();
    // The painted size used for a wanted size: the next step of 2^(1/4) at or above it, at most 1024.
    static int LadderStep(int pixels);

    static constexpr size_t kCapacity = 160;

private:
    GlTexture Make(const std::string& name, glm::ivec2 pixels, glm::vec2 canvasSize);
    using Key = std::tuple<std::string, int, int>;
    engine::Resources* resources_ = nullptr;
    Source extra_;
    std::map<Key, GlTexture> textures_;
    std::list<Key> order_;  // least recently used first
};

}  // namespace platform::gl
