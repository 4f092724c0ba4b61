// glyphbake FONT OUT [TEXT]: bakes the distance-field pictures of every glyph of TEXT (by default
// the printable ASCII characters) from the TrueType font FONT, exactly as the game would when they
// are first shown, and writes them to OUT as a glyph cache the game takes at start.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/UiAtlas.h"
#include "engine/ui/FontAtlas.h"

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: glyphbake FONT OUT [TEXT]\n";
        return 2;
    }
    std::string text;
    if (argc == 4) {
        text = argv[3];
    } else {
        for (char c = ' '; c <= '~'; ++c) text.push_back(c);
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<uint8_t> font{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    engine::UiAtlas atlas;
    engine::FontAtlas face;
    std::string error;
    if (!face.Open(font, atlas, error)) {
        std::cerr << "glyphbake: " << argv[1] << ": " << error << "\n";
        return 1;
    }
    const std::vector<uint8_t> cache = face.BakeCache(text);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(cache.data()), static_cast<std::streamsize>(cache.size()));
    if (!out) {
        std::cerr << "glyphbake: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
