// The skins' ring icons come from the CPU, so a run without any GPU has them: the shop built headless
// draws each card's own rings from the atlas, and every skin's icon is a picture of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/runner/ScenarioRunner.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFrame.h"
#include "game/art/SpriteArt.h"
#include "game/scene/SkinLooks.h"
#include "game/shop/ShopSprites.h"
#include "tests/app/RunnerHarness.h"

namespace {

using testing_runner::StepRun;

const char* const kShop = "store int Gold 420\nstart\nadvance 0.5\nclick startBtn\nadvance 1.5\nclick ShopBtn\nadvance 1.5\n";
constexpr glm::ivec2 kTarget{540, 960};
constexpr float kPixelsPerUnit = 540.0f / 1080.0f;
constexpr glm::vec2 kIconCanvasSize{250, 250};

struct HeadlessUi {
    engine::UiFrame frame;
    explicit HeadlessUi(StepRun& run) {
        game::SpriteArt::Install(frame.sprites());
        frame.sprites().SetResources(&run.runner().session().resources());
    }
    const engine::AtlasRegion* Icon(const std::string& sprite) {
        const glm::ivec2 pixels(glm::round(kIconCanvasSize * kPixelsPerUnit));
        return frame.sprites().Get(sprite, pixels, kIconCanvasSize);
    }
    // The region's pixels, RGBA, top row first.
    std::vector<uint8_t> Pixels(const engine::AtlasRegion& region) {
        const engine::UiAtlas::Page& page = frame.atlas().page(region.page);
        const int x0 = static_cast<int>(std::lround(region.uv.x * engine::UiAtlas::kPageSize));
        const int y0 = static_cast<int>(std::lround(region.uv.y * engine::UiAtlas::kPageSize));
        std::vector<uint8_t> out;
        for (int y = 0; y < region.size.y; ++y) {
            const auto row = page.pixels.begin() + ((static_cast<long>(y0 + y) * engine::UiAtlas::kPageSize + x0) * 4);
            out.insert(out.end(), row, row + region.size.x * 4);
        }
        return out;
    }
};

// The sprite the shop and the victory screen show for a skin in colour.
std::string ColourIcon(const game::SkinLook& look) {
    return look.suffix.size() == 2 && look.suffix[0] == '0' ? game::shop_sprites::DefaultSkinIcon(look.suffix[1] - '0')
                                                            : game::shop_sprites::VideoSkinColorIcon(std::stoi(look.suffix));
}

struct Summary {
    double covered = 0;     // share of pixels more than half opaque
    glm::vec3 mean{0};      // mean colour of those pixels
    double saturation = 0;  // mean of max - min channel over them
};

Summary Summarise(const std::vector<uint8_t>& px) {
    Summary s;
    size_t n = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        if (px[i + 3] < 128) continue;
        const glm::vec3 c(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f);
        s.mean += c;
        s.saturation += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        ++n;
    }
    s.covered = static_cast<double>(n) / static_cast<double>(px.size() / 4);
    if (n) {
        s.mean /= static_cast<float>(n);
        s.saturation /= static_cast<double>(n);
    }
    return s;
}

double MeanDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i) sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    return sum / static_cast<double>(a.size());
}

TEST(RingIconScenario, TheShopBuiltHeadlessDrawsEachVisibleCardsRingsFromTheAtlas) {
    StepRun run;
    ASSERT_TRUE(run.Run(kShop));
    HeadlessUi ui(run);
    ui.frame.Build(run.runner().session().scene(), kTarget);
    const engine::UiDrawList& list = ui.frame.list();
    for (int card = 0; card < 6; ++card) {
        SCOPED_TRACE(card);
        const engine::GameObject* icon = run.runner().session().scene().FindActive("content/ShopItem_" + std::to_string(card) + "/Icon");
        ASSERT_NE(icon, nullptr);
        const auto* image = icon->GetComponent<engine::Image>();
        ASSERT_NE(image, nullptr);
        const engine::AtlasRegion* region = ui.Icon(image->sprite);
        ASSERT_NE(region, nullptr) << image->sprite << " has no picture";
        // The frame drew a picture quad from exactly this region.
        bool drawn = false;
        for (const engine::UiVertex& v : list.vertices)
            drawn = drawn || (v.mode.x == static_cast<float>(engine::UiVertex::kPicture) && v.uv == glm::vec2(region->uv.x, region->uv.w));
        EXPECT_TRUE(drawn) << image->sprite << " is not drawn from its atlas picture";
        EXPECT_GT(Summarise(ui.Pixels(*region)).covered, 0.2) << image->sprite;
    }
}

TEST(RingIconScenario, EverySkinsIconIsItsOwnRingsInItsColourAndGreyWhenPlain) {
    StepRun run;
    ASSERT_TRUE(run.Run("start\nadvance 0.5\n"));
    HeadlessUi ui(run);
    std::vector<std::vector<uint8_t>> icons;
    std::vector<std::string> names;
    for (const game::SkinLook& look : game::SkinLooks()) {
        const std::string name = ColourIcon(look);
        SCOPED_TRACE(name);
        const engine::AtlasRegion* region = ui.Icon(name);
        ASSERT_NE(region, nullptr);
        std::vector<uint8_t> px = ui.Pixels(*region);
        const Summary s = Summarise(px);
        EXPECT_GT(s.covered, 0.2);
        EXPECT_LT(s.covered, 0.9) << "the rings fill the whole picture";
        // Lit and shaded, the rings keep the skin colour's hue: their mean colour points the same way.
        const float alike = glm::dot(glm::normalize(s.mean), glm::normalize(glm::vec3(look.color)));
        EXPECT_GT(alike, 0.97f) << s.mean.r << " " << s.mean.g << " " << s.mean.b;
        if (look.suffix.size() != 2 || look.suffix[0] != '0') {
            // The plain icon is the same rings in grey: same outline, no colour.
            const engine::AtlasRegion* plain = ui.Icon(game::shop_sprites::VideoSkinIcon(std::stoi(look.suffix)));
            ASSERT_NE(plain, nullptr);
            const std::vector<uint8_t> grey = ui.Pixels(*plain);
            const double greySaturation = Summarise(grey).saturation;
            EXPECT_LT(greySaturation, 0.12);  // the ambient light is a little blue
            EXPECT_GT(s.saturation, greySaturation + 0.06);
            ASSERT_EQ(grey.size(), px.size());
            for (size_t i = 3; i < px.size(); i += 4) ASSERT_EQ(grey[i], px[i]) << "outline differs at pixel " << i / 4;
        }
        icons.push_back(std::move(px));
        names.push_back(name);
    }
    for (size_t a = 0; a < icons.size(); ++a)
        for (size_t b = a + 1; b < icons.size(); ++b)
            EXPECT_GT(MeanDifference(icons[a], icons[b]), 2.0) << names[a] << " and " << names[b] << " look the same";
}

}  // namespace
