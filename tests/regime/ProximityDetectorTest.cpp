// Who is near the player and who is within a blow's reach.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/LoadingManager.h"
#include "regime/ProximityDetector.h"

namespace {

// Places characters at chosen distances from one that carries the detector, and checks the two
// ways they get listed. The distance search runs with the frames and fills nearbyCharacters; the
// trigger callbacks, called here by hand, count contacts and fill touchDistanceCharacters and
// nearbyItems. The character list and the loading state are static, so each test clears the
// characters before it begins and resets both at its end.
TEST(ProximityDetector, ListsTheNearByDistanceNearestLastAndTheTouchingByContact) {
    test::TestApp app{1.0 / 60.0};
    Character::ClearAllCharacters();
    engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    LoadingManager::SetLoadingFinished();
    auto make = [](const char* name, float x) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<CharacterStats>();
        go->AddComponent<Character>();
        go->GetTransform()->SetPosition({x, 0, 0});
        return go;
    };
    engine::GameObject* self = make("Self", 0);
    auto* detector = self->AddComponent<ProximityDetector>();
    // Against the reach of 3.5, the distances 0.6, 1.0 and 2.0 are inside and 3.6 is outside. The
    // one at 0.3 would be the nearest of all, but he is inactive and must be left out.
    engine::GameObject* touching = make("Touching", 0.6f);
    engine::GameObject* justTouching = make("JustTouching", -1.0f);
    engine::GameObject* near = make("Near", 2.0f);
    make("Far", 3.6f);
    make("Away", -0.3f)->SetActive(false);
    app.Frames(1);
    EXPECT_TRUE(detector->nearbyCharacters.empty()) << "without the distance search nothing is listed";

    detector->findCharacterByDistance = true;
    app.Frames(1);
    // The order runs from far to near, 2.0, 1.0, 0.6, so code that wants the closest character
    // reads the last entry and not the first.
    ASSERT_EQ(detector->nearbyCharacters.size(), 3u) << "within 3.5, active, not itself";
    EXPECT_EQ(detector->nearbyCharacters[0].Get(), near);
    EXPECT_EQ(detector->nearbyCharacters[1].Get(), justTouching);
    EXPECT_EQ(detector->nearbyCharacters[2].Get(), touching) << "the nearest last";
    EXPECT_TRUE(detector->touchDistanceCharacters.empty()) << "touch is contact, not distance";

    // Each of a character's colliders touches on its own; he is in touch until the last ends.
    // Without the distance search the contact lists him as near too.
    detector->findCharacterByDistance = false;
    // Emptied by hand so that the single entry expected further down can come only from the
    // contact and not from the earlier search.
    detector->nearbyCharacters.clear();
    auto* body = touching->AddComponent<engine::CircleCollider2D>();
    engine::GameObject* circleObject = engine::GameObject::Create(ProximityDetector::kTouchTriggerName);
    // The circle sits on a child object, as opposed to the body collider on the character himself.
    // Both must lead to the same character, so the entry is the parent and never the child.
    circleObject->GetTransform()->SetParent(touching->GetTransform(), false);
    auto* circle = circleObject->AddComponent<engine::CircleCollider2D>();
    circle->SetIsTrigger(true);
    EXPECT_TRUE(ProximityDetector::IsTouchTrigger(circle));
    EXPECT_FALSE(ProximityDetector::IsTouchTrigger(body));
    // Contacts with this character go 1, 2 on the two enters and 1, 0 on the two exits. He is
    // added at the first and removed from both lists only at 0.
    detector->OnTriggerEnter2D(circle);
    detector->OnTriggerEnter2D(body);
    ASSERT_EQ(detector->touchDistanceCharacters.size(), 1u) << "two contacts, one entry";
    EXPECT_EQ(detector->touchDistanceCharacters[0].Get(), touching);
    ASSERT_EQ(detector->nearbyCharacters.size(), 1u);
    detector->OnTriggerExit2D(circle);
    EXPECT_EQ(detector->touchDistanceCharacters.size(), 1u) << "the body still touches";
    detector->OnTriggerExit2D(body);
    EXPECT_TRUE(detector->touchDistanceCharacters.empty() && detector->nearbyCharacters.empty());
    // With no contact left, this exit must not take the count to -1; the enter that follows would
    // then only bring it back to 0 and the character would not be listed.
    detector->OnTriggerExit2D(body);
    detector->OnTriggerEnter2D(body);
    EXPECT_EQ(detector->touchDistanceCharacters.size(), 1u) << "an end too many is forgotten";
    auto* ownCircle = engine::GameObject::Create(ProximityDetector::kTouchTriggerName);
    ownCircle->GetTransform()->SetParent(self->GetTransform(), false);
    // This circle belongs to the detector's own character, so the size stays at 1, the entry made
    // by the enter above.
    detector->OnTriggerEnter2D(ownCircle->AddComponent<engine::CircleCollider2D>());
    EXPECT_EQ(detector->touchDistanceCharacters.size(), 1u) << "never itself";

