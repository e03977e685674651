// Camera conversions between world, viewport and screen, and drawing where they say.
#include "RenderFixture.h"

namespace rendertest {
namespace {
using engine::Vector3;

// One camera setup for the round trip test; the values are applied in the test body.
struct CameraCase {
    const char* name;
    Vector3 position;
    float rotation;
    float size;
    float aspect;  // 0: from the viewport
    engine::Rect rect;
    engine::Vector2 tilt;
};
// GoogleTest finds this by argument type and uses it in failure messages instead of dumping the
// struct's bytes.
void PrintTo(const CameraCase& c, std::ostream* os) {
    *os << c.name;
}

class CameraConversion : public RenderTest, public ::testing::WithParamInterface<CameraCase> {};

// The tolerance leaves room for float rounding on the way there and back, with coordinates as
// large as 300.
void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_P(CameraConversion, RoundTripsAreIdentities) {
    const CameraCase& c = GetParam();
    render->SetScreenSize(1280, 720);
    auto* cam = MakeCamera(c.position, c.size);
    cam->GetTransform()->SetRotation(c.rotation);
    if (c.aspect > 0) cam->SetAspect(c.aspect);
    cam->SetRect(c.rect);
    cam->SetTilt(c.tilt);
    // Points off the z = 0 plane are included because the depth has to survive the trip too, and
    // with a tilt it also matters for where a point lands.
    for (Vector3 w :
         {Vector3{0, 0, 0}, Vector3{12.5f, -40.25f, 0}, Vector3{-3, 7, 2}, Vector3{80, -300, -1}}) {
        ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w, "world -> viewport -> world");
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w, "world -> screen -> world");
    }
    Vector3 v{0.25f, 0.75f, 10.0f};
    ExpectNear(cam->ScreenToViewportPoint(cam->ViewportToScreenPoint(v)), v,
               "viewport -> screen -> viewport");
    // The camera's own position sits at the viewport centre.
    Vector3 centre = cam->WorldToViewportPoint(c.position + Vector3{0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
}

// The last argument names each test after its case, so the names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Render, CameraConversion,
    ::testing::Values(CameraCase{"Plain", {0, 0, -10}, 0, 5, 0, {0, 0, 1, 1}, {}},
                      CameraCase{"MovedAndZoomed", {47, -47, -25}, 0, 7, 0, {0, 0, 1, 1}, {}},
                      CameraCase{"Turned", {3, 4, -10}, 30, 6, 0, {0, 0, 1, 1}, {}},
                      CameraCase{
                          "PictureInPicture", {10, -5, -10}, 0, 3, 1.5f, {0.7f, 0.05f, 0.25f, 0.3f}, {}},
                      CameraCase{"Tilted", {5, 5, -25}, 0, 6, 0, {0, 0, 1, 1}, {0.5f, -0.7f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTest, ConversionsGiveKnownPoints) {
    render->SetScreenSize(1024, 768);
    auto* cam = MakeCamera({10, -20, -10}, 6.0f);
    EXPECT_NEAR(cam->GetAspect(), 1024.0f / 768.0f, 1e-5f);
    // The camera looks at its own x and y, so this lands mid-screen, at half of 1024 by 768. The
    // depth is 0 - (-10) = 10.
    Vector3 s = cam->WorldToScreenPoint({10, -20, 0});
    EXPECT_NEAR(s.x, 512.0f, 1e-3f);
    EXPECT_NEAR(s.y, 384.0f, 1e-3f);
    EXPECT_NEAR(s.z, 10.0f, 1e-5f) << "z is the depth in front of the camera";
    // 768 pixels for 12 units: 64 pixels a unit; screen y grows upwards.
    s = cam->WorldToScreenPoint({11, -19, 0});
    // One unit right and up from the centre: 512 + 64 and 384 + 64.
    EXPECT_NEAR(s.x, 576.0f, 1e-3f);
    EXPECT_NEAR(s.y, 448.0f, 1e-3f);
    // Size 6 is half the visible height, and half the width is 6 * 4/3 = 8, so this is the
    // bottom-left corner of the view.
    Vector3 v = cam->WorldToViewportPoint({10 - 8, -20 - 6, 0});
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    cam->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
    EXPECT_EQ(cam->GetPixelWidth(), 512);
    // The view now covers only the right half of the screen, from 512 to 1024, with its centre at
    // 768.
    EXPECT_NEAR(cam->WorldToScreenPoint({10, -20, 0}).x, 768.0f, 1e-3f);
    cam->SetOrthographicSize(-1.0f);
    EXPECT_EQ(cam->GetOrthographicSize(), 6.0f) << "a size not above 0 is refused";
}

TEST_F(RenderTest, SpritesAppearWhereTheCameraSaysTheyAre) {
    render->SetScreenSize(64, 48);
    auto* cam = MakeCamera({3.25f, -1.5f, -10}, 1.5f);
    Put(Solid(kRed, 2, 2), {4.0f, -1.0f, 0});
    Vector3 s = cam->WorldToScreenPoint({4.0f, -1.0f, 0});
    engine::Image img = Shot();
    // Screen y grows upwards while image rows count from the top. With 48 pixels for 3 units, a
    // unit is 16 pixels: the sprite is at screen 44, 32, which is column 44, row 15.
    int px = static_cast<int>(s.x), py = 48 - 1 - static_cast<int>(s.y);
    EXPECT_EQ(img.GetPixel(px, py), kRed) << "at screen " << s.x << ", " << s.y;
    EXPECT_EQ(img.GetPixel(px + 3, py), kBlack);
}

TEST_F(RenderTest, MainCameraIsTheEnabledOneTaggedMainCamera) {
    EXPECT_EQ(engine::Camera::GetMain(), nullptr);
    auto* other = MakeCamera({0, 0, -10}, 2.0f, "Other");
    // An enabled camera is not enough; without the tag it is passed over.
    other->GetGameObject()->SetTag("Untagged");
    EXPECT_EQ(engine::Camera::GetMain(), nullptr);
    auto* main = MakeCamera();
    EXPECT_EQ(engine::Camera::GetMain(), main);
    main->SetEnabled(false);
    // The other camera is still enabled, but it does not step in for the disabled main one.
    EXPECT_EQ(engine::Camera::GetMain(), nullptr);
}

}  // namespace
}  // namespace rendertest
