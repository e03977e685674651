// The first prison's inmate vendors: the level's start draws two, and a draw of two shows the item
// indicator over two inmates and nobody else; a new draw moves it.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace {

// Characters whose item indicator shows.
int ShowingTheItemIndicator() {
    int n = 0;
    for (const Character* c : Character::allCharacters) {
        const engine::GameObject* indicator = c->m_IndicatorItem.Get();
        const auto* drawn = indicator ? indicator->GetComponent<engine::Renderer>() : nullptr;
        if (drawn && drawn->IsEnabled() && indicator->ActiveInHierarchy()) {
            EXPECT_EQ(c->role, Character::eRole::Inmate) << c->characterName;
            EXPECT_TRUE(c->IsVendor()) << c->characterName;
            ++n;
        }
    }
    return n;
}

TEST(VulmoVendors, TwoDrawnInmatesShowTheItemIndicator) {
    test::FirstPrisonLevel level{1.0 / 60.0};
    ASSERT_TRUE(level.Start(600));
    level.Frames(2);
    EXPECT_EQ(ShowingTheItemIndicator(), 2) << "drawn with the level's stock";

    engine::Random::InitState(3);
    Character::MakeCharacterVendors(2);
    level.Frames(2);
    EXPECT_EQ(ShowingTheItemIndicator(), 2);
    int handles = 0;
    for (const Character* c : Character::allCharacters)
        handles += c->IsVendor() ? c->GetVendorNumber() + 1 : 0;
    EXPECT_EQ(handles, 1 + 2) << "handles 0 and 1";

    Character::MakeCharacterVendors(2);
    level.Frames(2);
    EXPECT_EQ(ShowingTheItemIndicator(), 2) << "the old indicators went";
}

}  // namespace
