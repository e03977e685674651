// A template's named picture: set on creation from the generated art, refused and logged when the
// name is unsafe, has no atlas, or names no sprite.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "world/AuthoredSprite.h"

namespace {

struct Case {
    const char* name;
    const char* path;
    // Whether a picture is expected after Awake. A false row also requires the renderer's sprite
    // to stay null.
    bool drawn;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Case. Without it a failing row would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name << " (\"" << c.path << "\")";
}

class AuthoredSprites : public testing::TestWithParam<Case> {
protected:
    test::QuietLog m_QuietLog;
    test::TestApp m_App;
};

TEST_P(AuthoredSprites, SetThePictureOnlyFromASafeExistingName) {
    const Case& c = GetParam();
    engine::MemoryLogSink log;
    engine::GameObject* go = engine::GameObject::Create("Picture");
    auto* renderer = go->AddComponent<engine::SpriteRenderer>();
    auto* authored = go->AddComponent<AuthoredSprite>();
    authored->m_Sprite = c.path;
    // Called by hand once m_Sprite is filled in, because the name is assigned only after
    // AddComponent has returned.
    authored->Awake();
    EXPECT_EQ(renderer->GetSprite() != nullptr, c.drawn);
    // *c.path is the first character, which is zero for the empty name. That row therefore expects
    // neither a picture nor an error, while the other undrawn rows must log at least one error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error) > 0, !c.drawn && *c.path) << "refusals are logged";
}

INSTANTIATE_TEST_SUITE_P(
    Names, AuthoredSprites,
    testing::Values(Case{.name = "Shipped", .path = "Atlases/MapObjects/CameraOff", .drawn = true},
                    Case{.name = "Empty", .path = "", .drawn = false},
                    Case{.name = "NoAtlas", .path = "CameraOff", .drawn = false},
                    Case{.name = "OutOfTheData", .path = "../Atlases/MapObjects/CameraOff", .drawn = false},
                    Case{.name = "NoSuchSprite", .path = "Atlases/MapObjects/NoSuchPicture", .drawn = false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
