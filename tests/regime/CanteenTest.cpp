// The canteen: tray portions and pictures, taking food, the meal refills, chair keys and seats,
// and the canteen area's location and dropped food.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/ChairOrientation.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "regime/DiningRoomManager.h"
#include "regime/DiningRoomTrigger.h"
#include "regime/FoodTrayInteraction.h"
#include "regime/ObjectInteraction.h"

namespace {

// Members are built in declaration order, so the app exists before SetUp creates the first object,
// and TearDown still runs while the app is alive. Tests reach the canteen through the dining
// manager, raise the meal events through static calls and read errors back from the log sink.
class Canteen : public testing::Test {
protected:
    void SetUp() override {
        // The character list is reached through the class and not through an object, so it is
        // cleared on both sides of a test to keep characters of one test out of the next.
        Character::ClearAllCharacters();
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        dining = engine::GameObject::Create("Managers")->AddComponent<DiningRoomManager>();
        dining->StartManager();
    }
    void TearDown() override { Character::ClearAllCharacters(); }

    // The canteen's tray as authored, started.
    FoodTrayInteraction* AuthoredTray(int startingPortions = -1) {
        // Gives null when the template does not load or its first object carries no tray
        // component, so callers check the result before using it.
        const auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/Food_Tray_1");
        if (!t) return nullptr;
        engine::GameObject* go =
            engine::InstantiateTree(t->GetTree(), engine::InstantiateOptions{}, false).front();
        auto* tray = go->GetComponent<FoodTrayInteraction>();
        // The amount must be in place before the frame below starts the tray. A negative argument
        // keeps the authored amount, while 0 is a real override.
        if (tray && startingPortions >= 0) tray->iStartingFoodQuantity = startingPortions;
        dining->AddFoodTray(go);
        app.Frames(1);
        return tray;
    }
    // A missing renderer or sprite gives a readable name, so a comparison fails with a message and
    // not with a null access. The tray itself must not be null.
    static std::string Picture(const FoodTrayInteraction* tray) {
        const auto* r = tray->GetComponent<engine::SpriteRenderer>();
        return r && r->GetSprite() ? r->GetSprite()->GetName() : std::string("(none)");
    }
    Character* MakeCharacter(const std::string& name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        return go->AddComponent<Character>();
    }
    // Both components are needed: the orientation takes the direction and partner number from
    // AddChair, and the interaction holds the sitter who makes the chair occupied.
    engine::GameObject* Chair(float x, float y) {
        engine::GameObject* go = engine::GameObject::Create("Chair");
        go->GetTransform()->SetPosition({x, y, 0});
        go->AddComponent<ObjectInteraction>()->characterStateHandler = "SittingState";
        go->AddComponent<ChairOrientation>();
        return go;
    }

