#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Glyph pictures baked ahead of time for one font, so the game need not bake them while it starts:
// the distance-field pictures FontAtlas would make, in a file that also names the font bytes and
// the bake settings they were made with (a file made for other bytes or settings is refused).
class GlyphCache {
public:
    struct Picture {
        float advance = 0;          // bake pixels
        glm::ivec2 size{0};         // 0 x 0 for a glyph without ink
        glm::ivec2 offset{0};       // top left from the pen on the baseline, bake pixels, y down
        std::vector<uint8_t> distance;  // size.x * size.y distance-field values, rows top first
    };
    // What a cache is made for: the font's bytes and the four bake settings.
    struct Settings {
        float bakePixels = 0;
        int spread = 0;
        int edge = 0;
        float perPixel = 0;
    };

    static std::vector<uint8_t> Write(const std::vector<uint8_t>& font, const Settings& settings,
                                      const std::map<uint32_t, Picture>& pictures);
    // Takes a cache file; false, with the reason, when it is not one whole or was made for another
    // font or other settings (the cache then stays empty).
    bool Read(const std::vector<uint8_t>& file, const std::vector<uint8_t>& font, const Settings& settings,
              std::string& error);
    // The picture of `codepoint`, or null when the cache has none.
    const Picture* Find(uint32_t codepoint) const;
    size_t size() const { return pictures_.size(); }
    void Clear() { pictures_.clear(); }

private:
    std::map<uint32_t, Picture> pictures_;
};

}  // namespace engine
