// The level camera: the published main camera, following with margins, bounds and pixel snapping,
// pinch and wheel zoom, and the shake.
#include <gtest/gtest.h>

#include <cmath>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "engine/render/RenderModule.h"
#include "world/CameraFollowCharacter.h"
#include "world/CameraShake.h"
#include "world/CameraZoom.h"
#include "world/MainCamera.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// The app is a member, so it is built before SetUp runs and the modules fetched there exist. Tests
// add the component under test to go themselves, after the camera has its size and aspect.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RenderModule::Get()->SetScreenSize(1024, 768);
        go = engine::GameObject::Create("Main Camera");
        camera = go->AddComponent<engine::Camera>();
        // The size is half the view's height: 6 gives a view 12 units high and, at 4:3, 16 wide.
        // The half extents 8 and 6 are what the bounds tests below subtract from the map's edges.
        camera->SetOrthographicSize(6.0f);
        camera->SetAspect(4.0f / 3.0f);
    }
    // Turns a text of timed input lines into a script and hands it to the input module. A parse
    // error fails the test with its own message, but whatever was parsed is still played.
    void Play(const std::string& text) {
        std::vector<engine::SourceError> errors;
        engine::InputScript script = engine::InputScript::Parse(text, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        engine::InputModule::Get()->PlayScript(std::move(script));
    }

    test::TestApp app;
    engine::GameObject* go = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CameraTest, MainCameraIsPublishedWhileItLives) {
    auto* main = go->AddComponent<MainCamera>();
    EXPECT_EQ(MainCamera::TheCamera, camera);
    EXPECT_EQ(MainCamera::TheTransform, go->GetTransform());
    (void)main;
    // Destroyed at once rather than at the end of a frame, so the two pointers can be checked
    // without running the app.
    engine::DestroyImmediate(go);
    EXPECT_EQ(MainCamera::TheCamera, nullptr);
    EXPECT_EQ(MainCamera::TheTransform, nullptr);
}

TEST_F(CameraTest, PixelSnapRoundsHalvesToEven) {
    // 768 pixels over a size of 6 is 64 pixels a unit.
    EXPECT_FLOAT_EQ(CameraFollowCharacter::RoundToNearestPixel(10.0234375f, camera), 10.03125f)
        << "641.5 -> 642";
    // 10.0390625 x 64 = 642.5, which goes down to the even 642, while 641.5 above goes up to it.
    // Both therefore give 642 / 64 = 10.03125; rounding halves away from zero would give 643 here.
    EXPECT_FLOAT_EQ(CameraFollowCharacter::RoundToNearestPixel(10.0390625f, camera), 10.03125f)
        << "642.5 -> 642";
    EXPECT_FLOAT_EQ(CameraFollowCharacter::RoundToNearestPixel(-0.0390625f, camera), -0.03125f)
        << "-2.5 -> -2";
    // Without a camera there is no pixel size to round to, so the value comes back unchanged.
    EXPECT_FLOAT_EQ(CameraFollowCharacter::RoundToNearestPixel(3.3f, nullptr), 3.3f);
}

TEST_F(CameraTest, FollowMovesOnlyPastTheMargin) {
    auto* follow = go->AddComponent<CameraFollowCharacter>();
    follow->SetupCameraBounds({94, 94});
    auto* target = engine::GameObject::Create("Player")->GetTransform();
    follow->trackedCharacter = target;
    go->GetTransform()->SetPosition({40, -40, -10});

    // 0.4 away on both axes is inside the margin and 0.6 below is outside it, so the two positions
    // bracket the threshold without fixing its exact value.
    target->SetPosition({40.4f, -39.6f, 0});
    EXPECT_FALSE(follow->CheckXMargin());
    EXPECT_FALSE(follow->CheckYMargin());
    follow->TrackPlayer();
    EXPECT_EQ(go->GetTransform()->GetPosition(), (Vector3{40, -40, -10})) << "0.4 away stays";

    target->SetPosition({40.6f, -40.6f, 0});
    EXPECT_TRUE(follow->CheckXMargin());
    follow->TrackPlayer();
    // 3 per second x 0.02 s x 0.6 = 0.036 towards the target, then onto a whole pixel.
    const Vector3 p = go->GetTransform()->GetPosition();
    // 40.036 x 64 = 2562.3, so the camera lands on pixel 2562, at 40.03125.
    EXPECT_FLOAT_EQ(p.x, CameraFollowCharacter::RoundToNearestPixel(40.036f, camera));
    EXPECT_FLOAT_EQ(p.y, CameraFollowCharacter::RoundToNearestPixel(-40.036f, camera));
    EXPECT_EQ(p.z, -10.0f);
    // Guards the check above: if the step were rounded away entirely, the camera would never start
    // moving.
    EXPECT_NE(p.x, 40.0f);

    follow->trackedCharacter = nullptr;
    follow->TrackPlayer();
    EXPECT_EQ(go->GetTransform()->GetPosition(), p) << "no target, no move";
}

