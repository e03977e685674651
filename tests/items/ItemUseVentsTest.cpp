// Item use on map objects: breaking a vent cover from a table, dressing a bed, hanging a sheet on
// the bars and covering a camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "ai/AIBehaviourController.h"
#include "ai/AICharacter_Camera.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "regime/BarsInteraction.h"
#include "regime/BedAltInteraction.h"
#include "regime/DamageableItem.h"
#include "regime/UsableFromTable.h"
#include "regime/VentCover.h"

namespace {

using Fn = ItemFunctionEnum;

// The player stands on tile (4, 3) of the prison floor facing down, the vent floor above him.
class MapObjectUse : public ::testing::Test {
public:
    // The owner ID given here is the one Bed uses below, so the beds in these tests are the
    // player's own.
    MapObjectUse() {
        stats = level.playerObject->AddComponent<CharacterStats>();
        level.character->stats = stats;
        level.character->combat = level.playerObject->AddComponent<Combat>();
        level.character->inventory->SetOwnerID("Prisoner04");
        level.world->SetPlayersFloor(1, true);
        level.app.Frames(1);
    }

    // The name goes to both the game object and the item. It is more than a caption: the bed test
    // shows an item turned away because of it.
    ItemObject* Item(const std::string& name, std::vector<Fn> functions) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        auto* item = go->AddComponent<ItemObject>();
        item->sName = name;
        item->eItemFunction = std::move(functions);
        EXPECT_TRUE(level.character->item_inventory->AddItem(go));
        return item;
    }
    engine::GameObject* Thing(int x, int y, const char* name, const char* layer = "Prison") {
        engine::GameObject* go = level.Box(x, y, layer, name)->GetGameObject();
        go->SetTag("MapObjects");
        return go;
    }
    ItemContainer* Holder(engine::GameObject* go, int room) {
        auto* container = go->AddComponent<ItemContainer>();
        container->iMaxNumItems = room;
        return container;
    }
    // Room for three: one sheet, one pillow and one dummy. The items go in before the bed's
    // interaction component is added, so that component starts out on a bed that is already made
    // up.
    BedAltInteraction* Bed(std::vector<std::string> contents) {
        engine::GameObject* bed = Thing(4, 4, "Bed");
        ItemContainer* container = Holder(bed, 3);
        container->SetOwnerID("Prisoner04");
        for (const std::string& name : contents) {
            engine::GameObject* item = engine::GameObject::Create(name);
            item->SetTag("GameItem");
            item->AddComponent<ItemObject>()->sName = name;
            EXPECT_TRUE(container->AddItem(item, true, true, true));
        }
        return bed->AddComponent<BedAltInteraction>();
    }
    // On a table under a vent cover of the floor above that only a vent tool can hurt.
    DamageableItem* UnderAVent(bool usableFromTable) {
        level.character->SetCharacterStandingOnSomething(true, false);
        engine::GameObject* vent = Thing(4, 2, "VentCover", "Vent");
        auto* damageable = vent->AddComponent<DamageableItem>();
        // Limits the damage to one function, so any loss of health in these tests comes from vent
        // breaking.
        damageable->m_WhatCanDamageMe = {Fn::VentBreaking};
        if (usableFromTable) vent->AddComponent<UsableFromTable>();
        return damageable;
    }
    // Compares objects, not names, because the bed test has two items called Bed Sheet. The item
    // is dereferenced, so it must still exist when this is called.
    bool Pocketed(const ItemObject* item) const {
        for (const engine::GameObject* go : level.character->inventory->GetItems())
            if (go == item->GetGameObject()) return true;
        return false;
    }

    worldtest::WorldLevel level;
    CharacterStats* stats = nullptr;
};

// The damage comes when the use completes, not while it runs. 160 frames are about 2.67 s, past
// the end at 2.55 s (frame 153), and a High damage value takes 25 off once: 100 to 75.
TEST_F(MapObjectUse, AVentToolBreaksACoverReachableFromTheTable) {
    DamageableItem* vent = UnderAVent(true);
    ItemObject* tool = Item("Vent Tool", {Fn::VentBreaking});
    tool->eDigValue = ItemDigEnum::Low;
    tool->eDamageValue = ItemDamageEnum::High;
    EXPECT_TRUE(tool->IsUseFunctionalityValid());
    tool->UseFunctionality();
    EXPECT_TRUE(tool->IsInIllegalUse()) << "a timed use";
    level.app.Frames(160);  // 2.55 s at 60 frames a second
    EXPECT_FALSE(tool->bItemInUse);
    EXPECT_EQ(vent->GetHealth(), 75) << "the tool's damage value, once";
}

// The missing UsableFromTable component is what makes the difference here. The frames still run
// because a use started by mistake would do its damage only at the end, and an immediate check
// would miss that.
TEST_F(MapObjectUse, ACoverNotReachableFromTheTableIsLeftAlone) {
    DamageableItem* vent = UnderAVent(false);
    ItemObject* tool = Item("Vent Tool", {Fn::VentBreaking});
    tool->eDigValue = ItemDigEnum::Low;
    EXPECT_FALSE(tool->IsUseFunctionalityValid());
    tool->UseFunctionality();
    EXPECT_FALSE(tool->bItemInUse);
    level.app.Frames(160);
    EXPECT_EQ(vent->GetHealth(), 100);
}

