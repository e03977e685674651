// Item use on the four-floor fixture: which function is offered before what (with its label and
// icon), the short uses, and the timed use every long use runs through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderModule.h"
#include "framework/AIWorldEventMan.h"
#include "framework/DestroySelf.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/BarsInteraction.h"
#include "regime/BedAltInteraction.h"
#include "regime/CleanableItem.h"
#include "regime/GuardTowersManager.h"
#include "regime/ToiletInteraction.h"
#include "regime/UsableFromTable.h"
#include "regime/VentCover.h"

namespace {

using Fn = ItemFunctionEnum;

// The player stands on tile (4, 3) of the prison floor facing down, so (4, 4) is in front of him;
// the vent floor above him is peekable.
class ItemUse : public ::testing::Test {
public:
    // Sets up a player who can use items: stats and combat are hooked into the character by hand,
    // and his pocket gets the owner ID Prisoner04, the same ID the bed cases compare against. The
    // closing frame lets the new components and the floor change take effect before a test body
    // runs.
    ItemUse() {
        stats = level.playerObject->AddComponent<CharacterStats>();
        level.character->stats = stats;
        level.character->combat = level.playerObject->AddComponent<Combat>();
        level.character->inventory->SetOwnerID("Prisoner04");
        level.world->SetPlayersFloor(1, true);
        level.app.Frames(1);
    }

    // Puts a fresh item in the player's pocket and hands back its component. Labels pair with
    // functions by position, so the second label belongs to the second function. The pocket check
    // is an EXPECT because gtest's ASSERT macros return without a value and cannot stand in a
    // function that returns one.
    ItemObject* Tool(std::vector<Fn> functions, std::vector<std::string> labels = {}) {
        engine::GameObject* go = engine::GameObject::Create("Tool");
        go->SetTag("GameItem");
        auto* item = go->AddComponent<ItemObject>();
        item->sName = "Tool";
        item->eItemFunction = std::move(functions);
        item->ItemFunctionContextLabels = std::move(labels);
        EXPECT_TRUE(level.character->item_inventory->AddItem(go));
        return item;
    }
    // A 1 x 1 solid box on a tile, named and tagged.
    engine::GameObject* Thing(int x, int y, const char* name, const char* tag, const char* layer = "Prison") {
        engine::GameObject* go = level.Box(x, y, layer, name)->GetGameObject();
        go->SetTag(tag);
        return go;
    }
    // Tile (4, 4) is the one the player faces from (4, 3), so whatever goes here is the target of
    // the use under test.
    engine::GameObject* InFront(const char* name, const char* tag) { return Thing(4, 4, name, tag); }
    Character* Person(bool knockedOut) {
        engine::GameObject* go = InFront("Inmate", "Inmate");
        auto* c = go->AddComponent<Character>();
        level.app.Frames(1);
        // The knock-out state is written after the frame, so nothing the new component does in its
        // first frame can overwrite it. The timer is set for a conscious person too, which leaves
        // the flag as the one difference between the two kinds of target.
        c->isKnockedOut = knockedOut;
        c->koTimer = 100.0f;
        return c;
    }
    // A bed in front owned by that inmate, holding the named items.
    void Bed(const std::string& owner, std::vector<std::string> contents) {
        engine::GameObject* bed = InFront("Bed", "MapObjects");
        auto* container = bed->AddComponent<ItemContainer>();
        // Three places are just enough for a sheet, a pillow and a dummy. A bed holding the first
        // two still has one place free, so a refusal there cannot come from lack of room.
        container->iMaxNumItems = 3;
        container->SetOwnerID(owner);
        bed->AddComponent<BedAltInteraction>();
        for (const std::string& name : contents) {
            engine::GameObject* item = engine::GameObject::Create(name);
            item->SetTag("GameItem");
            item->AddComponent<ItemObject>()->sName = name;
            // A failed ASSERT leaves this helper but not the test that called it, so the test
            // would carry on with a half-filled bed.
            ASSERT_TRUE(container->AddItem(item, true, true, true));
        }
    }
    void Mess(eCleanable kind) { InFront("Mess", "MapObjects")->AddComponent<CleanableItem>()->type = kind; }
    // Standing on a table under the vent floor, a broken vent cover above him.
    void UnderABrokenVent(bool usableFromTable) {
        // No table object is built; this flag alone puts the player on one. It also rules out uses
        // that need him on the ground, which the NoDiggingOnATable case relies on.
        level.character->SetCharacterStandingOnSomething(true, false);
        // The cover goes on the Vent layer at (4, 2), not on the faced tile (4, 4), so a use has
        // to look above the player to find it.
        engine::GameObject* vent = Thing(4, 2, "VentCover", "MapObjects", "Vent");
        vent->AddComponent<VentCover>()->m_currentVentState = VentCover::VentStateEnum::Destroyed;
        if (usableFromTable) vent->AddComponent<UsableFromTable>();
    }