TEST_F(CameraTest, BoundsKeepTheViewOnTheMapAndFollowTheZoom) {
    auto* follow = go->AddComponent<CameraFollowCharacter>();
    auto* target = engine::GameObject::Create("Player")->GetTransform();
    follow->trackedCharacter = target;
    follow->SetupCameraBounds({94, 94});
    // The map runs from 0 to 94 in x and from 0 down to -94 in y. Taking off half the view gives 0
    // + 8 and 94 - 8 for x, and -94 + 6 and 0 - 6 for y.
    EXPECT_FLOAT_EQ(follow->GetLowBound().x, 8.0f);
    EXPECT_FLOAT_EQ(follow->GetLowBound().y, -88.0f);
    EXPECT_FLOAT_EQ(follow->GetHighBound().x, 86.0f);
    EXPECT_FLOAT_EQ(follow->GetHighBound().y, -6.0f);

    target->SetPosition({200, 10, 0});
    go->GetTransform()->SetPosition({86, -6, -10});
    follow->TrackPlayer();
    EXPECT_EQ(go->GetTransform()->GetPosition(), (Vector3{86, -6, -10})) << "held at the top-right bound";

    // Zooming out: the clamp is worked out again, so the wider view still ends at the map's edge.
    camera->SetOrthographicSize(12.0f);
    follow->TrackPlayer();
    // Size 12 makes the half extents 16 and 12, so the high bound is 94 - 16 = 78 in x and -12 in
    // y. TrackPlayer has to refresh the bounds itself, as SetupCameraBounds is not called again
    // after the zoom.
    EXPECT_FLOAT_EQ(follow->GetHighBound().x, 78.0f);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().x, 78.0f);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, -12.0f);

    // A map narrower and shorter than the view: the camera stays on its middle.
    follow->SetupCameraBounds({10, 6});
    follow->TrackPlayer();
    // With half extents 16 and 12 the x bounds would cross, low 16 against high 10 - 16 = -6, so
    // clamping has no valid range. The middle of the 10 by 6 map is 5, -3.
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, -3.0f);
}

TEST_F(CameraTest, FollowRunsEveryPhysicsStep) {
    auto* follow = go->AddComponent<CameraFollowCharacter>();
    follow->SetupCameraBounds({94, 94});
    auto* target = engine::GameObject::Create("Player")->GetTransform();
    follow->trackedCharacter = target;
    go->GetTransform()->SetPosition({40, -40, -10});
    target->SetPosition({50, -40, 0});
    // No call to TrackPlayer here: the app's own steps must drive it. Sixty frames are one second,
    // about 50 steps of 0.02 s, each closing 6 percent of the 10 units, which leaves the camera
    // less than a unit short.
    app.Frames(60);
    const float x = go->GetTransform()->GetPosition().x;
    EXPECT_GT(x, 49.0f);
    EXPECT_LT(x, 50.0f);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().y, -40.0f);
}

TEST_F(CameraTest, PinchSpreadStepsDownToTheMinimumAndLogsOnce) {
    // Lowered so that debug entries reach the sink. The level is global, so it is put back at the
    // end of the test for the ones that follow.
    engine::Log::SetMinimumLevel(engine::LogLevel::Debug);
    engine::MemoryLogSink log;
    camera->SetOrthographicSize(5.0f);
    auto* zoom = go->AddComponent<CameraZoom>();
    // Two fingers 200 pixels apart, then spread to 400: 200 pixels wider than where they began.
    Play(
        "at 1 touch 0 400 300 began\nat 1 touch 1 600 300 began\n"
        "at 2 touch 0 300 300 moved\nat 2 touch 1 700 300 moved\n");
    app.Frames(1);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 5.0f) << "no zoom in the frame the fingers begin";
    // The anchors stay where the fingers began. Later frames measure the spread against them, not
    // against the previous frame.
    EXPECT_EQ(zoom->m_TouchZeroAnchorPos, (Vector2{400, 300}));
    EXPECT_EQ(zoom->m_TouchOneAnchorPos, (Vector2{600, 300}));
    float size = 5.0f;
    for (int frame = 2; frame <= 80; ++frame) {
        app.Frames(1);
        // 200 pixels of spread take off 0.02 in each frame, even while the fingers rest. From 5 to
        // 4 takes 50 frames, so the rest of the loop checks that the size stays at the minimum.
        size = std::max(4.0f, size - 0.02f);
        EXPECT_NEAR(camera->GetOrthographicSize(), size, 1e-4f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 4.0f);
    int lines = 0;
    // Only entries that start with this text count: find must return 0, and the comparison then
    // adds 1.
    for (const auto& e : log.Entries()) lines += e.message.find(" ====> Camera: deltaAnchor=") == 0;
    EXPECT_EQ(lines, 1) << "one line per gesture, not per frame";
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
}

