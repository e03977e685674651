// The first prison's showers, the canteen's television and a visiting chair: undressing once per
// person however many colliders he has, the water running while anyone stands under a head, the
// set's intellect cost and its label after a load, and a visit called only in free time.
#include <gtest/gtest.h>

#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SaveGame.h"
#include "regime/ActivityInfo.h"
#include "regime/ObjectInteraction.h"
#include "regime/RoutineManager.h"
#include "regime/ShowerMain.h"
#include "regime/ShowerSprinkler.h"
#include "regime/TVInteraction.h"
#include "regime/Visitation.h"
#include "regime/WorldTime.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

// Listens to both visit events. Keeping the chair number of each call lets one comparison with {7}
// prove both the right chair and a single call.
class VisitCounter : public engine::Component {
public:
    std::vector<int> calls;
    int ends = 0;
    void Called(int32_t chair) { calls.push_back(chair); }
    void Ended() { ++ends; }
};

// Each test starts from a freshly loaded level, with the player's character and the inmates looked
// up once. A fatal failure in SetUp keeps the test's body from running, so the tests use these
// without checking them again.
class VulmoFacilities : public testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        Player::GetInstance()->wentToRollCall = true;
        me = Player::GetInstance()->character.Get();
        ASSERT_NE(me, nullptr);
        for (Character* c : Character::allCharacters)
            if (c->GetGameObject()->CompareTag("Inmate")) inmates.push_back(c);
        // The water test puts two different inmates under one head, so a single one would not do.
        ASSERT_GE(inmates.size(), 2u);
    }
    static std::vector<engine::Collider2D*> CollidersOf(Character* c) {
        std::vector<engine::Collider2D*> found;
        c->GetGameObject()->GetComponentsInChildren<engine::Collider2D>(found, true);
        return found;
    }

    test::FirstPrisonLevel level{0.02};
    Character* me = nullptr;
    std::vector<Character*> inmates;
};

TEST_F(VulmoFacilities, AnInmateUndressesOnceForAllItsCollidersAndTheWaterRunsWhileAnyoneIsUnder) {
    ShowerMain* area = engine::FindObjectOfType<ShowerMain>();
    ASSERT_NE(area, nullptr) << "Vulmo's map places the shower area";
    Character* inmate = inmates[0];
    // Its body and a trigger of its own (as a sight or reach collider would be): two that count.
    auto* trigger = inmate->GetGameObject()->AddComponent<engine::CircleCollider2D>();
    // The two colliders are what the test turns on: with a single one, leaving with a part of the
    // body could not be told from leaving altogether.
    trigger->SetIsTrigger(true);
    std::vector<engine::Collider2D*> colliders;
    // Keeps the colliders that the shower area itself assigns to this inmate, so the size of the
    // list is the count expected inside.
    for (engine::Collider2D* c : CollidersOf(inmate))
        if (ShowerMain::CountedCharacter(c) == inmate) colliders.push_back(c);
    ASSERT_GE(colliders.size(), 2u);
    const Character::eOutfit outfit = inmate->currentOutfit;
    // An inmate already without an outfit would pass the undressing check without anything having
    // happened.
    ASSERT_NE(outfit, Character::eOutfit::None) << "dressed to begin with";
    // The handlers are called directly, so the order of entries and exits is exact and does not
    // hang on movement or physics steps.
    for (engine::Collider2D* c : colliders) area->OnTriggerEnter2D(c);
    EXPECT_EQ(inmate->currentOutfit, Character::eOutfit::None) << "undressed";
    EXPECT_EQ(area->CollidersInside(inmate), static_cast<int>(colliders.size()));
    // One collider leaves and the others stay, so the count drops but not to zero and the inmate
    // must not dress yet.
    area->OnTriggerExit2D(colliders[0]);
    EXPECT_EQ(inmate->currentOutfit, Character::eOutfit::None) << "still in with its other collider";
    for (size_t i = 1; i < colliders.size(); ++i) area->OnTriggerExit2D(colliders[i]);
    EXPECT_EQ(inmate->currentOutfit, outfit) << "dressed again in its own outfit, once out";
    // The count is already zero here. It has to stay there, as the check below shows, or the next
    // visit would start from a wrong number.
    area->OnTriggerExit2D(colliders[0]);
    EXPECT_EQ(inmate->currentOutfit, outfit) << "an exit too many changes nothing";
    EXPECT_EQ(area->CollidersInside(inmate), 0);

    // A head's water: two under it, one leaves, it keeps running; the last out turns it off.
    ShowerSprinkler* water = engine::FindObjectOfType<ShowerSprinkler>();
    ASSERT_NE(water, nullptr) << "the Shower template's water child";
    std::vector<engine::Renderer*> renderers;
    water->GetGameObject()->GetComponentsInChildren<engine::Renderer>(renderers, true);
    ASSERT_FALSE(renderers.empty());
    // The first renderer stands for the whole head in the checks that follow.
    const engine::Renderer* shown = renderers[0];
    EXPECT_FALSE(shown->IsEnabled()) << "dry while nobody is under it";
    engine::Collider2D* first = CollidersOf(inmates[0])[0];
    engine::Collider2D* second = CollidersOf(inmates[1])[0];
    water->OnTriggerEnter2D(first);
    EXPECT_TRUE(shown->IsEnabled());
    water->OnTriggerEnter2D(second);
    water->OnTriggerExit2D(first);
    EXPECT_TRUE(shown->IsEnabled()) << "one is still under it";
    water->OnTriggerExit2D(second);
    EXPECT_FALSE(shown->IsEnabled());
    // Nobody is under the head at this exit. A count that went down to -1 would come back to 0
    // with the next entry, and the water would stay off with someone under it.
    water->OnTriggerExit2D(second);
    water->OnTriggerEnter2D(first);
    EXPECT_TRUE(shown->IsEnabled()) << "an exit too many does not keep it off";
}

