#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/gl/GlTexture.h"

typedef struct _TTF_Font TTF_Font;

namespace platform::gl {

// Text rendered by SDL2_ttf into coverage textures, kept while in use. Every label is one texture
// (plus one for its outline), rendered at the pixel size it is shown at, so it stays sharp at any
// window size and on high-density screens.
class TextCache {
public:
    struct Rendered {
        GlTexture fill;
        GlTexture outline;        // empty when no outline was asked for
        glm::ivec2 size{0};       // of the fill, pixels
        int outlinePixels = 0;    // the outline texture is this much larger on every side
    };
    // Opens the font file; false when it cannot be read (text is then not drawn).
    bool Open(const std::string& fontPath, std::string& error);
    ~TextCache();
    TextCache() = default;
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at line breaks), lines aligned
    // by `align` (0 left, 1 centre, 2 right). Null for empty text or no font.
    const Rendered* Get(const std::string& text, int pixelSize, int outlinePixels, int wrapWidth, int align);
    // The size in pixels the text takes on one line at `pixelSize`.
    glm::ivec2 Measure(const std::string& text, int pixelSize);
    bool ready() const { return !fontPath_.empty(); }
    int size() const { return static_cast<int>(entries_.size()); }

    static constexpr size_t kCapacity = 400;

private:
    TTF_Font* Font(int pixelSize, int outlinePixels);
    std::string fontPath_;
    std::vector<uint8_t> fontBytes_;  // the font file, read once; every size opens from it
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // (size, outline); closed in the destructor
    // Least recently used first.
    std::list<std::string> order_;
    struct Entry {
        std::unique_ptr<Rendered> rendered;
        std::list<std::string>::iterator position;
    };
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform::gl
