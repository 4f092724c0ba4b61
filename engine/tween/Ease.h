#pragma once

namespace engine {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    OutBack, OutBounce,
};

// The default easing of every tween that names none.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Maps linear progress t in [0, 1] to eased progress (0 -> 0, 1 -> 1).
float Evaluate(Ease ease, float t);

}  // namespace engine
