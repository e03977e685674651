// The tile highlight's fades and pulse.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "regime/WorldObjectHighlighter.h"

namespace {

using Vis = WorldObjectHighlighter::Visibility;

// 0.025 s frames: fade speed 10 adds exactly 0.25 alpha a frame.
struct Highlight {
    // At fade speed 10 a frame adds 10 * 0.025 = 0.25, which a float holds exactly. That is why
    // the tests can count frames and compare alpha with plain equality.
    test::TestApp app{0.025};
    engine::SpriteRenderer* sprite = nullptr;
    WorldObjectHighlighter* h = nullptr;

    Highlight() {
        engine::GameObject* go = engine::GameObject::Create("TileHighlight");
        sprite = go->AddComponent<engine::SpriteRenderer>();
        // The sprite is set before the highlighter's first frame; the last test leaves this step
        // out and gets a highlight that stays off.
        sprite->SetSprite(engine::Sprite::Create(engine::Texture::Create(16, 16, "tile"), {0, 0, 16, 16}));
        h = go->AddComponent<WorldObjectHighlighter>();
        // The first frame hides the sprite, so each test begins from Off.
        app.Frames(1);
    }
    float Alpha() const { return sprite->GetColor().a; }
};

TEST(WorldObjectHighlighter, FadesInToFullAndOutToNothing) {
    Highlight t;
    EXPECT_FALSE(t.sprite->IsEnabled()) << "hidden at start";
    t.h->Hide(false);
    EXPECT_EQ(t.h->m_VisibilityState, Vis::Off) << "hiding while off does nothing";

    t.h->Show({3, 4, 0}, "Floor1");
    EXPECT_EQ(t.h->m_VisibilityState, Vis::FadingIn);
    EXPECT_TRUE(t.sprite->IsEnabled());
    EXPECT_EQ(t.Alpha(), 0.0f);
    // Three frames bring alpha to 0.75, still fading; the fourth reaches 1 and switches the state
    // to On.
    t.app.Frames(3);
    EXPECT_EQ(t.h->m_VisibilityState, Vis::FadingIn);
    t.app.Frames(1);
    EXPECT_EQ(t.h->m_VisibilityState, Vis::On) << "fade speed 10 is full after 0.1 s";
    EXPECT_EQ(t.Alpha(), 1.0f);

    t.h->Show({5, 6, 0}, "");
    EXPECT_EQ(t.h->m_VisibilityState, Vis::On) << "showing again only moves it";
    EXPECT_EQ(t.h->GetTransform()->GetPosition().x, 5.0f);
    EXPECT_EQ(t.sprite->GetSortingLayerName(), "Floor1") << "no layer name keeps the layer";

    t.h->Hide(false);
    EXPECT_EQ(t.h->m_VisibilityState, Vis::FadingOut);
    t.app.Frames(1);
    // Kept to show that the new fade starts from this alpha; a restart from 0 would make the
    // highlight flicker.
    const float fading = t.Alpha();
    EXPECT_LT(fading, 1.0f);
    t.h->Show({5, 6, 0}, "");
    EXPECT_EQ(t.h->m_VisibilityState, Vis::FadingIn) << "showing while fading out fades back in";
    EXPECT_EQ(t.Alpha(), fading) << "from where the fade stood";

    t.h->Hide(false);
    t.app.Frames(8);
    EXPECT_EQ(t.h->m_VisibilityState, Vis::Off);
    EXPECT_FALSE(t.sprite->IsEnabled());
    EXPECT_EQ(t.Alpha(), 0.0f);

    t.h->Show({0, 0, 0}, "");
    // Two frames leave the fade halfway, so the immediate hide is tried in the middle of a fade
    // and not from a settled state.
    t.app.Frames(2);
    t.h->Hide(true);
    EXPECT_EQ(t.h->m_VisibilityState, Vis::Off) << "at once from any state";
    EXPECT_FALSE(t.sprite->IsEnabled());
}

TEST(WorldObjectHighlighter, PulsesFromFullByItsMagnitude) {
    struct Case {
        float magnitude;
        float lowest;
    };
    // The lowest alpha is the highlight's own alpha times one minus the magnitude: 0.8 * (1 - 0.5)
    // = 0.4. Magnitude 0 gives no pulse and stays at 0.8.
    for (const Case c : {Case{1.0f, 0.0f}, Case{0.5f, 0.4f}, Case{0.0f, 0.8f}}) {
        Highlight t;
        t.h->m_PulseRate = 4.0f;
        t.h->m_PulseMagnitude = c.magnitude;
        t.h->m_Colorise = {1.0f, 0.5f, 0.25f, 0.8f};
        t.h->Show({0, 0, 0}, "");
        // Four frames complete the fade, so the fifth is the first one of the pulse and must still
        // show the full 0.8, without a jump.
        t.app.Frames(4);
        ASSERT_EQ(t.h->m_VisibilityState, Vis::On);
        t.app.Frames(1);
        EXPECT_FLOAT_EQ(t.Alpha(), 0.8f) << "the pulse starts full; magnitude " << c.magnitude;
        float lo = 1.0f, hi = 0.0f;
        // 80 frames of 0.025 s are 2 s, longer than the period of about 1.57 s, so both the top
        // and the bottom are passed.
        for (int i = 0; i < 80; ++i) {  // over a whole period (2 pi / 4 s)
            t.app.Frames(1);
            lo = std::min(lo, t.Alpha());
            hi = std::max(hi, t.Alpha());
        }
        EXPECT_NEAR(hi, 0.8f, 1e-4f) << "magnitude " << c.magnitude;
        // The frames sample the pulse in steps of 0.1 radian and can miss its exact bottom, hence
        // the wider tolerance.
        EXPECT_NEAR(lo, c.lowest, 2e-3f) << "magnitude " << c.magnitude;
        EXPECT_FLOAT_EQ(t.sprite->GetColor().g, 0.5f) << "the colour is the highlight's";
    }
}

TEST(WorldObjectHighlighter, WithoutASpriteNothingHappens) {
    test::TestApp app{0.025};
    engine::GameObject* go = engine::GameObject::Create("TileHighlight");
    // The renderer is there but has no sprite, so this tries the empty picture and not a missing
    // component.
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    auto* h = go->AddComponent<WorldObjectHighlighter>();
    app.Frames(1);
    h->Show({1, 1, 0}, "");
    app.Frames(2);
    EXPECT_EQ(h->m_VisibilityState, Vis::Off);
    EXPECT_FALSE(sprite->IsEnabled());
}

}  // namespace