    worldtest::WorldLevel level;
    // Points at a component of the player object, which belongs to the level; the fixture must not
    // delete it.
    CharacterStats* stats = nullptr;
};

// ---------------------------------------------------------------- validity

struct ValidityCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores, as gtest demands.
    const char* name;
    std::vector<Fn> functions;
    std::vector<std::string> labels;
    // Builds the scene around the item. It is called from outside the fixture class, which is why
    // the fixture's helpers are public.
    std::function<void(ItemUse&, ItemObject&)> arrange;
    bool offered;
    // Expected even when the use is not offered, because a rule that fails can still leave its
    // label behind. The same goes for the icon.
    const char* label;
    const char* icon;
};
// gtest finds this function through the namespace of its argument and prints the case's name in
// failure messages. Without it the struct would be shown as raw bytes.
void PrintTo(const ValidityCase& c, std::ostream* os) {
    *os << c.name;
}

// The parameter comes in through WithParamInterface because ItemUse is already a Test;
// TestWithParam would bring in that base a second time.
class Validity : public ItemUse, public ::testing::WithParamInterface<ValidityCase> {};

// The item exists before the scene is arranged, so a case can also act on the item itself. One
// frame then passes, and validity is asked before label and icon are read, so the expectations
// describe what that pass over the functions leaves behind.
TEST_P(Validity, OfferedWithTheLabelAndIconTheRulesLeave) {
    const ValidityCase& c = GetParam();
    ItemObject* item = Tool(c.functions, c.labels);
    if (c.arrange) c.arrange(*this, *item);
    level.app.Frames(1);
    EXPECT_EQ(item->IsUseFunctionalityValid(), c.offered);
    EXPECT_EQ(item->contextLabel(), c.label);
    EXPECT_EQ(item->contextIcon(), c.icon);
}

// For cases where the bare fixture is the scene: nothing stands in front of the player.
const auto kNothing = [](ItemUse&, ItemObject&) {};

