// Who is near the player and who is within a blow's reach.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "engine/core/GameObject.h"
#include "framework/LoadingManager.h"
#include "regime/ProximityDetector.h"

namespace {

TEST(ProximityDetector, ListsTheNearByDistanceNearestLastAndTheTouchingNearestFirst) {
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
    engine::GameObject* touching = make("Touching", 0.6f);
    engine::GameObject* justTouching = make("JustTouching", -1.0f);
    engine::GameObject* near = make("Near", 2.0f);
    make("Far", 3.6f);
    make("Away", -0.3f)->SetActive(false);
    app.Frames(1);
    EXPECT_TRUE(detector->nearbyCharacters.empty()) << "without the distance search nothing is listed";

    detector->findCharacterByDistance = true;
    app.Frames(1);
    ASSERT_EQ(detector->nearbyCharacters.size(), 3u) << "within 3.5, active, not itself";
    EXPECT_EQ(detector->nearbyCharacters[0].Get(), near);
    EXPECT_EQ(detector->nearbyCharacters[1].Get(), justTouching);
    EXPECT_EQ(detector->nearbyCharacters[2].Get(), touching) << "the nearest last";
    ASSERT_EQ(detector->touchDistanceCharacters.size(), 2u);
    EXPECT_EQ(detector->touchDistanceCharacters[0].Get(), touching);
    EXPECT_EQ(detector->touchDistanceCharacters[1].Get(), justTouching) << "a blow's reach counts";

    detector->ClearAllNearbyCharacters();
    EXPECT_TRUE(detector->nearbyCharacters.empty() && detector->touchDistanceCharacters.empty());
    Character::ClearAllCharacters();
    LoadingManager::Reset();
}

}  // namespace