TEST_F(VulmoFacilities, TheTelevisionCostsAnIntellectToSwitchOnButNotInTheTutorialAndKeepsItsLabel) {
    engine::GameObject* set = engine::GameObject::Find("Television");
    ASSERT_NE(set, nullptr) << "on the canteen's north wall";
    auto* tv = set->GetComponent<TVInteraction>();
    auto* interaction = set->GetComponent<ObjectInteraction>();
    auto* info = set->GetComponent<ActivityInfo>();
    ASSERT_TRUE(tv && interaction && interaction->interactCallback && info);
    EXPECT_EQ(interaction->GetInteractableSides(), ObjectInteraction::InteractableSides::Below);
    EXPECT_FALSE(tv->bInUse);
    EXPECT_EQ(info->InteractionLabel, "Text.UI.TouchContext.TurnOn");
    const float intellect = me->stats->intellect();
    // The same callback switches the set on and off, so the order of the calls decides what each
    // one does: on here, off at the next, and on again in the tutorial part.
    interaction->interactCallback(me);
    EXPECT_TRUE(tv->bInUse);
    EXPECT_FLOAT_EQ(me->stats->intellect(), intellect - 1.0f);
    EXPECT_EQ(info->InteractionLabel, "Text.UI.TouchContext.TurnOFF");
    interaction->interactCallback(me);
    EXPECT_FALSE(tv->bInUse);
    EXPECT_FLOAT_EQ(me->stats->intellect(), intellect - 1.0f) << "off is free";

    // In the tutorial prison it costs nothing.
    MapData* map = MapsConfiguration::CurrentMapData();
    ASSERT_NE(map, nullptr);
    // The flag is set on the running level's own map data and put back right after the call,
    // before the check. The set was off, so this call is a switching on that would otherwise have
    // cost a second point.
    map->IsTutorial = true;
    interaction->interactCallback(me);
    map->IsTutorial = false;
    EXPECT_FLOAT_EQ(me->stats->intellect(), intellect - 1.0f);

    // A set loaded switched on offers to switch it off; one loaded off, to switch it on.
    tv->bInUse = true;
    tv->RecordLoaded();
    EXPECT_EQ(info->InteractionLabel, "Text.UI.TouchContext.TurnOFF");
    tv->bInUse = false;
    tv->RecordLoaded();
    EXPECT_EQ(info->InteractionLabel, "Text.UI.TouchContext.TurnOn");
    // The save ID is built from the set's place, so moving the set in the map also changes the ID
    // under which its state is kept.
    const engine::Vector3 at = set->GetTransform()->GetPosition();
    EXPECT_EQ(tv->GetSID(), SaveGame::PlaceSaveID("TV", at.x, at.y));
}

TEST_F(VulmoFacilities, AVisitingChairCallsAVisitorOnlyInFreeTimeAndEndsTheVisitOnce) {
    const auto* t = engine::Resources::Load<engine::Template>("Prefabs/MapObjects/Visitation");
    ASSERT_NE(t, nullptr);
    engine::GameObject* chair =
        engine::InstantiateTree(t->GetTree(), engine::InstantiateOptions{}, false).front();
    auto* visitation = chair->GetComponent<Visitation>();
    auto* interaction = chair->GetComponent<ObjectInteraction>();
    ASSERT_TRUE(visitation && interaction);
    // Set before the chair's first frame. The odd number makes it plain that the event carries
    // this field and not a default.
    visitation->partnerChair = 7;
    // The callback is expected once a frame has run, so it is not looked at straight after the
    // chair is created.
    level.Frames(1);
    ASSERT_TRUE(interaction->interactCallback) << "the chair answers a sitter";
    auto* counter = engine::GameObject::Create("Visits")->AddComponent<VisitCounter>();
    AIWorldEventMan::Visitation.Subscribe(counter, &VisitCounter::Called);
    AIWorldEventMan::VisitEnd.Subscribe(counter, &VisitCounter::Ended);

    // Exercise time: nobody comes.
    WorldTime::GetInstance()->SetTime(16, 2);
    // The frame after the clock is set lets the routine follow the new hour before anyone sits
    // down.
    level.Frames(1);
    // Sitting down is played by hand: the character goes into the list of interactors first, then
    // the callback runs. Getting up is the list being emptied.
    interaction->interactors.push_back(engine::Ref<Character>(me));
    interaction->interactCallback(me);
    EXPECT_TRUE(counter->calls.empty());
    interaction->interactors.clear();
    level.Frames(2);
    EXPECT_EQ(counter->ends, 0) << "no visit, no end";

    // Free time: the visitor is called to the partner chair; getting up ends the visit once.
    WorldTime::GetInstance()->SetTime(14, 2);
    level.Frames(1);
    // A changed schedule would stop the test here, instead of making the missing visitor look like
    // the chair's fault.
    ASSERT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::FreeTime);
    interaction->interactors.push_back(engine::Ref<Character>(me));
    interaction->interactCallback(me);
    EXPECT_EQ(counter->calls, std::vector<int>{7});
    level.Frames(3);
    EXPECT_EQ(counter->ends, 0) << "still sitting";
    // No call tells the chair that the visit is over; it has to notice the empty list in the
    // frames that follow.
    interaction->interactors.clear();
    level.Frames(3);
    EXPECT_EQ(counter->ends, 1);
    // The list is still empty in these frames, so an end raised from the empty list alone, without
    // remembering that the visit is over, would be counted again.
    level.Frames(3);
    EXPECT_EQ(counter->ends, 1) << "once";
}

}  // namespace
