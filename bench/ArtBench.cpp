// The cost of the pictures painted on the CPU: one skin's ring icon at the size the shop card asks
// for on a 540 x 960 screen (125 pixels) and on a 1080 x 1920 one (250), painted at the atlas's
// size step above it, as the game does, on the calling thread.
#include <benchmark/benchmark.h>

#include "engine/render/Mesh.h"
#include "engine/ui/SpriteAtlas.h"
#include "game/art/RingIcon.h"
#include "game/scene/SkinLooks.h"

namespace {

void BM_RingIconPaint(benchmark::State& state) {
    const int pixels = engine::SpriteAtlas::LadderStep(static_cast<int>(state.range(0)));
    const auto& looks = game::SkinLooks();
    size_t next = 0;
    for (auto _ : state) {
        const game::SkinLook& look = looks[next++ % looks.size()];
        engine::Mesh mesh;
        mesh.shape = look.shape;
        const game::RingIcon::Surface surface{glm::vec3(look.color), look.gloss, 64};
        benchmark::DoNotOptimize(game::RingIcon::PaintStack(mesh, surface, {pixels, pixels}));
    }
    state.counters["painted_px"] = pixels;
}
BENCHMARK(BM_RingIconPaint)->Arg(125)->Arg(250)->Unit(benchmark::kMillisecond);

}  // namespace
