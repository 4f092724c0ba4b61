// The shipped font is cut down to the characters the game shows (scripts/font-subset). Every text the
// game can put on screen must still find its glyphs in it: the labels of every screen (shown or not
// yet), the texts written while levels are played and won, and the developer screens.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include "app/runner/DemoPlayer.h"
#include "app/runner/ScenarioRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/bridge/HostMessages.h"

namespace {

// Where Debian's fonts-dejavu-core puts the full font the shipped one is cut from.
constexpr const char* kFullFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Font {
public:
    explicit Font(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        ok_ = !bytes_.empty() && stbtt_InitFont(&info_, bytes_.data(), stbtt_GetFontOffsetForIndex(bytes_.data(), 0));
    }
    bool ok() const { return ok_; }
    bool Has(uint32_t codepoint) const { return stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint)) != 0; }

private:
    std::vector<unsigned char> bytes_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

// The code points of a UTF-8 text (a malformed byte stands for itself).
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        uint32_t cp = extra ? (b & (0x3F >> extra)) : b;
        for (int k = 1; k <= extra && i + static_cast<size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

void CollectTexts(engine::Scene& scene, std::set<std::string>& texts) {
    scene.ForEachObject([&](engine::GameObject& o) {
        for (const auto& c : o.components())
            if (const auto* label = dynamic_cast<const engine::Text*>(c.get())) texts.insert(label->text);
    });
}

TEST(FontCoverage, TheShippedFontDrawsEveryTextTheGameShows) {
    const Font shipped(std::string(RINGPOUR_ASSET_DIR) + "/fonts/DejaVuSans-Bold.ttf");
    ASSERT_TRUE(shipped.ok());
    // Numbers, counts and messages are made at run time from printable ASCII.
    for (uint32_t c = 0x20; c <= 0x7E; ++c) EXPECT_TRUE(shipped.Has(c)) << "missing '" << static_cast<char>(c) << "'";

    std::set<std::string> texts = {game::host::kAdNotReady, game::host::kRewardFailed};
    runner::DemoPlayer::Options demo;
    demo.assetDir = RINGPOUR_ASSET_DIR;
    demo.levels = 12;  // past the tutorial, the rating prompt and x3 and x5 multipliers
    demo.afterLevel = [&](engine::Scene& scene) { CollectTexts(scene, texts); };
    std::ostringstream out;
    ASSERT_EQ(runner::DemoPlayer(demo).Play(out), 0) << out.str();
    {
        std::ostringstream trace;
        runner::ScenarioRunner::Options o;
        o.assetDir = RINGPOUR_ASSET_DIR;
        o.diagnostics = true;
        runner::ScenarioRunner diagnostics(o, trace);
        ASSERT_TRUE(diagnostics.Execute("start"));
        diagnostics.Advance(0.5);
        CollectTexts(diagnostics.session().scene(), texts);
    }
    ASSERT_GT(texts.size(), 20u) << "the walk found the screens' labels";

    // What the full font cannot draw either (the developer screens' Chinese lines) is no loss.
    const Font full(kFullFont);
    ASSERT_TRUE(full.ok()) << "the full font is needed to compare: scripts/deps.sh installs fonts-dejavu-core";
    for (const std::string& text : texts)
        for (const uint32_t cp : CodePoints(text))
            if (full.Has(cp)) {
                EXPECT_TRUE(shipped.Has(cp)) << "U+" << std::hex << cp << " of \"" << text << "\"";
            }
}

}  // namespace
