// The first prison's visiting room names the people in it while they are inside.
#include <gtest/gtest.h>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "hud/FollowingText.h"
#include "regime/ProximityHUD.h"

namespace {

TEST(ProximityHud, AnInmateAndAGuardInTheAreaAreNamedUntilTheyLeave) {
    test::FirstPrisonLevel level(0.02);
    ASSERT_TRUE(level.Start(500));
    ProximityHUD* room = engine::FindObjectOfType<ProximityHUD>();
    ASSERT_NE(room, nullptr) << "the map places the visiting room's names";
    const engine::Collider2D* area = room->GetComponent<engine::Collider2D>();
    ASSERT_TRUE(area && area->IsTrigger());
    // The area is brought over each far from the player (whose own detector
    // names the people near him), and taken away again.
    auto named = [](const Character* c) {
        const FollowingText* label = c->m_CharacterNameTagIndex.Get();
        return label && label->GetGameObject()->ActiveSelf();
    };
    auto moveArea = [&](engine::Vector3 over) {
        const engine::Vector2 centre = area->GetBounds().center();
        engine::Vector3 at = room->GetTransform()->GetPosition();
        at.x += over.x - centre.x;
        at.y += over.y - centre.y;
        room->GetTransform()->SetPosition(at);
        level.Frames(2);
    };
    const engine::Vector3 away{5.0f, -45.0f, 0.0f};
    for (const char* tag : {"Inmate", "Guard"}) {
        SCOPED_TRACE(tag);
        Character* person = nullptr;
        for (Character* c : Character::allCharacters)
            if (c && c->GetGameObject()->CompareTag(tag) && !person && !named(c)) person = c;
        ASSERT_NE(person, nullptr);
        moveArea(person->GetTransform()->GetPosition());
        EXPECT_TRUE(named(person)) << "inside the area";
        moveArea(away);
        EXPECT_FALSE(named(person)) << "left behind";
    }
}

}  // namespace