    // The other character's contact has not ended, yet clearing drops him from both lists without
    // waiting for an exit.
    detector->ClearAllNearbyCharacters();
    EXPECT_TRUE(detector->nearbyCharacters.empty() && detector->touchDistanceCharacters.empty());
    Character::ClearAllCharacters();
    LoadingManager::Reset();
}

TEST(ProximityDetector, EdgesOfTheSearchAndOfTheItemList) {
    test::TestApp app{1.0 / 60.0};
    Character::ClearAllCharacters();
    engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
    LoadingManager::SetLoadingFinished();
    auto make = [](const char* name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<CharacterStats>();
        go->AddComponent<Character>();
        go->GetTransform()->SetPosition(at);
        return go;
    };
    engine::GameObject* self = make("Self", {0, 0, 0});
    auto* detector = self->AddComponent<ProximityDetector>();
    detector->findCharacterByDistance = true;
    make("AtTheEdge", {3.5f, 0, 0});
    // These two stand exactly 2 units away on opposite sides. The tie may be listed in either
    // order, but neither may push the other out.
    engine::GameObject* east = make("East", {0, 2.0f, 0});
    engine::GameObject* west = make("West", {0, -2.0f, 0});
    app.Frames(1);
    ASSERT_EQ(detector->nearbyCharacters.size(), 2u) << "exactly at 3.5 is not near";
    EXPECT_TRUE(
        (detector->nearbyCharacters[0].Get() == east && detector->nearbyCharacters[1].Get() == west) ||
        (detector->nearbyCharacters[0].Get() == west && detector->nearbyCharacters[1].Get() == east))
        << "equal distances are both listed";
    ASSERT_EQ(detector->nearbyCharactersDistance.size(), 2u);
    // The companion list holds squared distances, so 2 units are stored as 4.
    EXPECT_FLOAT_EQ(detector->nearbyCharactersDistance[0].distanceSqr, 4.0f);

    // An item inside the trigger leaves the list when it is taken out of the floor's container,
    // though its collider is still inside; the end of its contact then changes nothing.
    engine::GameObject* item = engine::GameObject::Create("Spoon");
    item->SetTag("GameItem");
    auto* collider = item->AddComponent<engine::CircleCollider2D>();
    // Items are counted by contact like characters: two enters make one entry, and after one exit
    // the remaining contact keeps it.
    detector->OnTriggerEnter2D(collider);
    detector->OnTriggerEnter2D(collider);
    ASSERT_EQ(detector->nearbyItems.size(), 1u) << "two contacts, one entry";
    detector->OnTriggerExit2D(collider);
    EXPECT_EQ(detector->nearbyItems.size(), 1u) << "one contact left";
    // The second argument tells an addition, true, from a removal, false; only the removal takes
    // the item off the list.
    detector->floorContentsChanged(item, true, nullptr);
    EXPECT_EQ(detector->nearbyItems.size(), 1u) << "additions are ignored";
    detector->floorContentsChanged(item, false, nullptr);
    EXPECT_TRUE(detector->nearbyItems.empty()) << "picked up";
    // This ends the contact still open from the pair above, after the item has already left the
    // list. The following enter must list it again, so the removal may leave no count behind that
    // makes the new contact look like a second one.
    detector->OnTriggerExit2D(collider);
    detector->OnTriggerEnter2D(collider);
    EXPECT_EQ(detector->nearbyItems.size(), 1u) << "dropped again within reach";

    detector->ClearAllNearbyCharacters();
    detector->ClearAllNearbyItems();
    EXPECT_TRUE(detector->nearbyCharacters.empty() && detector->nearbyCharactersDistance.empty() &&
                detector->nearbyItems.empty());
    Character::ClearAllCharacters();
    LoadingManager::Reset();
}

}  // namespace