// Functions are tried in order and the first whose rule holds decides the result. With Chip then
// Dig and no wall ahead, Chip fails and Dig is offered under the Dig label. With Dig then Chip
// before a desk both fail, and the label is Chip's, the last one tried. Not every failed rule
// writes a label: a rake before a dirty floor keeps the editor's, while a mop before weeds still
// shows its own label and icon.
INSTANTIATE_TEST_SUITE_P(
    ItemUse, Validity,
    ::testing::Values(
        ValidityCase{"ChipBeforeAChippableWall",
                     {Fn::Chip, Fn::Dig},
                     {},
                     [](ItemUse& t, ItemObject&) { t.InFront("Wall", "Chippable"); },
                     true,
                     "Text.UI.TouchContext.Chip",
                     ""},
        ValidityCase{"DigBeforeDiggableGroundAfterTheChipRuleFailed",
                     {Fn::Chip, Fn::Dig},
                     {},
                     kNothing,
                     true,
                     "Text.UI.TouchContext.Dig",
                     ""},
        ValidityCase{"AFailedRulesLabelStandsWhenNoLaterOneHolds",
                     {Fn::Dig, Fn::Chip},
                     {},
                     [](ItemUse& t, ItemObject&) { t.InFront("Desk", "MapObjects"); },
                     false,
                     "Text.UI.TouchContext.Chip",
                     ""},
        ValidityCase{"NoChipWhileAChipUseRuns",
                     {Fn::Chip},
                     {},
                     [](ItemUse& t, ItemObject& item) {
                         t.InFront("Wall", "Chippable");
                         // The wall alone would make chipping valid, as in the first case, so the
                         // refusal here comes from the use already running on this item.
                         item.StartTimedUse(ItemObject::TimedUse::Chipping());
                     },
                     false,
                     "Text.UI.TouchContext.Chip",
                     ""},
        ValidityCase{"RakeBeforeADirtyFloorKeepsTheEditorLabel",
                     {Fn::Rake},
                     {"Text.UI.Rake"},
                     [](ItemUse& t, ItemObject&) { t.Mess(eCleanable::DirtyFloor); },
                     false,
                     "Text.UI.Rake",
                     ""},
        ValidityCase{"RakeBeforeWeeds",
                     {Fn::Rake},
                     {"Text.UI.Rake"},
                     [](ItemUse& t, ItemObject&) { t.Mess(eCleanable::Weeds); },
                     true,
                     "Text.UI.TouchContent. Remove",
                     "weeds"},
        ValidityCase{"MopBeforeADirtyFloor",
                     {Fn::Mop},
                     {},
                     [](ItemUse& t, ItemObject&) { t.Mess(eCleanable::DirtyFloor); },
                     true,
                     "Text.UI.TouchContext. Clean",
                     "dirty_floor"},
        ValidityCase{"MopBeforeWeedsStillNamesItsUse",
                     {Fn::Mop},
                     {},
                     [](ItemUse& t, ItemObject&) { t.Mess(eCleanable::Weeds); },
                     false,
                     "Text.UI.TouchContext. Clean",
                     "dirty_floor"},
        ValidityCase{"TieAKnockedOutInmate",
                     {Fn::BindCharacter},
                     {},
                     [](ItemUse& t, ItemObject&) { t.Person(true); },
                     true,
                     "Text.UI.TouchContext.Tie",
                     ""},
        ValidityCase{"NoTyingAConsciousInmate",
                     {Fn::BindCharacter},
                     {},
                     [](ItemUse& t, ItemObject&) { t.Person(false); },
                     false,
                     "Text.UI.TouchContext.Tie",
                     ""},
        ValidityCase{"KnockOutAConsciousInmate",
                     {Fn::MoltenChoc},
                     {"Text.UI.Throw"},
                     [](ItemUse& t, ItemObject&) { t.Person(false); },
                     true,
                     "Text.UI.Throw",
                     ""},
        ValidityCase{
            "PlungeABlockedToilet",
            {Fn::Plunger},
            {},
            [](ItemUse& t, ItemObject&) {
                // Blocking is the whole difference from the next case: a clear toilet is still
                // found and still gives the Repair label, but the use is refused.
                t.InFront("Toilet", "MapObjects")->AddComponent<ToiletInteraction>()->SetBlocked(true);
            },
            true,
            "Text.UI.TouchContext.Repair",
            ""},
        ValidityCase{"NoPlungingAClearToilet",
                     {Fn::Plunger},
                     {},
                     [](ItemUse& t, ItemObject&) {
                         t.InFront("Toilet", "MapObjects")->AddComponent<ToiletInteraction>();
                     },
                     false,
                     "Text.UI.TouchContext.Repair",
                     ""},
        ValidityCase{"SharpenOnAWall",
                     {Fn::CombShiv},
                     {},
                     [](ItemUse& t, ItemObject&) { t.InFront("PrisonWallsCollisionLayer", "Untagged"); },
                     true,
                     "Text.UI.TouchContext.Sharpen",
                     ""},
        ValidityCase{"HangASheetOnBarsWithRoom",
                     {Fn::BedSheet},
                     {},
                     [](ItemUse& t, ItemObject&) {
                         engine::GameObject* bars = t.InFront("Bars", "MapObjects");
                         // One place and nothing in it, so there is room for the sheet.
                         bars->AddComponent<ItemContainer>()->iMaxNumItems = 1;
                         bars->AddComponent<BarsInteraction>();
                     },
                     true,
                     "Text.UI.TouchContext.HangBedSheets",
                     ""},
        ValidityCase{"DummyOnHisOwnMadeBed",
                     {Fn::BedDummy},
                     {},
                     [](ItemUse& t, ItemObject&) {
                         // The owner matches the ID given to the player's pocket, and two of the
                         // three places are taken, which leaves one for the dummy.
                         t.Bed("Prisoner04", {"Bed Sheet", "Pillow"});
                     },
                     true,
                     "Text.UI.TouchContext.Place",
                     ""},
        ValidityCase{"NoDummyInAnotherInmatesBed",
                     {Fn::BedDummy},
                     {},
                     [](ItemUse& t, ItemObject&) {
                         // Same contents as the case before; the owner alone makes the difference.
                         t.Bed("Prisoner05", {"Bed Sheet", "Pillow"});
                     },
                     false,
                     "Text.UI.TouchContext.Place",
                     ""},
        ValidityCase{"NoDummyWithoutAPillow",
                     {Fn::BedDummy},
                     {},
                     [](ItemUse& t, ItemObject&) { t.Bed("Prisoner04", {"Bed Sheet"}); },
                     false,
                     "Text.UI.TouchContext.Place",
                     ""},
        ValidityCase{"NoSecondDummy",
                     {Fn::BedDummy},
                     {},
                     [](ItemUse& t, ItemObject&) {
                         // The dummy already lying there takes the third place, so this bed is
                         // full as well as already having its dummy.
                         t.Bed("Prisoner04", {"Bed Sheet", "Pillow", "BedDummy"});
                     },
                     false,
                     "Text.UI.TouchContext.Place",
                     ""},
        ValidityCase{"CoverFromATableUnderAVentUsableFromIt",
                     {Fn::FillVentGap},
                     {},
                     [](ItemUse& t, ItemObject&) { t.UnderABrokenVent(true); },
                     true,
                     "Text.UI.TouchContext.Place",
                     ""},
        ValidityCase{"NoCoverUnderAVentNotUsableFromATable",
                     {Fn::FillVentGap},
                     {},
                     [](ItemUse& t, ItemObject&) { t.UnderABrokenVent(false); },
                     false,
                     "Text.UI.TouchContext.Place",
                     ""},
        ValidityCase{"NoDiggingOnATable",
                     {Fn::Dig},
                     {},
                     [](ItemUse& t, ItemObject&) { t.UnderABrokenVent(true); },
                     false,
                     "Text.UI.TouchContext.Dig",
                     ""},
        ValidityCase{"EatAlways", {Fn::EngeryBoost}, {"Text.UI.Snack"}, kNothing, true, "Text.UI.Eat", ""},
        ValidityCase{"MedicalKitAlwaysWithItsEditorLabel",
                     {Fn::Key, Fn::MedicalKit},
                     {"", "Text.UI.Heal"},
                     kNothing,
                     true,
                     "Text.UI.Heal",
                     ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the short uses

TEST_F(ItemUse, AMedicalKitAndAnEnergyBoostAreConsumedAndTheDispatchGoesOn) {
    // Two functions that can both act on the spot, to show that a short use does not end the
    // dispatch. A Medium kit adds 5 health (50 to 55) and a High boost takes off 10 fatigue (40 to
    // 30).
    ItemObject* item = Tool({Fn::MedicalKit, Fn::EngeryBoost});
    item->eHealingValue = ItemHealingEnum::Medium;
    item->eEngeryValue = ItemEnergyEnum::High;
    stats->health(50.0f);
    stats->fatigue(40.0f);
    // A Ref reads as null once its object is destroyed, where a plain pointer would dangle, so it
    // is the way to check for destruction after the frame.
    const engine::Ref<ItemObject> ref(item);
    // The fist selection is cleared before the equip and use calls in these tests, so that they
    // work on the pocketed tool.
    level.player->bFistSelected = false;
    ASSERT_TRUE(level.player->UseEquipedItem()) << "a selected item that is not equippable is used as it is";
    EXPECT_FLOAT_EQ(stats->health(), 55.0f);
    EXPECT_FLOAT_EQ(stats->fatigue(), 30.0f) << "the energy boost after the kit";
    // The pocket is empty at once, before any frame has run, but the object lives until the frame
    // ends. That delay is what lets the second function still run on an item that is being used
    // up.
    EXPECT_EQ(level.character->inventory->Count(), 0);
    level.app.Frames(1);
    EXPECT_EQ(ref.Get(), nullptr) << "destroyed at the end of the frame";
}

TEST_F(ItemUse, AnEquippableItemIsUsedOnlyWhileEquipped) {
    ItemObject* item = Tool({Fn::EngeryBoost});
    item->bCanEquip = true;
    item->eEngeryValue = ItemEnergyEnum::Low;
    stats->fatigue(40.0f);
    level.player->bFistSelected = false;
    // The same call on the same item fails here and succeeds after equipping, so the equipped
    // state is what decides. The amount is left open at the end of this test; a Low boost is
    // measured exactly further down.
    EXPECT_FALSE(level.player->UseEquipedItem());
    ASSERT_TRUE(level.player->EquipCurrentlySelectedItem());
    EXPECT_TRUE(level.player->UseEquipedItem());
    EXPECT_LT(stats->fatigue(), 40.0f);
}

TEST_F(ItemUse, SharpeningReplacesTheItemInItsContainerWithTheShiv) {
    // The prefabs have to be loaded before the use, because sharpening puts a new item in the
    // pocket instead of changing the old one.
    engine::GameObject::Create("Managers")->AddComponent<ItemManager>()->LoadItemPrefabs();
    ItemObject* comb = Tool({Fn::CombShiv});
    comb->bCanEquip = true;
    level.player->bFistSelected = false;
    // The comb is held on purpose, so that the last check can show the hold does not pass on to
    // the shiv or stay on the destroyed comb.
    ASSERT_TRUE(level.player->EquipCurrentlySelectedItem());
    InFront("PrisonWallsCollisionLayer", "Untagged");
    level.app.Frames(1);
    const engine::Ref<ItemObject> old(comb);
    comb->UseFunctionality();
    // Lets the old comb be destroyed. Exactly one item may be left in the pocket, and the size
    // check has to pass before its name is read.
    level.app.Frames(1);
    EXPECT_EQ(old.Get(), nullptr);
    const std::vector<engine::GameObject*> pocket = level.character->inventory->GetItems();
    ASSERT_EQ(pocket.size(), 1u);
    EXPECT_EQ(pocket[0]->GetName(), "Comb Shiv");
    EXPECT_FALSE(level.player->IsEquippedWithItem()) << "the old item's hold went with it";
}

// Being bound takes the place of being knocked out: the first flag goes up as the second goes
// down. The timer is read before any frame runs, so it shows the full 30 seconds of a Low binding.
// The 60 frames afterwards are one second, well inside that time.
TEST_F(ItemUse, BindingTiesTheKnockedOutAndUsesUpTheItem) {
    ItemObject* rope = Tool({Fn::BindCharacter});
    rope->eBindValue = ItemBindEnum::Low;
    Character* inmate = Person(true);
    rope->UseFunctionality();
    EXPECT_TRUE(inmate->isBound);
    EXPECT_FALSE(inmate->isKnockedOut);
    EXPECT_FLOAT_EQ(inmate->boundTimer, 30.0f);
    EXPECT_EQ(level.character->inventory->Count(), 0);
    level.app.Frames(60);
    EXPECT_TRUE(inmate->isBound) << "tied for the binding's seconds";
}

TEST_F(ItemUse, AUseWithNothingToActOnTriesTheNextFunction) {
    // The plunger has no toilet and the rope has nobody, so both are passed over without using up
    // the item. The boost comes third and takes off the 3 fatigue of a Low value, from 50 to 47.
    ItemObject* item = Tool({Fn::Plunger, Fn::BindCharacter, Fn::EngeryBoost});
    stats->fatigue(50.0f);
    item->eEngeryValue = ItemEnergyEnum::Low;
    item->UseFunctionality();
    EXPECT_FLOAT_EQ(stats->fatigue(), 47.0f) << "no toilet, nobody to tie: the snack is eaten";
}

// ---------------------------------------------------------------- the timed use

class TimedUse : public ItemUse {
protected:
    // Gives the tool round numbers that the tests can follow: a completed use costs 10 of its 100
    // health, and starting one costs the player 5 fatigue. Input and the tile highlight are
    // switched on first, so that finding them off during a use and on again after it means
    // something.
    TimedUse() {
        item = Tool({Fn::Dig});
        item->iItemHealth = 100;
        item->iUsageDecay = 10;
        item->m_fUsageFatigue = 5.0f;
        // Run counts DestroySelf components, so the puffs can be counted only while this prefab
        // carries one.
        item->DigDustPrefab = engine::Resources::Load<engine::Template>("Prefabs/Effects/Dust");
        level.player->EnableInput();
        level.player->EnableNextTileHighlight();
    }
    // Runs frames and counts the puffs of dust that appear.
    void Run(int frames) {
        // Counts frame by frame instead of once at the end, because puffs remove themselves. A
        // rise in the number of objects is added to the total and a fall is ignored, so a puff
        // that is gone still counts.
        for (int i = 0; i < frames; ++i) {
            const size_t before = engine::FindObjectsOfType<DestroySelf>().size();
            level.app.Frames(1);
            const size_t after = engine::FindObjectsOfType<DestroySelf>().size();
            if (after > before) dust += static_cast<int>(after - before);
        }
    }
    ItemObject* item = nullptr;
    int dust = 0;
};

TEST_F(TimedUse, SoundsAndDustEvery051SecondsAndOneDecayAtTheEndOf255Seconds) {
    stats->fatigue(20.0f);
    // At 60 frames a second, 0.51 s falls between frames 30 and 31: none after 30 frames, one
    // after 32. Frame 150 is 2.5 s, past the marks at 1.02, 1.53 and 2.04 s, which makes four. The
    // end at 2.55 s is frame 153, so six more frames reach it with a little slack for rounding,
    // and it adds no fifth puff.
    item->StartTimedUse(ItemObject::TimedUse::Digging());
    EXPECT_TRUE(item->IsInIllegalUse());
    EXPECT_FALSE(level.player->IsInputEnabled());
    EXPECT_TRUE(level.player->bForceStationary);
    EXPECT_FALSE(level.player->m_bShowEqiupBox);
    EXPECT_FLOAT_EQ(stats->fatigue(), 25.0f) << "the use tires him at its start";
    Run(30);
    EXPECT_EQ(dust, 0) << "not before 0.51 s";
    Run(2);
    EXPECT_EQ(dust, 1);
    Run(118);
    EXPECT_EQ(dust, 4) << "at 0.51, 1.02, 1.53 and 2.04 s";
    EXPECT_TRUE(item->bItemInUse) << "2.5 s in";
    EXPECT_EQ(item->iItemHealth, 100);
    Run(6);
    EXPECT_FALSE(item->bItemInUse) << "done by 2.6 s";
    EXPECT_EQ(dust, 4);
    EXPECT_EQ(item->iItemHealth, 90) << "one decay";
    EXPECT_TRUE(level.player->IsInputEnabled());
    EXPECT_FALSE(level.player->bForceStationary);
    EXPECT_TRUE(level.player->m_bShowEqiupBox);
    // Another second of frames would show a use that completes twice or starts again.
    Run(60);
    EXPECT_EQ(item->iItemHealth, 90) << "and only one";
}

TEST_F(TimedUse, AKnockOutBeforeTheEndCompletesNothing) {
    item->StartTimedUse(ItemObject::TimedUse::Digging());
    // 60 frames are 1 s, well short of the 2.55 s the use needs.
    Run(60);
    level.character->isKnockedOut = true;
    Run(1);
    EXPECT_FALSE(item->bItemInUse);
    EXPECT_FLOAT_EQ(item->fDiggingTime, 0.0f);
    // Carries the total to 261 frames, about 4.35 s, so a completion that was still pending would
    // have happened by now and cost the tool its 10 health.
    Run(200);
    EXPECT_EQ(item->iItemHealth, 100) << "no decay: the use never completed";
}

TEST_F(TimedUse, ClimbingIsHalfASecondAndSetsItsStopFlag) {
    // Half a second is 30 frames, so the checks sit one frame on either side: still running after
    // 29, done after 31. The stop flag is set as the use starts and emptied when it ends.
    item->StartTimedUse(ItemObject::TimedUse::Climbing());
    EXPECT_EQ(item->m_strAnimToStop, "StopRoping");
    Run(29);
    EXPECT_TRUE(item->bItemInUse);
    Run(2);
    EXPECT_FALSE(item->bItemInUse);
    EXPECT_EQ(item->m_strAnimToStop, "");
}

TEST_F(TimedUse, ATiredPlayerIsToldAndNothingStarts) {
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    UIPanelManager* panels = UIPanelManager::Instance();
    ASSERT_NE(panels, nullptr);
    // The message box is made from this template, so it has to be set before the fatigue check
    // that brings up the message.
    panels->m_MessageBoxSmallTemplate =
        engine::Resources::Load<engine::Template>(MessageBox::kSmallTemplatePath);
    // With a use that costs 5, fatigue of 96 is refused and 90 is let through. The test fixes the
    // limit between those two values and not more closely.
    stats->fatigue(96.0f);
    EXPECT_FALSE(item->CheckFatigue());
    level.app.Frames(1);
    const auto boxes = engine::FindObjectsOfType<MessageBox>(false);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->m_label_message->GetText(), "You are too tired to do that.");
    stats->fatigue(90.0f);
    EXPECT_TRUE(item->CheckFatigue());
}

// Keeps every object the event reports, in order, so a test can check how often it was raised as
// well as for whom. It is a component so that it can live on a game object and subscribe like one.
struct EscapeWatcher : engine::Component {
    std::vector<engine::GameObject*> seen;
    void Seen(engine::GameObject* who) { seen.push_back(who); }
};

TEST_F(TimedUse, AnEscapeAttemptWarnsTheTowersAndTheBus) {
    engine::GameObject* managers = engine::GameObject::Create("Managers");
    auto* towers = managers->AddComponent<GuardTowersManager>();
    auto* watcher = managers->AddComponent<EscapeWatcher>();
    AIWorldEventMan::EscapeAttempt.Subscribe(watcher, &EscapeWatcher::Seen);
    // Takes no argument, yet the event must name the player, so the call finds him by itself. The
    // towers manager and the subscription have to be in place before it.
    ItemObject::RaiseEscapeAttempt();
    // The event is static and outlives this test's level; a subscription left behind would point
    // at a watcher that is gone when a later test raises it.
    AIWorldEventMan::EscapeAttempt.Unsubscribe(watcher, &EscapeWatcher::Seen);
    EXPECT_TRUE(towers->m_bShootableOffense);
    // Comparing the whole list checks two things: the event came exactly once, and it carried the
    // player's object.
    EXPECT_EQ(watcher->seen, std::vector<engine::GameObject*>{level.playerObject});
}

}  // namespace
