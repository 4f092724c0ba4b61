/*
 * Renders labels through SDL_ttf and keeps their alpha as textures, keyed by text and layout. Open
 * loads the font file into memory and has to succeed before Get or Measure gives anything. Both
 * take sized fonts from Font, which opens each size and outline pair from those bytes once. Get
 * renders the fill and, if asked, the outline, then files the result in entries_, whose entries
 * each point at their own place in order_.
 */
#include "platform/gl/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform::gl {

namespace {

// Coverage of a rendered surface: its alpha channel, one byte per pixel, rows packed.
GlTexture CoverageTexture(SDL_Surface* surface) {
    // A known 32-bit layout lets the loop below take alpha from the top byte; the caller still
    // owns `surface`.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    std::vector<uint8_t> alpha(static_cast<size_t>(argb->w) * argb->h);
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
        // GL's first row is the bottom one.
        uint8_t* out = alpha.data() + static_cast<size_t>(argb->h - 1 - y) * argb->w;
        for (int x = 0; x < argb->w; ++x) out[x] = static_cast<uint8_t>(row[x] >> 24);
    }
    GlTexture texture(GlTexture::Format::Alpha, {argb->w, argb->h}, alpha.data());
    SDL_FreeSurface(argb);
    return texture;
}

// Alignment is state kept on the font, so it is set before each render. The text is white because
// only its alpha is used. The caller frees the surface.
SDL_Surface* Render(TTF_Font* font, const std::string& text, int wrapWidth, int align) {
    TTF_SetFontWrappedAlign(font, align == 0 ? TTF_WRAPPED_ALIGN_LEFT : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                                              : TTF_WRAPPED_ALIGN_CENTER);
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                          static_cast<Uint32>(std::max(wrapWidth, 0)));
}

}  // namespace

bool TextCache::Open(const std::string& fontPath, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    std::ifstream in(fontPath, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "font not found: " + fontPath;
        return false;
    }
    // Read in one piece: a font file is large enough that byte-wise reading shows at start-up.
    fontBytes_.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(fontBytes_.data()), static_cast<std::streamsize>(fontBytes_.size()));
    // A short read counts as an empty file, so no font is opened from partial data.
    if (!in) fontBytes_.clear();
    if (fontBytes_.empty()) {
        error = "empty font file: " + fontPath;
        return false;
    }
    // Set last, because ready() tests this path: a first Open that fails leaves the cache not
    // ready.
    fontPath_ = fontPath;
    return true;
}

TextCache::~TextCache() {
    entries_.clear();
    // Fonts close here, while fontBytes_, which they read from, still exists.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* TextCache::Font(int pixelSize, int outlinePixels) {
    const auto key = std::make_pair(pixelSize, outlinePixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // SDL does not copy the bytes, so fontBytes_ must stay unchanged while any font is open. The 1
    // passed below makes SDL_ttf close the stream with the font, or at once if opening fails.
    SDL_RWops* bytes = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
    TTF_Font* font = bytes ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // The outline is a setting of the font itself, hence a separate font for each width.
    if (outlinePixels > 0) TTF_SetFontOutline(font, outlinePixels);
    fonts_.emplace(key, font);
    return font;
}

glm::ivec2 TextCache::Measure(const std::string& text, int pixelSize) {
    TTF_Font* font = ready() ? Font(std::max(pixelSize, 1), 0) : nullptr;
    int w = 0, h = 0;
    if (font) TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {w, h};
}

const TextCache::Rendered* TextCache::Get(const std::string& text, int pixelSize, int outlinePixels, int wrapWidth,
                                          int align) {
    if (text.empty() || !ready()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // The numbers come first, each ended by a slash, so slashes in the text cannot make two labels
    // share a key: "48/3/0/1/Play".
    const std::string key = std::to_string(pixelSize) + "/" + std::to_string(outlinePixels) + "/" +
                            std::to_string(wrapWidth) + "/" + std::to_string(align) + "/" + text;
    if (auto it = entries_.find(key); it != entries_.end()) {
        // Splicing moves the list node itself, so the stored position stays valid and no search is
        // needed.
        order_.splice(order_.end(), order_, it->second.position);
        return it->second.rendered.get();
    }
    TTF_Font* font = Font(pixelSize, 0);
    if (!font) return nullptr;
    SDL_Surface* surface = Render(font, text, wrapWidth, align);
    if (!surface) return nullptr;
    auto rendered = std::make_unique<Rendered>();
    rendered->size = {surface->w, surface->h};
    rendered->fill = CoverageTexture(surface);
    SDL_FreeSurface(surface);
    if (outlinePixels > 0)
        if (TTF_Font* outlined = Font(pixelSize, outlinePixels)) {
            // The outlined font's lines are laid out as if wider by the outline on each side.
            const int outlineWrap = wrapWidth > 0 ? wrapWidth + 2 * outlinePixels : 0;
            if (SDL_Surface* o = Render(outlined, text, outlineWrap, align)) {
                rendered->outline = CoverageTexture(o);
                rendered->outlinePixels = outlinePixels;
                SDL_FreeSurface(o);
            }
        }
    while (entries_.size() >= kCapacity) {
        entries_.erase(order_.front());
        order_.pop_front();
    }
    order_.push_back(key);
    auto position = std::prev(order_.end());
    // Taken before the move below; the Rendered stays at this address until its entry is evicted.
    const Rendered* result = rendered.get();
    entries_.emplace(key, Entry{std::move(rendered), position});
    return result;
}

}  // namespace platform::gl
