// The perspective camera: world points to screen points and screen points to rays, for the game's
// board camera.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Camera.h"
#include "tests/engine/scene/TestScene.h"

namespace enginetest {
namespace {

using engine::GameObject;

// GoogleTest builds a new fixture for every test, so a test may resize the screen or reparent the
// camera without touching the others. Inheriting TestScene as protected still lets the test
// bodies, which are subclasses, use the scene directly.
class CameraTest : public ::testing::Test, protected TestScene {
protected:
    CameraTest() {
        GameObject& o = scene.CreateObject("Main Camera");
        o.localPosition = kEye;
        // A positive turn about X tips the view down: the forward becomes (0, -sin 20, cos 20).
        o.SetLocalEulerAngles({20, 0, 0});
        camera = &o.AddComponent<engine::Camera>();
        camera->fieldOfView = 40;
        // The expected pixels below come from this size: its centre is (540, 960) and its aspect
        // 0.5625. Changing it means recomputing them.
        scene.SetScreenSize({1080, 1920});
    }
    static constexpr glm::vec3 kEye{0, 6.5f, -13};
    // Points at the component created in the constructor; the fixture does not delete it.
    engine::Camera* camera;
};

TEST_F(CameraTest, LooksDownAtTheBoard) {
    const float a = glm::radians(20.0f);
    const glm::vec3 f = camera->Forward();
    EXPECT_NEAR(f.x, 0, 1e-6f);
    EXPECT_NEAR(f.y, -std::sin(a), 1e-6f);
    EXPECT_NEAR(f.z, std::cos(a), 1e-6f);
    const engine::Ray centre = camera->ScreenPointToRay({540, 960});
    EXPECT_NEAR(glm::distance(centre.direction, f), 0, 1e-6f);
    EXPECT_EQ(centre.origin, kEye);
    // The board's origin sits below the screen centre, in the middle column.
    const glm::vec2 origin = *camera->WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(origin.x, 540, 1e-3f);
    // Screen y grows downwards. The origin lies about 14.44 ahead of the eye and 1.66 below its
    // axis, so it lands near 960 + 960 * 1.66 / (14.44 * tan 20), about 1264.
    EXPECT_GT(origin.y, 960);
    EXPECT_LT(origin.y, 1920);
    // World +X is screen right.
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0})->x, origin.x);
}

