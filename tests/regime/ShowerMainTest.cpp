// The shower area tells the player when he steps under the showers and out again; other
// colliders, and the player's own trigger colliders, leave him alone.
#include <gtest/gtest.h>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/AIWorldEventMan.h"
#include "regime/ShowerMain.h"

namespace {

// The level's event bus and the player's object with his character.
class ShowerArea : public testing::Test {
protected:
    ShowerArea() {
        Character::ClearAllCharacters();
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->AddComponent<CharacterStats>();
        character = go->AddComponent<Character>();
        character->role = Character::eRole::Player;
    }
    ~ShowerArea() override { Character::ClearAllCharacters(); }

    test::QuietLog quiet;
    test::TestApp app{0.02};
    engine::GameObject* go = nullptr;
    Character* character = nullptr;
};

TEST_F(ShowerArea, OnlyThePlayersBodyEntersAndLeaves) {
    auto* body = go->AddComponent<engine::CircleCollider2D>();
    Player* player = go->AddComponent<Player>();
    engine::GameObject* reach = engine::GameObject::Create("Reach");
    reach->SetTag("Player");
    reach->GetTransform()->SetParent(go->GetTransform());
    auto* sensor = reach->AddComponent<engine::BoxCollider2D>();
    sensor->SetIsTrigger(true);
    engine::GameObject* inmate = engine::GameObject::Create("Inmate");
    inmate->SetTag("Inmate");
    auto* other = inmate->AddComponent<engine::CircleCollider2D>();
    auto* shower = engine::GameObject::Create("ShowerArea")->AddComponent<ShowerMain>();
    app.Frames(1);
    player->location = Player::eLocation::NowhereSpecial;

    shower->OnTriggerEnter2D(other);
    shower->OnTriggerEnter2D(sensor);
    shower->OnTriggerEnter2D(nullptr);
    EXPECT_FALSE(player->isInShower());
    shower->OnTriggerEnter2D(body);
    EXPECT_TRUE(player->isInShower());
    EXPECT_EQ(player->location, Player::eLocation::Shower);
    shower->OnTriggerExit2D(sensor);
    EXPECT_TRUE(player->isInShower()) << "his reach leaving is not him";
    shower->OnTriggerExit2D(body);
    EXPECT_FALSE(player->isInShower());
    EXPECT_EQ(player->location, Player::eLocation::NowhereSpecial);
}

// Woken in the infirmary, he is out of the showers: no shower rest, his place the infirmary.
TEST_F(ShowerArea, TheInfirmaryTransferEndsAShowerStay) {
    Player* player = go->AddComponent<Player>();
    app.Frames(1);
    player->PlayerEnteredShower();
    ASSERT_EQ(character->stats->restingModifier, StatModifierEnum::Shower);
    character->SendToInfirmary();
    EXPECT_FALSE(player->isInShower());
    EXPECT_EQ(character->stats->restingModifier, StatModifierEnum::None);
    EXPECT_EQ(player->location, Player::eLocation::Infirmary);
}

}  // namespace
