#pragma once

// Where the board's camera stands. The scene places its camera here and the level tool lays
// pillars out for it, so both must read the same numbers.
namespace game::camera {

inline constexpr float kPositionX = 0.0f;
inline constexpr float kPositionY = 6.5f;
inline constexpr float kPositionZ = -13.0f;
inline constexpr float kPitchDegrees = 20.0f;        // looking down, about X
inline constexpr float kFieldOfViewDegrees = 40.0f;  // vertical

}  // namespace game::camera
