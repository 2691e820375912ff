/*
 * Exercises the free camera steps on plain ViewCamera values, with no window involved.
 * RotateAboutAxis turns a vector. OrbitCamera and RollCamera take the previous and the current
 * mouse point. ZoomCamera takes the two vertical positions plus a world-space step whose length
 * sets the amount, and PanCamera shifts by a world vector. Each step reports with its bool whether
 * it changed the camera, and the tests check that a refused step leaves every field exactly as it
 * was.
 */
#include "orbel/views/CameraNavigation.h"
#include "support/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using orbel::test::ExpectNear;

// Eye ten units down -Z from the origin with Y up; most tests start here, so the expectations are
// built on its distance of 10 and zoom of 10.
ViewCamera FrontCamera()
{
    ViewCamera camera;
    camera.eye = D3DXVECTOR3(0, 0, -10);
    camera.target = D3DXVECTOR3(0, 0, 0);
    camera.up = D3DXVECTOR3(0, 1, 0);
    camera.zoom = 10.0f;
    camera.fieldOfView = 0.7853982f;
    return camera;
}

// Looking straight down -Y, the up vector must leave Y; +Z keeps it at right angles to the view
// direction.
ViewCamera TopCamera()
{
    ViewCamera camera = FrontCamera();
    camera.eye = D3DXVECTOR3(0, 10, 0);
    camera.up = D3DXVECTOR3(0, 0, 1);
    return camera;
}

// Compares with exact ==, so even a rounding change in a refused step fails the check.
bool SameCamera(const ViewCamera& a, const ViewCamera& b)
{
    return a.eye == b.eye && a.target == b.target && a.up == b.up && a.zoom == b.zoom &&
           a.fieldOfView == b.fieldOfView;
}

}  // namespace

TEST(CameraRotation, FifteenDegreesAboutYTurnsTheFrontEye)
{
    // Turning (0, 0, -10) by 15 degrees about Y gives x = -10 sin 15° = -2.5882 and z = -10 cos
    // 15° = -9.6593.
    float angle = 15.0f * kRadiansPerDegree;
    ExpectNear(RotateAboutAxis(D3DXVECTOR3(0, 0, -10), D3DXVECTOR3(0, 1, 0), angle), -2.5882f, 0.0f, -9.6593f);
    // The axis is normalised: its length does not scale the result.
    ExpectNear(RotateAboutAxis(D3DXVECTOR3(0, 0, -10), D3DXVECTOR3(0, 7, 0), angle), -2.5882f, 0.0f, -9.6593f);
}

TEST(CameraOrbit, StartOrbitOfUserAndPerspectiveGivesTheQuotedCamera)
{
    ViewCamera camera = FrontCamera();
    // The expectation matches half a degree per pixel: 30 pixels sideways turn 15 degrees about Y
    // and 50 pixels up tilt 25 degrees. So y = 10 sin 25° = 4.2262 and x = 10 cos 25° sin 15° =
    // 2.3457, and up tilts by the same 25 degrees to y = cos 25° = 0.9063.
    ASSERT_TRUE(OrbitCamera(camera, D3DXVECTOR3(0, 1, 0), POINT{0, 0}, POINT{-30, 50}));
    ExpectNear(camera.eye, 2.3457f, 4.2262f, -8.7543f);
    ExpectNear(camera.up, -0.1094f, 0.9063f, 0.4082f);
    ExpectNear(camera.target, 0, 0, 0);
    EXPECT_NEAR(D3DXVec3Length(&camera.eye), 10.0f, 1e-4f) << "an orbit keeps the distance to the target";
}

TEST(CameraOrbit, TurnsAboutTheTargetNotTheOrigin)
{
    ViewCamera camera = FrontCamera();
    // Eye and target both shift by 3 in x, so the expected eye is the previous result plus 3 in x:
    // the turn centres on the target.
    camera.eye += D3DXVECTOR3(3, 0, 0);
    camera.target += D3DXVECTOR3(3, 0, 0);
    ASSERT_TRUE(OrbitCamera(camera, D3DXVECTOR3(0, 1, 0), POINT{0, 0}, POINT{-30, 50}));
    ExpectNear(camera.eye, 5.3457f, 4.2262f, -8.7543f);
    ExpectNear(camera.target, 3, 0, 0);
}

