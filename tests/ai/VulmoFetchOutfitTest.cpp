// On the first prison: every NPC template fetches its own outfit from the clean laundry, and a guard
// stripped while knocked out walks there once he wakes and dresses.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AIFetchOutfit.h"
#include "characters/Character.h"
#include "engine/core/Instantiate.h"
#include "items/ItemObject.h"

namespace {

// Checks fetchers across the whole cast first, then follows one guard through the full cycle:
// knocked out, outfit destroyed, woken, dressed. The scan over all characters also picks that
// guard, the first fetcher with guard behaviour. The order matters: the outfit goes while he lies
// down, so that he wakes undressed and has to fetch another.
TEST(VulmoFetchOutfit, AGuardStrippedWhileKnockedOutDressesAtTheLaundryOnWaking) {
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.Start(500)) << "loading never finished";
    int fetchers = 0;
    Character* guard = nullptr;
    for (Character* c : Character::allCharacters) {
        const auto* fetch = c->GetComponent<AIFetchOutfit>();
        if (!fetch) continue;
        ++fetchers;
        ASSERT_NE(fetch->laundryBasket.Get(), nullptr) << c->GetGameObject()->GetName();
        EXPECT_EQ(fetch->laundryBasket->GetName(), "Laundry_Clean");
        EXPECT_EQ(fetch->OutfitToFetch, c->appropriateOutfit) << c->GetGameObject()->GetName();
        if (!guard && c->GetComponent<AICharacter_Guards>()) guard = c;
    }
    EXPECT_EQ(fetchers, 18) << "11 inmates, 6 guards, the medic";
    ASSERT_NE(guard, nullptr);

    guard->LoseConsciousness();
    level.Frames(3);
    ASSERT_TRUE(guard->isKnockedOut);
    // Destroying the item, not just taking it off him, leaves nothing at his feet to put back on.
    engine::Destroy(guard->TakeOutfit()->GetGameObject());
    auto* fetch = guard->GetComponent<AIFetchOutfit>();
    // 100 frames of 0.02 s give the behaviour two seconds in which it could wrongly set off.
    level.Frames(100);
    EXPECT_FALSE(fetch->movingToTarget) << "not while he lies knocked out";
    guard->RegainConsciousness(false);
    int frames = 0;
    // Stops on the frame he is dressed, so the position read below is where he put the outfit on;
    // 3000 frames are 60 s.
    while (!guard->outfit() && frames < 60 * 50) {
        level.Frames(1);
        ++frames;
    }
    ASSERT_NE(guard->outfit(), nullptr) << "not dressed after 60 s";
    EXPECT_EQ(guard->currentOutfit, Character::eOutfit::Guard);
    const engine::Vector3 at = guard->GetTransform()->GetPosition();
    const engine::Vector3 laundry = fetch->laundryBasket->GetTransform()->GetPosition();
    EXPECT_LE(engine::Vector2::Distance({at.x, at.y}, {laundry.x, laundry.y}), 1.5f)
        << "dressed at the laundry, not where he woke (after " << frames << " frames)";
}

}  // namespace