    test::QuietLog quiet;
    test::TestApp app{0.02};
    engine::MemoryLogSink log;
    DiningRoomManager* dining = nullptr;
};

// One picture stands for the empty tray, so six pictures, FoodTray0 to FoodTray5, leave room for
// five portions, and the picture's number follows the quantity.
TEST_F(Canteen, ATrayWithSixPicturesHoldsFivePortionsEachTakenOneByOne) {
    FoodTrayInteraction* tray = AuthoredTray(9);
    ASSERT_NE(tray, nullptr);
    ASSERT_EQ(tray->TraySprites.size(), 6u);
    for (const auto& sprite : tray->TraySprites) EXPECT_NE(sprite, nullptr) << "every picture is drawn";
    EXPECT_EQ(tray->iFoodQuantity, 5) << "9 asked, 5 fit";
    EXPECT_EQ(Picture(tray), "FoodTray5");
    ASSERT_NE(tray->food, nullptr) << "the food sound";

    Character* c = MakeCharacter("Inmate");
    tray->onInteractWithTray(c);
    EXPECT_TRUE(c->HasFood());
    EXPECT_EQ(tray->iFoodQuantity, 4);
    EXPECT_EQ(Picture(tray), "FoodTray4");
    tray->onInteractWithTray(c);
    EXPECT_EQ(tray->iFoodQuantity, 4) << "one portion a character";

    // The tray holds 4 here. The first call brings it to 5 and the second changes nothing.
    tray->AddFood();
    tray->AddFood();
    EXPECT_EQ(tray->iFoodQuantity, 5) << "no picture for a sixth";
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(tray->TakeFood());
    EXPECT_FALSE(tray->TakeFood());
    EXPECT_EQ(Picture(tray), "FoodTray0");
    // A second character is needed because the first already has food and would be refused
    // whatever the tray held.
    Character* hungry = MakeCharacter("Hungry");
    tray->onInteractWithTray(hungry);
    EXPECT_FALSE(hungry->HasFood()) << "an empty tray gives nothing";
}

TEST_F(Canteen, TraysFillAtEachMealAndEmptyWhenItEnds) {
    FoodTrayInteraction* a = AuthoredTray();
    FoodTrayInteraction* b = AuthoredTray();
    ASSERT_TRUE(a && b);
    // Authored trays may start with food. Emptying both shows that a registered tray without food
    // is not offered.
    a->ClearFood();
    b->ClearFood();
    EXPECT_EQ(dining->GetRandomTray(), nullptr);
    AIWorldEventMan::TriggerMealTime();
    EXPECT_EQ(a->iFoodQuantity, 5);
    EXPECT_EQ(b->iFoodQuantity, 5);
    // With one tray empty, the random choice has a single candidate left and the result is
    // certain.
    a->ClearFood();
    EXPECT_EQ(dining->GetRandomTray(), b) << "the one with food";
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(b->iFoodQuantity, 0);
    // No meal has begun since the last end, so this second end belongs to another routine and the
    // one added portion must survive it.
    b->AddFood();
    AIWorldEventMan::TriggerRoutineEnded();
    EXPECT_EQ(b->iFoodQuantity, 1) << "only the meal's own end empties the trays";
}

TEST_F(Canteen, ATrayWithoutPicturesIsLoggedAndServesNoFood) {
    // Built by hand, this tray has no pictures and thus no room for any portion, so the five asked
    // for below come to nothing. It is also never passed to AddFoodTray.
    engine::GameObject* go = engine::GameObject::Create("Food_Tray_1");
    auto* tray = go->AddComponent<FoodTrayInteraction>();
    tray->iStartingFoodQuantity = 5;
    app.Frames(1);
    EXPECT_FALSE(tray->HasFood());
    // Matches are counted, not just noticed, so the same error logged twice would fail as well.
    int errors = 0;
    for (const engine::LogEntry& e : log.Entries())
        errors += e.level == engine::LogLevel::Error && e.message.find("no pictures") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(dining->GetRandomTray(), nullptr) << "with no trays registered";
}

TEST_F(Canteen, ChairsAreFoundByTileAndAKeyTakenTwiceKeepsTheFirstChair) {
    // Each coordinate is cut towards zero and the two are joined with no separator: 12.5 gives 12
    // and -30.5 gives -30, where rounding down would give -31.
    EXPECT_EQ(DiningRoomManager::GetIDString(12.5f, -30.5f), "12-30");
    // These two tiles are far apart but share a key: 1 and 23 join to "123", and so do 12 and 3.
    // The second AddChair therefore meets a taken key.
    engine::GameObject* first = Chair(1.5f, 23.5f);
    engine::GameObject* second = Chair(12.5f, 3.5f);
    dining->AddChair(first, "Up", 7);
    dining->AddChair(second, "Down", 8);
    EXPECT_EQ(dining->ChairDict.size(), 1u);
    EXPECT_EQ(first->GetComponent<ChairOrientation>()->SittingDirection, Character::eDirection::Up);
    EXPECT_EQ(second->GetComponent<ChairOrientation>()->IDForPartnering, -1) << "left as it was";
    // The search text includes the opening bracket, so "(1.5" cannot be found inside the other
    // chair's "(12.5", and both positions must be in the same message.
    bool named = false;
    for (const engine::LogEntry& e : log.Entries())
        named |= e.level == engine::LogLevel::Error && e.message.find("(1.5") != std::string::npos &&
                 e.message.find("(12.5") != std::string::npos;
    EXPECT_TRUE(named) << "the map error names both chairs";
    EXPECT_EQ(dining->GetPartnerChair(7), first);
    EXPECT_EQ(dining->GetPartnerChair(8), nullptr);

    engine::GameObject* found = nullptr;
    // The point differs from the chair's position but is cut to the same 1 and 23, so any point of
    // the tile finds the chair.
    EXPECT_FALSE(dining->IsChairOccupied({1.9f, 23.1f}, found));
    EXPECT_EQ(found, first);
    first->GetComponent<ObjectInteraction>()->AddInteractor(MakeCharacter("Sitter"));
    EXPECT_TRUE(dining->IsChairOccupied({1.5f, 23.5f}, found));
    // The out parameter still holds the first chair from the call before, so the null below shows
    // that a failed lookup resets it.
    EXPECT_TRUE(dining->IsChairOccupied({5.0f, 5.0f}, found)) << "no chair there counts as taken";
    EXPECT_EQ(found, nullptr);
}

TEST_F(Canteen, LeavingTheCanteenDropsFoodWalkingBetweenItsPartsKeepsIt) {
    engine::GameObject* area = engine::GameObject::Create("FoodMainTrigger");
    area->GetTransform()->SetPosition({10, -10, 0});
    auto* box = area->AddComponent<engine::BoxCollider2D>();
    // Centred on (10, -10), the box spans x 7 to 13 and y -12 to -8. The later position (11, -9)
    // is thus inside and (20, -9) outside.
    box->SetSize({6, 4});
    box->SetIsTrigger(true);
    auto* trigger = area->AddComponent<DiningRoomTrigger>();
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    playerObject->SetTag("Player");
    Character* c = playerObject->AddComponent<Character>();
    Player* player = playerObject->AddComponent<Player>();
    player->character = c;
    auto* body = playerObject->AddComponent<engine::CircleCollider2D>();
    app.Frames(1);

    // The callbacks are called by hand, so the test alone decides when an enter or exit is
    // reported, whatever the physics step would find.
    trigger->OnTriggerEnter2D(body);
    EXPECT_TRUE(trigger->bPlayerInDinningRoom);
    EXPECT_EQ(player->location, Player::eLocation::MealHall);
    c->SetHasFood(true);
    // One collider of the area left behind while the player is still inside.
    playerObject->GetTransform()->SetPosition({11, -9, 0});
    // An exit report alone is not enough: the player's position is checked against the area, and
    // still being inside keeps both food and location.
    trigger->OnTriggerExit2D(body);
    EXPECT_TRUE(c->HasFood());
    EXPECT_EQ(player->location, Player::eLocation::MealHall);
    playerObject->GetTransform()->SetPosition({20, -9, 0});
    trigger->OnTriggerExit2D(body);
    EXPECT_FALSE(trigger->bPlayerInDinningRoom);
    EXPECT_EQ(player->location, Player::eLocation::NowhereSpecial);
    EXPECT_FALSE(c->HasFood()) << "food stays in the canteen";
}

}  // namespace