TEST(CameraOrbit, LookingAlongTheUpVectorLeavesTheCameraUnchanged)
{
    // Eye straight above the target with up along the viewing direction: no
    // horizontal axis exists, so a vertical step must not produce NaNs.
    ViewCamera camera = FrontCamera();
    camera.eye = D3DXVECTOR3(0, 10, 0);
    camera.up = D3DXVECTOR3(0, 1, 0);
    ViewCamera before = camera;
    // The view direction and up are parallel here, so their cross product is zero and the step is
    // refused instead of normalising a null vector.
    EXPECT_FALSE(OrbitCamera(camera, D3DXVECTOR3(0, 1, 0), POINT{0, 0}, POINT{0, 20}));
    EXPECT_TRUE(SameCamera(camera, before));
    EXPECT_TRUE(IsFiniteCamera(camera));
}

TEST(CameraRoll, OneDegreePerPixelOfTheLargerStep)
{
    ViewCamera camera = TopCamera();
    // Mouse 10 pixels to the left: dx = last - now = +10 degrees about Y.
    ASSERT_TRUE(RollCamera(camera, D3DXVECTOR3(0, 1, 0), POINT{0, 0}, POINT{-10, 3}));
    // |dx| = 10 beats |dy| = 3, so up (0, 0, 1) turns 10 degrees about Y to (sin a, 0, cos a)
    // while eye and target stay put.
    float a = 10.0f * kRadiansPerDegree;
    ExpectNear(camera.up, std::sin(a), 0.0f, std::cos(a));
    ExpectNear(camera.eye, 0, 10, 0);
    ExpectNear(camera.target, 0, 0, 0);
}

TEST(CameraRoll, ATieTakesTheVerticalStep)
{
    ViewCamera camera = TopCamera();
    // dx = +5, dy = -5: the vertical step wins, so the roll is -5 degrees.
    ASSERT_TRUE(RollCamera(camera, D3DXVECTOR3(0, 1, 0), POINT{10, 10}, POINT{5, 15}));
    // With |dx| = |dy| the vertical step wins, and dy = 10 - 15 = -5.
    float a = -5.0f * kRadiansPerDegree;
    ExpectNear(camera.up, std::sin(a), 0.0f, std::cos(a));
}

TEST(CameraRoll, FrontAndLeftViewsRollAboutTheirOwnAxes)
{
    ViewCamera front = FrontCamera();
    // dy = 0 - (-90) = +90, so up (0, 1, 0) turns a quarter about Z to (-1, 0, 0); the left view
    // turns it a quarter about X to (0, 0, 1).
    ASSERT_TRUE(RollCamera(front, D3DXVECTOR3(0, 0, 1), POINT{0, 0}, POINT{0, -90}));
    ExpectNear(front.up, -1, 0, 0);  // 90 degrees about Z
    ViewCamera left = FrontCamera();
    left.eye = D3DXVECTOR3(-10, 0, 0);
    ASSERT_TRUE(RollCamera(left, D3DXVECTOR3(1, 0, 0), POINT{0, 0}, POINT{0, -90}));
    ExpectNear(left.up, 0, 0, 1);  // 90 degrees about X
}

TEST(CameraZoom, UpwardStepNarrowsTheWidthAndMovesForward)
{
    ViewCamera camera = FrontCamera();
    // now = 90 lies above last = 100, so the width shrinks by 5 × |d| = 5 (10 to 5) and eye and
    // target move 5 along the view direction: eye z -10 to -5, target 0 to 5.
    ASSERT_TRUE(ZoomCamera(camera, false, 100, 90, D3DXVECTOR3(0.6f, 0.8f, 0)));  // |d| = 1
    EXPECT_FLOAT_EQ(camera.zoom, 5.0f);
    ExpectNear(camera.eye, 0, 0, -5);
    ExpectNear(camera.target, 0, 0, 5);
}

TEST(CameraZoom, DownwardStepWidensAndMovesBack)
{
    ViewCamera camera = FrontCamera();
    // now = 100 lies below last = 90, so the width grows by 5 instead and the eye moves back from
    // -10 to -15.
    ASSERT_TRUE(ZoomCamera(camera, false, 90, 100, D3DXVECTOR3(1, 0, 0)));
    EXPECT_FLOAT_EQ(camera.zoom, 15.0f);
    ExpectNear(camera.eye, 0, 0, -15);
}

TEST(CameraZoom, WidthNeverReachesZeroButTheCameraStillMoves)
{
    ViewCamera camera = FrontCamera();
    // A change of 5 × 2 = 10 would bring the width to zero, so the width keeps 10 while eye and
    // target still move forward by 10.
    ASSERT_TRUE(ZoomCamera(camera, false, 100, 90, D3DXVECTOR3(2, 0, 0)));  // z = 10 = zoom
    EXPECT_FLOAT_EQ(camera.zoom, 10.0f);
    ExpectNear(camera.eye, 0, 0, 0);
    ExpectNear(camera.target, 0, 0, 10);
}