TEST_F(CameraTest, FieldOfViewIsVerticalAndSpansTheScreen) {
    // Half the 40 degree field of view. At depth 10 the view reaches 10 * 0.364 = 3.64 up or down
    // and, times the aspect, 2.05 to either side.
    const float t = std::tan(glm::radians(20.0f));
    const float aspect = 1080.0f / 1920.0f;
    const glm::vec3 ahead = kEye + camera->Forward() * 10.0f;
    struct Case {
        glm::vec3 world;
        glm::vec2 screen;
    };
    // Each point sits exactly on a border of the view, so a field of view taken as horizontal, or
    // a flipped axis, would move it off the expected pixel. The last case checks both axes at once
    // in the top left corner.
    const Case cases[] = {
        {ahead + camera->Up() * (10 * t), {540, 0}},
        {ahead - camera->Up() * (10 * t), {540, 1920}},
        {ahead + camera->Right() * (10 * t * aspect), {1080, 960}},
        {ahead - camera->Right() * (10 * t * aspect) + camera->Up() * (10 * t), {0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec2 s = *camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    }
}

// What the 9:16 screen shows stays in view on any other shape: a wider screen keeps its height and
// shows more at the sides, a taller one keeps its width and shows more above and below.
TEST_F(CameraTest, OtherScreenShapesKeepTheViewOfTheGamesScreen) {
    const float t = std::tan(glm::radians(20.0f));
    const float aspect = 1080.0f / 1920.0f;
    const glm::vec3 ahead = kEye + camera->Forward() * 10.0f;
    // The edge points depend only on the camera's pose and the 9:16 aspect, so they stay the same
    // world points while the cases change the screen size.
    const glm::vec3 rightEdge = ahead + camera->Right() * (10 * t * aspect);
    const glm::vec3 topEdge = ahead + camera->Up() * (10 * t);
    struct Case {
        const char* what;
        glm::vec2 size;
        glm::vec3 world;
        glm::vec2 screen;
    };
    // In the taller cases the width still spans 1080, so the half height of the 9:16 view stays
    // 960 pixels around the new centre 1170, which puts its top at 210. In the wider cases the
    // height still spans 1920, so the half width stays 540 around the centre 1706.5, giving
    // 2246.5.
    const Case cases[] = {
        {"taller: the right edge stays at the right edge", {1080, 2340}, rightEdge, {1080, 1170}},
        {"taller: the top edge comes down into the screen", {1080, 2340}, topEdge, {540, 1170 - 960}},
        {"wider: the top edge stays at the top", {3413, 1920}, topEdge, {1706.5f, 0}},
        {"wider: the right edge moves in from the side", {3413, 1920}, rightEdge, {1706.5f + 540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.SetScreenSize(c.size);
        const glm::vec2 s = *camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.05f);
        EXPECT_NEAR(s.y, c.screen.y, 0.05f);
    }
}

TEST_F(CameraTest, ScreenToRayAndWorldToScreenAreInverses) {
    for (glm::vec2 size : {glm::vec2(1080, 1920), glm::vec2(720, 1280), glm::vec2(1920, 1080), glm::vec2(1080, 2340)}) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        scene.SetScreenSize(size);
        // Screen -> ray -> points along it -> screen.
        for (float fx : {0.0f, 0.1f, 0.5f, 0.77f, 1.0f})
            for (float fy : {0.0f, 0.3f, 0.5f, 0.9f, 1.0f})
                for (float depth : {0.5f, 13.0f, 60.0f}) {
                    // Fractions 0 and 1 put the point on the very edges, so borders and corners
                    // make the round trip too.
                    const glm::vec2 screen = size * glm::vec2(fx, fy);
                    const engine::Ray ray = camera->ScreenPointToRay(screen);
                    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
                    // With a direction of unit length, depth is the distance from the eye along
                    // the ray. Every such distance must lead back to the same pixel.
                    const auto back = camera->WorldToScreenPoint(ray.origin + ray.direction * depth);
                    ASSERT_TRUE(back.has_value());
                    EXPECT_NEAR(back->x, screen.x, 0.05f);
                    EXPECT_NEAR(back->y, screen.y, 0.05f);
                }
        // World -> screen -> ray passes through the point.
        for (glm::vec3 world : {glm::vec3(0, 0, 0), glm::vec3(-3, 0.5f, 2), glm::vec3(2.5f, 3, -4), glm::vec3(0, 0, 6)}) {
            const auto screen = camera->WorldToScreenPoint(world);
            ASSERT_TRUE(screen.has_value());
            const engine::Ray ray = camera->ScreenPointToRay(*screen);
            const glm::vec3 toPoint = world - ray.origin;
            // The dot product with a unit direction gives how far along the ray its nearest point
            // to the world point lies. A positive value means the point is in front, and the
            // distance check then shows that the ray passes through it.
            const float along = glm::dot(toPoint, ray.direction);
            EXPECT_GT(along, 0);
            EXPECT_NEAR(glm::distance(ray.origin + ray.direction * along, world), 0, 1e-3f);
        }
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNoScreenPoint) {
    // These points lie at depth -1, 0 and 0 along the forward, where a perspective divide gives no
    // usable position, so the result is an empty optional.
    EXPECT_FALSE(camera->WorldToScreenPoint(kEye - camera->Forward()).has_value());
    EXPECT_FALSE(camera->WorldToScreenPoint(kEye).has_value());
    EXPECT_FALSE(camera->WorldToScreenPoint(kEye + camera->Up() * 5.0f).has_value()) << "in the camera's plane";
}

TEST_F(CameraTest, FollowsItsParent) {
    GameObject& rig = scene.CreateObject("rig");
    rig.localPosition = {10, 0, 0};
    rig.SetLocalEulerAngles({0, 90, 0});
    // The expected direction relies on the camera keeping its local pose under the new parent: its
    // 20 degree pitch is applied first, then the rig's 90 degree yaw.
    camera->gameObject().SetParent(&rig, false);
    const engine::Ray ray = camera->ScreenPointToRay({540, 960});
    EXPECT_NEAR(glm::distance(ray.origin, camera->gameObject().position()), 0, 1e-5f);
    // Yawed a quarter turn: the forward (0, -sin 20, cos 20) now points along +X.
    EXPECT_NEAR(ray.direction.x, std::cos(glm::radians(20.0f)), 1e-5f);
    EXPECT_NEAR(ray.direction.z, 0, 1e-5f);
}

}  // namespace
}  // namespace enginetest