TEST_F(CameraTest, PinchingInZoomsOutUpToTheMaximum) {
    camera->SetOrthographicSize(9.99f);
    go->AddComponent<CameraZoom>();
    // The fingers go from 800 to 200 pixels apart. The 600 lost pixels add 0.06, so 9.99 would
    // become 10.05 without the limit. One finger lifts at frame 5, and the size must not change
    // after that either.
    Play(
        "at 1 touch 0 100 300 began\nat 1 touch 1 900 300 began\n"
        "at 2 touch 0 400 300 moved\nat 2 touch 1 600 300 moved\n"
        "at 5 touch 1 600 300 ended\n");
    app.Frames(2);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 10.0f) << "+0.06 held at the maximum";
    app.Frames(4);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 10.0f);
}

TEST_F(CameraTest, WheelZoomTakesThePinchPath) {
    camera->SetOrthographicSize(6.0f);
    auto* zoom = go->AddComponent<CameraZoom>();
    // Each wheel step is worth 0.5 and applies to the size left by the frame before: 6 - 0.5 =
    // 5.5, then 5.5 + 1.5 = 7, then 7 + 10 = 17, which is held at MaximumZoom.
    Play("at 1 wheel 0 1\nat 2 wheel 0 -3\nat 3 wheel 0 -20\n");
    app.Frames(1);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 5.5f) << "a step away from the player zooms in";
    app.Frames(1);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 7.0f);
    app.Frames(1);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), zoom->MaximumZoom);
}

TEST_F(CameraTest, ShakeFadesAndAShakeDuringAShakeIsIgnored) {
    auto* shake = go->AddComponent<CameraShake>();
    EXPECT_FALSE(shake->IsShaking());
    shake->Shake();
    EXPECT_TRUE(shake->IsShaking());
    float largest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        app.Frames(1);
        largest = std::max({largest, std::fabs(camera->GetTilt().x), std::fabs(camera->GetTilt().y)});
    }
    const float progress = shake->progress;
    // Progress is the share of the half second that has passed: 10 frames of 1/60 s over 0.5 s is
    // one third.
    EXPECT_NEAR(progress, 10.0f / 60.0f / 0.5f, 1e-4f);
    shake->Shake();
    EXPECT_EQ(shake->progress, progress) << "ignored while shaking";
    // 31 frames in all, one more than the 30 that make half a second, so float rounding in the
    // summed progress cannot leave the shake just short of its end.
    app.Frames(21);
    EXPECT_FALSE(shake->IsShaking()) << "half a second";
    EXPECT_GT(largest, 0.0f);
    EXPECT_LE(largest, 0.7f);
    // The tilt need not return to exactly zero. It only has to be small, and then stay the same
    // over the next frames.
    const Vector2 end = camera->GetTilt();
    EXPECT_LT(std::fabs(end.x) + std::fabs(end.y), 0.05f) << "it ends close to where it began";
    app.Frames(5);
    EXPECT_EQ(camera->GetTilt(), end) << "no movement once over";
    shake->Shake();
    EXPECT_TRUE(shake->IsShaking()) << "a new shake once the last is over";
}

TEST(CameraShakeMaths, EulerRoundTripsAndSlerpEnds) {
    for (Vector3 e : {Vector3{0.5f, -0.3f, 0}, Vector3{-0.7f, 0.7f, 0}, Vector3{10, 20, 30}}) {
        const Vector3 back = CameraShake::EulerAngles(CameraShake::Euler(e.x, e.y, e.z));
        EXPECT_NEAR(back.x, e.x, 1e-4f);
        EXPECT_NEAR(back.y, e.y, 1e-4f);
        EXPECT_NEAR(back.z, e.z, 1e-4f);
    }
    const auto a = CameraShake::Euler(0.2f, 0, 0), b = CameraShake::Euler(0, 0.6f, 0);
    const Vector3 mid = CameraShake::EulerAngles(CameraShake::Slerp(a, b, 0.5f));
    // Halfway between a turn of 0.2 about x and one of 0.6 about y is nearly half of each. That
    // holds only because the angles are small, hence the wider tolerance than in the checks at the
    // ends.
    EXPECT_NEAR(mid.x, 0.1f, 1e-3f);
    EXPECT_NEAR(mid.y, 0.3f, 1e-3f);
    EXPECT_NEAR(CameraShake::EulerAngles(CameraShake::Slerp(a, b, 1.0f)).y, 0.6f, 1e-4f);
}

}  // namespace