TEST(CameraZoom, PerspectiveOnlyMovesTheCamera)
{
    ViewCamera camera = FrontCamera();
    // With the perspective flag the width stays 10 and only the move of 5 happens.
    ASSERT_TRUE(ZoomCamera(camera, true, 100, 90, D3DXVECTOR3(1, 0, 0)));
    EXPECT_FLOAT_EQ(camera.zoom, 10.0f);
    ExpectNear(camera.eye, 0, 0, -5);
}

TEST(CameraZoom, HorizontalStepChangesNothing)
{
    ViewCamera camera = FrontCamera();
    ViewCamera before = camera;
    // Equal positions mean no vertical step; only the untouched camera is checked, not the return
    // value.
    ZoomCamera(camera, false, 100, 100, D3DXVECTOR3(3, 0, 0));
    EXPECT_TRUE(SameCamera(camera, before));
}

TEST(CameraSteps, NonFiniteDeltasNeverReachTheCamera)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ViewCamera camera = FrontCamera();
    ViewCamera before = camera;
    // Each refused call leaves the camera as it was, so the final comparison covers all four
    // calls.
    EXPECT_FALSE(PanCamera(camera, D3DXVECTOR3(inf, 0, 0)));
    EXPECT_FALSE(PanCamera(camera, D3DXVECTOR3(0, nan, 0)));
    EXPECT_FALSE(ZoomCamera(camera, false, 100, 90, D3DXVECTOR3(nan, 0, 0)));
    EXPECT_FALSE(ZoomCamera(camera, true, 100, 90, D3DXVECTOR3(0, 0, inf)));
    EXPECT_TRUE(SameCamera(camera, before));
}

// However often a step is repeated, the camera stops at the last one it can
// use: eye and target never round onto each other or leave the reach.
TEST(CameraSteps, FarOutStepsStopAtTheLastUsableCamera)
{
    ViewCamera zoomed = TopCamera();
    for (int step = 0; step < 2000; ++step) {
        // The step length is zoom / 16, so each downward step widens by 5/16 of the current width,
        // about ×1.31 per step. 2000 such steps would overflow a float, so the steps must start
        // being refused somewhere past 1e5.
        const D3DXVECTOR3 tenPixels(0, 0, zoomed.zoom / 16.0f);
        ZoomCamera(zoomed, false, 0, 10, tenPixels);
    }
    EXPECT_TRUE(IsUsableCamera(zoomed));
    EXPECT_GT(zoomed.zoom, 1.0e5f);
    ViewCamera before = zoomed;
    // Once refused, the same step is refused again and the camera stays exactly as it was.
    EXPECT_FALSE(ZoomCamera(zoomed, false, 0, 10, D3DXVECTOR3(0, 0, zoomed.zoom / 16.0f)));
    EXPECT_TRUE(SameCamera(zoomed, before));

    ViewCamera panned = FrontCamera();
    // 2000 steps of 1000 would carry the eye to 2e6; the last accepted step must leave it within
    // one step below kCameraReach.
    for (int step = 0; step < 2000; ++step) PanCamera(panned, D3DXVECTOR3(1.0e3f, 0, 0));
    EXPECT_TRUE(IsUsableCamera(panned));
    EXPECT_LE(panned.eye.x, kCameraReach);
    EXPECT_GT(panned.eye.x, kCameraReach - 1.0e3f);

    ViewCamera narrowed = FrontCamera();
    // Here last = 10 and now = 0, an upward step, so each step narrows by 5/16 of the width; the
    // width must stop at kMinZoomRatio or above.
    for (int step = 0; step < 2000; ++step) ZoomCamera(narrowed, false, 10, 0, D3DXVECTOR3(0, narrowed.zoom / 16, 0));
    EXPECT_TRUE(IsUsableCamera(narrowed));
    EXPECT_GE(narrowed.zoom, kMinZoomRatio) << "a zoom in keeps a width the picture can show";
}

TEST(CameraPan, ShiftsEyeAndTargetTogether)
{
    ViewCamera camera = FrontCamera();
    // The same offset goes to eye and target, while the up vector is untouched.
    ASSERT_TRUE(PanCamera(camera, D3DXVECTOR3(1, -2, 0)));
    ExpectNear(camera.eye, 1, -2, -10);
    ExpectNear(camera.target, 1, -2, 0);
    ExpectNear(camera.up, 0, 1, 0);
}
