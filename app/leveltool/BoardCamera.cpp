/*
 * Projects world points to pixels of the virtual screen with fixed pinhole-camera constants, and
 * turns a screen x back into a world x. Project and PixelsPerUnit both divide by Depth, so a point
 * must lie in front of the camera, not level with it.
 */
#include "app/leveltool/BoardCamera.h"

#include <cmath>
#include <numbers>

#include "game/scene/BoardCameraPose.h"

namespace leveltool {
namespace {

constexpr double kCameraY = game::camera::kPositionY;
constexpr double kCameraZ = game::camera::kPositionZ;
constexpr double kPitch = game::camera::kPitchDegrees * std::numbers::pi / 180;
constexpr double kHalfFov = game::camera::kFieldOfViewDegrees / 2 * std::numbers::pi / 180;
constexpr double kAspect = BoardCamera::kScreenWidth / BoardCamera::kScreenHeight;  // 0.5625

}  // namespace

double BoardCamera::Depth(double y, double z) const {
    // Forward is (0, -sin pitch, cos pitch).
    return -(y - kCameraY) * std::sin(kPitch) + (z - kCameraZ) * std::cos(kPitch);
}

double BoardCamera::PixelsPerUnit(double y, double z) const {
    return (kScreenWidth / 2) / (Depth(y, z) * std::tan(kHalfFov) * kAspect);
}

ScreenPoint BoardCamera::Project(const WorldPoint& world) const {
    const double depth = Depth(world.y, world.z);
    // Up is (0, cos pitch, sin pitch); right is (1, 0, 0).
    const double up = (world.y - kCameraY) * std::cos(kPitch) + (world.z - kCameraZ) * std::sin(kPitch);
    const double halfHeight = depth * std::tan(kHalfFov);
    return {kScreenWidth / 2 + (kScreenWidth / 2) * world.x / (halfHeight * kAspect),
            kScreenHeight / 2 - (kScreenHeight / 2) * up / halfHeight};
}

// Inverts the x half of Project: depth does not depend on x, so one scale holds along a whole line
// of constant y and z. Screen x 540 gives 0.
double BoardCamera::WorldXAt(double screenX, double y, double z) const {
    return (screenX - kScreenWidth / 2) / PixelsPerUnit(y, z);
}

}  // namespace leveltool
