#pragma once

namespace leveltool {

struct WorldPoint {
    double x = 0;
    double y = 0;
    double z = 0;
};

// Pixels on the 1080 x 1920 virtual screen, origin at the top left, y down.
struct ScreenPoint {
    double x = 0;
    double y = 0;
};

// The game's fixed camera (game/scene/BoardCameraPose.h: on the centre line, pitched down about X;
// x right, y up, z forward), on a 1080 x 1920 portrait screen. The board
// holder sits at the world origin, so a pillar's layout position is its world position.
class BoardCamera {
public:
    static constexpr double kScreenWidth = 1080;
    static constexpr double kScreenHeight = 1920;

    ScreenPoint Project(const WorldPoint& world) const;
    // The world x at height y and depth z that projects to `screenX`.
    double WorldXAt(double screenX, double y, double z) const;
    // Screen pixels per world unit of x at height y and depth z.
    double PixelsPerUnit(double y, double z) const;

private:
    double Depth(double y, double z) const;  // distance along the view direction
};

}  // namespace leveltool