// Unlike the short uses, which let the next function run, a timed use that has started stops the
// dispatch. A medical kit takes its item out of the pocket at once, so finding the tool still
// there proves the second function was not reached. No frame runs, so the use is still going.
TEST_F(MapObjectUse, StartingToBreakAVentEndsTheUse) {
    UnderAVent(true);
    ItemObject* tool = Item("Vent Tool", {Fn::VentBreaking, Fn::MedicalKit});
    tool->eDigValue = ItemDigEnum::Low;
    tool->UseFunctionality();
    EXPECT_TRUE(tool->bItemInUse);
    EXPECT_TRUE(Pocketed(tool)) << "the second function (a kit that is used up) never ran";
}

TEST_F(MapObjectUse, ASheetPastADeskHangsOnTheBars) {
    // Desk and bars share the faced tile, so the use must look past an object that cannot take the
    // sheet instead of giving up at the first one.
    Thing(4, 4, "Desk");
    engine::GameObject* barsObject = Thing(4, 4, "Bars");
    // With a single place, one sheet fills the bars, which is what IsFull reports below.
    ItemContainer* hung = Holder(barsObject, 1);
    auto* bars = barsObject->AddComponent<BarsInteraction>();
    bars->m_SheetSprite = barsObject->AddComponent<engine::SpriteRenderer>();
    // The renderer is assigned by hand, and after this frame it is off because nothing hangs there
    // yet. The later check that it is on therefore shows a real change.
    level.app.Frames(1);
    EXPECT_FALSE(bars->m_SheetSprite->IsEnabled());
    ItemObject* sheet = Item("Bed Sheet", {Fn::BedSheet});
    sheet->UseFunctionality();
    EXPECT_EQ(hung->Count(), 1);
    EXPECT_FALSE(Pocketed(sheet));
    EXPECT_TRUE(bars->HasBedSheet());
    EXPECT_TRUE(bars->m_SheetSprite->IsEnabled());
    EXPECT_TRUE(bars->IsFull());

    // Empties the container and hides the sprite at once; no frame is needed in between.
    bars->DestroyBedSheet();
    EXPECT_EQ(hung->Count(), 0);
    EXPECT_FALSE(bars->HasBedSheet());
    EXPECT_FALSE(bars->m_SheetSprite->IsEnabled());
}

TEST_F(MapObjectUse, ABedTakesOneOfEachAndOnlyAProperDummy) {
    // One of three places is taken, so the second sheet is refused because the bed already has
    // one, not for lack of room. The order of the steps matters: a dummy needs both sheet and
    // pillow, so the pillow goes in first.
    BedAltInteraction* bed = Bed({"Bed Sheet"});
    ItemObject* second = Item("Bed Sheet", {Fn::BedSheet});
    second->UseFunctionality();
    EXPECT_TRUE(Pocketed(second)) << "the bed already has a sheet";

    ItemObject* pillow = Item("Pillow", {Fn::Pillow});
    pillow->UseFunctionality();
    EXPECT_FALSE(Pocketed(pillow));
    EXPECT_TRUE(bed->HasPillow());

    // The bed is made and one place is free, so the name is all that keeps this item out. It
    // leaves the place open for the proper dummy, which then fills the bed.
    ItemObject* fake = Item("Dummy", {Fn::BedDummy});
    fake->UseFunctionality();
    EXPECT_TRUE(Pocketed(fake)) << "only an item named BedDummy lies in a bed";
    EXPECT_FALSE(bed->HasDummy());

    ItemObject* dummy = Item("BedDummy", {Fn::BedDummy});
    dummy->UseFunctionality();
    EXPECT_FALSE(Pocketed(dummy));
    EXPECT_TRUE(bed->HasDummy());
}

TEST_F(MapObjectUse, ACoverBlindsTheCameraAndIsUsedUp) {
    engine::GameObject* camera = Thing(4, 4, "Camera");
    // The target is set up as a camera in two parts: this flag on the behaviour controller, and
    // the camera component that carries the disabled state.
    camera->AddComponent<AIBehaviourController>()->IsCamera = true;
    auto* ai = camera->AddComponent<AICharacter_Camera>();
    level.app.Frames(1);
    ItemObject* cover = Item("Camera Cover", {Fn::CoverCamera});
    const engine::Ref<ItemObject> ref(cover);
    EXPECT_TRUE(cover->IsUseFunctionalityValid());
    cover->UseFunctionality();
    EXPECT_TRUE(ai->IsCameraDisabled);
    // Read before any frame runs, so it shows the full 30 seconds. The cover itself is destroyed
    // when the next frame ends, which the Ref can report without dangling.
    EXPECT_FLOAT_EQ(ai->CamDisableTimer, 30.0f);
    level.app.Frames(1);
    EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
