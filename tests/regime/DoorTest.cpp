// Doors: registration into groups, who may pass, the clock's locking, timed locks, the per-step
// sweep of touching characters and the manager's record in both formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestJobs.h"
#include "characters/Character.h"
#include "characters/CharacterAccessories.h"
#include "characters/CharacterStats.h"
#include "characters/PlayerCellTrigger.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "items/ItemObject.h"
#include "jobs/JobCommon.h"
#include "regime/Door.h"
#include "regime/DoorManager.h"
#include "tests/framework/SaveLevel.h"
#include "world/LocationManager.h"
#include "world/PhysicsLayerTable.h"

namespace {

using Keys = Door::KeysEnum;
using Type = SaveGame::SaveType;

// Builds a small level with a DoorManager and lets each test play the clock, the player and the
// contacts by hand. MakeDoor registers a door, and registration gives it its group, key and first
// lock state. The tests then set the static WorldTime clock and either ask ShouldDoorOpen about a
// character, or call UpdateManager or UpdateUsers and look at what the door has become. Save tests
// write the level to text, change the doors and load the text again.
class DoorLevel : public savetest::SaveLevel {
protected:
    void SetUp() override {
        SaveLevel::SetUp();
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        m_Doors = engine::GameObject::Create("Managers")->AddComponent<DoorManager>();
        // Night runs from 22:00 until 07:00 in these tests. The hours chosen further down, such as
        // 23 for night and 12 or 14 for day, lean on these two values.
        WorldTime::LightsOutHour = 22;
        WorldTime::StartHour = 7;
        LoadingManager::SetLoadingFinished();
    }
    void TearDown() override {
        // The loading state and the two hours are static and would outlive the fixture, so they
        // are put back here before the base level goes, or the next test would start with them.
        LoadingManager::Reset();
        WorldTime::LightsOutHour = -1;
        WorldTime::StartHour = -1;
        SaveLevel::TearDown();
    }
    // The renderer and the box are added before Door, so both are there by the time the manager is
    // given the object. An empty owner takes the short AddDoor, which is how the tests get a plain
    // door that belongs to no one. The position matters beyond looks, since the save id is built
    // from it: doors that are saved together need different whole-number positions.
    Door* MakeDoor(const std::string& name, const std::string& owner, engine::Vector2 at = {0.0f, 0.0f}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("MapObjects");
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::BoxCollider2D>();
        Door* door = go->AddComponent<Door>();
        if (owner.empty()) {
            m_Doors->AddDoor(go);
        } else {
            m_Doors->AddDoor(go, owner, door);
        }
        return door;
    }
    // Runs one frame before handing the character over. The tests call this before they make their
    // doors, so that frame passes without any door in the level.
    Character* MakePlayer() {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->AddComponent<CharacterStats>();
        go->AddComponent<CharacterAccessories>();
        auto* c = go->AddComponent<Character>();
        m_App->Frames(1);
        return c;
    }
    // The item receives nothing but a name, a tag and a bare ItemObject, so a key's colour and
    // material can only come from the name passed in. A missing inventory or a refused item fails
    // the test but still returns the object, so the caller can go on.
    static ItemObject* Give(Character* c, const std::string& itemName) {
        engine::GameObject* item = engine::GameObject::Create(itemName);
        item->SetTag("GameItem");
        auto* obj = item->AddComponent<ItemObject>();
        EXPECT_TRUE(c->inventory && c->inventory->AddItem(item, true, false, false)) << "no inventory";
        return obj;
    }
    DoorManager* m_Doors = nullptr;
    test::QuietLog m_Quiet;
};

// ---------------------------------------------------------------- registration

struct RegistrationCase {
    const char* name;
    const char* object;
    const char* owner;
    // A pointer to member, so that a row can name one of the manager's lists before any manager
    // exists. The test joins it to the live manager with the ->* operator.
    std::vector<engine::Ref<engine::GameObject>> DoorManager::*group;
    // The state expected straight after registration, before any update has looked at the clock.
    bool locked;
    Keys key;
};
// gtest finds this overload by the argument's type and uses it to show a row by name in its
// messages, where it would otherwise dump the raw bytes of the struct.
void PrintTo(const RegistrationCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the level fixture to the table, so each row gets its own level and its own empty manager.
class Registration : public DoorLevel, public testing::WithParamInterface<RegistrationCase> {};

// The manager is new for each row, so a group of exactly one door proves both that the door
// arrived and that it was not added twice. OwnerID is checked too, because an owner that matches
// no group must still be kept on the door.
TEST_P(Registration, PutsTheDoorInItsGroup) {
    const RegistrationCase& c = GetParam();
    Door* door = MakeDoor(c.object, c.owner);
    const auto& group = m_Doors->*c.group;
    // Has to stop the test on failure, because the next line reads the first element and an empty
    // group has none.
    ASSERT_EQ(group.size(), 1u) << "wrong group";
    EXPECT_EQ(group[0].Get(), door->GetGameObject());
    EXPECT_EQ(door->IsLocked(), c.locked);
    EXPECT_EQ(door->UnlockKey, c.key);
    EXPECT_EQ(door->OwnerID, c.owner);
}

using DM = DoorManager;
// Object name and owner choose the group together. "Red" on Door_Staff gives a locked staff door
// with a red key, while the same "Red" on Door_Work falls through to MiscDoors, unlocked and
// without a key. An unknown owner ends there as well. Solitary doors carry the yellow key but
// start unlocked. The first column becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Rows, Registration,
    testing::Values(
        RegistrationCase{"Laundry", "Door_Work", "Laundry", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"Janitor", "Door_Work", "Janitor", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"MetalShop", "Door_Work", "MetalWorkShop", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"WoodShop", "Door_Work", "Woodshop", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"Library", "Door_Work", "Library", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"Kitchen", "Door_Work", "Kitchen", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"KitchenNoelaII", "Door_Work", "KitchenNoelaII", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"Mailman", "Door_Work", "Mailman", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"Delivery", "Door_Work", "Delivery", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"OutfitMaking", "Door_Work", "OutfitMaking", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"Gardener", "Door_Work", "Gardener", &DM::JobDoors, true, Keys::Green},
        RegistrationCase{"Red", "Door_Staff", "Red", &DM::StaffDoors, true, Keys::Red},
        RegistrationCase{"Purple", "Door_Outer", "Purple", &DM::ExternalDoors, true, Keys::Purple},
        RegistrationCase{"Orange", "Door_Utility", "Orange", &DM::UtilDoors, true, Keys::Cyan},
        RegistrationCase{"Prisoner", "Door_Cell", "Prisoner02", &DM::CellDoors, true, Keys::Yellow},
        RegistrationCase{"Solitary", "Door_Solitary", "Solitary", &DM::SolitaryDoors, false, Keys::Yellow},
        RegistrationCase{"SolitaryPlain", "Door", "Solitary", &DM::SolitaryDoors, false, Keys::Yellow},
        RegistrationCase{"Silver", "Door_Silver", "Silver1", &DM::SilverDoors, true, Keys::INVALID},
        RegistrationCase{"Medic", "Door_Medic", "Medic", &DM::OutfitDoors, true, Keys::INVALID},
        RegistrationCase{"Guard", "Door_Guard", "Guard", &DM::OutfitDoors, true, Keys::INVALID},
        RegistrationCase{"RedOnAWorkDoor", "Door_Work", "Red", &DM::MiscDoors, false, Keys::INVALID},
        RegistrationCase{"UnknownOwner", "Door_Staff", "Blue", &DM::MiscDoors, false, Keys::INVALID}),
    [](const testing::TestParamInfo<RegistrationCase>& i) { return i.param.name; });

// The positions show how the id is made: (3.2, 4.9) and (3.7, 4.1) both become Door_3_4 because
// the fractions are dropped. Rounding to the nearest would give 3_5 and 4_4, and the two doors
// would not clash.
TEST_F(DoorLevel, RegistrationNamesTheUnknownOwnerAndTwoDoorsSharingASaveId) {
    // Created before the doors, since both messages are logged while MakeDoor registers them.
    engine::MemoryLogSink log;
    MakeDoor("Door_Staff", "Blue", {3.2f, 4.9f});
    MakeDoor("Door_Work", "Laundry", {3.7f, 4.1f});
    bool warned = false, shared = false;
    // Both words must stand in the same entry. Finding them in two separate messages would not
    // tell a level designer which door has the bad owner.
    for (const auto& e : log.Entries()) {
        warned |=
            e.message.find("Door_Staff") != std::string::npos && e.message.find("Blue") != std::string::npos;
        shared |= e.message.find("Door_3_4") != std::string::npos &&
                  e.message.find("Door_Work") != std::string::npos;
    }
    EXPECT_TRUE(warned) << "the unknown owner goes unreported";
    EXPECT_TRUE(shared) << "two doors at one whole-number position go unreported";
}

// Prisoner04 is the owner whose door counts as the player's own. The door of Prisoner05 is the
// counter-check: it must not pick up the trigger although one exists in the level.
TEST_F(DoorLevel, ThePlayersCellDoorFindsTheCellArea) {
    auto* cell = engine::GameObject::Create("PlayerCellTrigger")->AddComponent<PlayerCellTrigger>();
    Door* own = MakeDoor("Door_Cell", "Prisoner04");
    Door* other = MakeDoor("Door_Cell", "Prisoner05", {2.0f, 0.0f});
    m_App->Frames(1);
    EXPECT_EQ(own->m_playerCellTrigger.Get(), cell);
    EXPECT_EQ(other->m_playerCellTrigger.Get(), nullptr);
}

// ---------------------------------------------------------------- admission

TEST_F(DoorLevel, KeysOpenTheirColourAndAPlasticCopyWears) {
    // ShouldDoorOpen is more than a question: when a plastic key lets the player through, the call
    // itself costs the key health. That is why the health is read before the call and compared
    // after it. The purple door is asked while only the red key is held, and the purple key is
    // handed over afterwards.
    Character* player = MakePlayer();
    Door* staff = MakeDoor("Door_Staff", "Red");
    Door* outer = MakeDoor("Door_Outer", "Purple", {2.0f, 0.0f});
    // Midday keeps the night rules out, so only the keys can decide.
    WorldTime::hours = 12;
    EXPECT_FALSE(staff->ShouldDoorOpen(player)) << "locked without a key";
    ItemObject* plastic = Give(player, "RedKeyPlastic");
    // Gives the key a wear of its own to lose, so that the drop in health can be seen after a
    // single use.
    plastic->iUsageDecay = 10;
    const int health = plastic->GetItemHealth();
    EXPECT_TRUE(staff->ShouldDoorOpen(player));
    EXPECT_LT(plastic->GetItemHealth(), health) << "the plastic key does not wear";
    EXPECT_FALSE(outer->ShouldDoorOpen(player)) << "a red key opens a purple door";
    Give(player, "PurpleKey");
    EXPECT_TRUE(outer->ShouldDoorOpen(player));
}

// One job object plays all the parts. It starts as the kitchen job, then only its jobId changes to
// Laundry, so the door's change of mind can come from nothing but the job matching the door's
// owner.
TEST_F(DoorLevel, AJobDoorAdmitsTheHolderOfItsJobOnly) {
    Character* player = MakePlayer();
    Door* laundry = MakeDoor("Door_Work", "Laundry");
    WorldTime::hours = 12;
    EXPECT_FALSE(laundry->ShouldDoorOpen(player)) << "no job";
    auto* kitchen = test::MakeJob("KitchenJob");
    kitchen->jobId = eJobEnum::Kitchen;
    kitchen->m_employee = player;
    EXPECT_FALSE(laundry->ShouldDoorOpen(player)) << "another job";
    kitchen->jobId = eJobEnum::Laundry;
    EXPECT_TRUE(laundry->ShouldDoorOpen(player));
    // A job he has left: outside its area the door is shut again.
    kitchen->m_employee = nullptr;
    player->lastJob = kitchen;
    EXPECT_FALSE(laundry->ShouldDoorOpen(player));
    EXPECT_FALSE(player->checkForLeftJobArea);
}

// Both doors register locked and with no valid key, so the outfit is the only thing here that can
// let him through. The guard door shows that an outfit opens its own kind of door and no other.
TEST_F(DoorLevel, OutfitDoorsAdmitTheirOutfit) {
    Character* player = MakePlayer();
    Door* medic = MakeDoor("Door_Medic", "Medic");
    Door* guard = MakeDoor("Door_Guard", "Guard", {2.0f, 0.0f});
    engine::GameObject* outfit = engine::GameObject::Create("MedicOutfit");
    outfit->AddComponent<ItemObject>()->eOutfitType = OutfitEnum::Medic;
    player->GetComponent<CharacterAccessories>()->SetOutfit(outfit);
    EXPECT_TRUE(medic->ShouldDoorOpen(player));
    EXPECT_FALSE(guard->ShouldDoorOpen(player));
}

// The night rule needs three things at once: the hour, the player outside his cell, and the door
// being his own. The test starts with all three met and then breaks them one at a time.
TEST_F(DoorLevel, AtNightOnlyHisOwnCellDoorLetsAPlayerOutsideHisCellIn) {
    Character* player = MakePlayer();
    auto* cell = engine::GameObject::Create("PlayerCellTrigger")->AddComponent<PlayerCellTrigger>();
    Door* own = MakeDoor("Door_Cell", "Prisoner04");
    Door* other = MakeDoor("Door_Cell", "Prisoner05", {2.0f, 0.0f});
    // The door has its link to the cell area after this frame. Without that link it could not tell
    // whether the player is inside.
    m_App->Frames(1);
    cell->bPlayerInCell = false;
    WorldTime::hours = 23;
    EXPECT_TRUE(own->ShouldDoorOpen(player));
    EXPECT_FALSE(other->ShouldDoorOpen(player));
    cell->bPlayerInCell = true;
    EXPECT_FALSE(own->ShouldDoorOpen(player)) << "inside, his door keeps him in";
    cell->bPlayerInCell = false;
    // He is outside again, exactly as in the first check, so the refusal can only come from the
    // hour.
    WorldTime::hours = 14;
    EXPECT_FALSE(own->ShouldDoorOpen(player)) << "by day the night rule does not apply";
}

// The player holds no key. At 23:00 the same purple door refuses him indoors and admits him
// outdoors, while the red staff door stays shut even then, so the exception belongs to the outer
// doors alone.
TEST_F(DoorLevel, APlayerShutOutsideGetsInThroughTheOuterDoors) {
    Character* player = MakePlayer();
    auto* locations = engine::GameObject::Create("Locations")->AddComponent<LocationManager>();
    Door* outer = MakeDoor("Door_Outer", "Purple");
    Door* staff = MakeDoor("Door_Staff", "Red", {2.0f, 0.0f});
    WorldTime::hours = 23;
    locations->m_eCurrent = LocationTypeEnum::Indoors;
    EXPECT_FALSE(outer->ShouldDoorOpen(player));
    locations->m_eCurrent = LocationTypeEnum::Outdoors;
    EXPECT_TRUE(outer->ShouldDoorOpen(player));
    EXPECT_FALSE(staff->ShouldDoorOpen(player));
}

// The door is plain and unlocked, so only the carried object can stop him. The desk and the inmate
// differ in their components: the inmate has CharacterStats and Character, the desk neither.
TEST_F(DoorLevel, ACarriedDeskStopsThePlayerButACarriedInmateDoesNot) {
    Character* player = MakePlayer();
    Door* door = MakeDoor("Door", "");
    engine::GameObject* desk = engine::GameObject::Create("Desk");
    player->isCarryingObject = true;
    player->carriedObject = desk;
    EXPECT_FALSE(door->ProcessPlayer(player));
    engine::GameObject* inmate = engine::GameObject::Create("Inmate");
    inmate->AddComponent<CharacterStats>();
    inmate->AddComponent<Character>();
    player->carriedObject = inmate;
    EXPECT_TRUE(door->ProcessPlayer(player));
}

// ---------------------------------------------------------------- the clock

TEST_F(DoorLevel, CellsOpenAtTheFirstRollCallFromEightAndLockOnceThePlayerIsIn) {
    Character* player = MakePlayer();
    auto* cell = engine::GameObject::Create("PlayerCellTrigger")->AddComponent<PlayerCellTrigger>();
    Door* door = MakeDoor("Door_Cell", "Prisoner04");
    m_Doors->StartManager();
    m_App->Frames(1);
    WorldTime::hours = 7;
    AIWorldEventMan::TriggerRollCall();
    EXPECT_TRUE(door->IsLocked()) << "a roll call at 07:00 opened the cells";
    WorldTime::hours = 8;
    AIWorldEventMan::TriggerRollCall();
    EXPECT_FALSE(door->IsLocked());
    EXPECT_FALSE(m_Doors->bPlayerLockedInCell);

    // UpdateManager is called by hand from here on and no frame runs, so each condition stays as
    // the test set it. Each of the first two updates fails one condition, and the third meets them
    // all.
    WorldTime::hours = 22;
    cell->bPlayerInCell = false;
    m_Doors->UpdateManager();
    EXPECT_FALSE(door->IsLocked()) << "locked before the player is in";
    cell->bPlayerInCell = true;
    player->SetIsUsingDoor(true);
    m_Doors->UpdateManager();
    EXPECT_FALSE(door->IsLocked()) << "locked while he passes the door";
    player->SetIsUsingDoor(false);
    m_Doors->UpdateManager();
    EXPECT_TRUE(door->IsLocked());
    EXPECT_TRUE(m_Doors->bPlayerLockedInCell);
}

// No roll call and no player take part here, so the state has to come from StartDayAtTheClock
// alone. The hours include both sides of the morning change, 7 locked and 8 open, as well as 22
// and the small hours, which lie beyond midnight but still belong to the night.
TEST_F(DoorLevel, ADayStartedAtATimeOfDayHasTheCellsAsThatTimeHasThem) {
    Door* door = MakeDoor("Door_Cell", "Prisoner04");
    m_Doors->StartManager();
    struct Step {
        int hours;
        bool locked;
    };
    for (const Step s : {Step{14, false}, Step{8, false}, Step{7, true}, Step{22, true}, Step{2, true}}) {
        // The other way round first, so that the start of the day has to change it.
        if (s.locked) {
            door->UnlockDoor();
        } else {
            door->LockDoor(0);
        }
        WorldTime::hours = s.hours;
        // Five minutes past the hour, so the answer has to come from the time of day and not from
        // catching the exact minute of a change.
        WorldTime::minutes = 5;
        m_Doors->StartDayAtTheClock();
        m_Doors->UpdateManager();
        EXPECT_EQ(door->IsLocked(), s.locked) << "a day started at " << s.hours << ":05";
    }
}

// The clock moves forward and the door's state carries over from step to step, so the order of the
// steps matters. The locked state at 9:59 comes from registration, 10:00 opens the door, and 22:10
// is still in time to lock it.
TEST_F(DoorLevel, OuterDoorsOpenAtTenAndLockAtTwentyTwo) {
    Door* door = MakeDoor("Door_Outer", "Purple");
    struct Step {
        int hours, minutes;
        bool locked;
    };
    for (const Step s : {Step{9, 59, true}, Step{10, 0, false}, Step{21, 59, false}, Step{22, 10, true},
                         Step{23, 0, true}}) {
        WorldTime::hours = s.hours;
        WorldTime::minutes = s.minutes;
        m_Doors->UpdateManager();
        EXPECT_EQ(door->IsLocked(), s.locked) << s.hours << ":" << s.minutes;
        EXPECT_EQ(m_Doors->m_bOuterDoorsLocked, s.locked);
    }
}

// A clock set to any time of day (a late start, a loaded game) gives the outer doors the state
// of that time, whichever state they had.
TEST_F(DoorLevel, OuterDoorsTakeTheStateOfTheTimeTheClockIsSetTo) {
    Door* door = MakeDoor("Door_Outer", "Purple");
    struct Step {
        int hours, minutes;
        bool locked;
    };
    // Each time is tried from both states. For every time one of the two is already right, and
    // only the other shows that FollowTheClock made a change.
    for (const bool lockedBefore : {true, false}) {
        for (const Step s : {Step{7, 50, true}, Step{9, 59, true}, Step{10, 11, false}, Step{14, 0, false},
                             Step{21, 59, false}, Step{22, 11, true}, Step{3, 0, true}}) {
            // An update at noon, away from both changing times, settles the manager before the
            // state is forced by hand.
            WorldTime::hours = 12;
            WorldTime::minutes = 0;
            m_Doors->UpdateManager();
            lockedBefore ? m_Doors->LockOuterDoors() : m_Doors->UnlockOuterDoors();
            WorldTime::hours = s.hours;
            WorldTime::minutes = s.minutes;
            // An ordinary update only switches the doors close to ten and twenty-two, and none of
            // these times is close enough. At 22:11 an unlocked door stays unlocked, although
            // 22:10 locks it in the test above; at 10:11 a locked one stays locked.
            m_Doors->UpdateManager();
            EXPECT_EQ(door->IsLocked(), lockedBefore) << "only when the clock is set: " << s.hours;
            // The doors follow the clock with the update after this call, whatever state they had.
            // At 14:00 a locked door opens, at 3:00 an open one locks.
            m_Doors->FollowTheClock();
            m_Doors->UpdateManager();
            EXPECT_EQ(door->IsLocked(), s.locked) << s.hours << ":" << s.minutes << " from " << lockedBefore;
            EXPECT_EQ(m_Doors->m_bOuterDoorsLocked, s.locked);
        }
    }
}

// The save is written at 14:00 with the door open and loaded with the clock at 7:00. The first
// check sees the open door from the record, and the next UpdateManager locks it by the hour.
// Loading therefore has to ask for the same catching up that FollowTheClock does, since a plain
// update at 7:00 would leave the door as it is.
TEST_F(DoorLevel, ALoadedGameOpensTheOuterDoorsByItsClockNotBySavedState) {
    m_Doors->Register();
    Door* door = MakeDoor("Door_Outer", "Purple");
    for (const Type format : {Type::Original, Type::BasicJSon}) {
        WorldTime::hours = 14;
        // Needed on the second pass, which begins with the door left locked by the first one. A
        // plain update at 14:00 would not open it.
        m_Doors->FollowTheClock();
        m_Doors->UpdateManager();
        ASSERT_FALSE(door->IsLocked());
        std::string text, error;
        ASSERT_TRUE(m_Save->WriteSaveText(format, text, error)) << error;
        // An XML save keeps no time of day: the game goes on from the morning.
        WorldTime::hours = 7;
        const bool read = format == Type::Original ? m_Save->LoadXmlText(text, "doors.xml", error)
                                                   : m_Save->LoadBasicJSonText(text, error);
        ASSERT_TRUE(read) << error;
        EXPECT_FALSE(door->IsLocked()) << "the record comes back first";
        m_Doors->UpdateManager();
        EXPECT_TRUE(door->IsLocked()) << "locked before ten";
        EXPECT_TRUE(m_Doors->m_bOuterDoorsLocked);
    }
}

// The door registers unlocked, so the lock can only come from this call. Its 30 are game minutes,
// and fAutoUnlock holds the same span in seconds.
TEST_F(DoorLevel, ATimedLockEndsByItself) {
    Door* door = MakeDoor("Door_Solitary", "Solitary");
    m_Doors->LockSolitaryDoors(30);
    ASSERT_TRUE(door->IsLocked());
    EXPECT_TRUE(door->bTimeLocked);
    EXPECT_FLOAT_EQ(door->fAutoUnlock, WorldTime::ConvertGameTimeToSeconds(0, 30, 0));
    // Cuts the remaining time short so that two frames are enough to run it out.
    door->fAutoUnlock = 0.01f;
    m_App->Frames(2);
    EXPECT_FALSE(door->IsLocked());
    EXPECT_FALSE(door->bTimeLocked);
}

// ---------------------------------------------------------------- opening and closing

TEST_F(DoorLevel, ThePlayerOpensAnUnlockedDoorWhichClosesAfterHeLeaves) {
    Character* player = MakePlayer();
    Door* door = MakeDoor("Door", "");
    m_App->Frames(1);
    auto* box = door->GetGameObject()->GetComponent<engine::BoxCollider2D>();
    // Read before the door opens, because opening widens the box by a tenth. The last check needs
    // the original: if closing did not restore it, a box of width 1 would grow to 1.1, then 1.21,
    // with each passage.
    const engine::Vector2 size = box->GetSize();
    engine::Collision2D touch;
    touch.gameObject = player->GetGameObject();
    door->OnCollisionStay2D(touch);
    door->UpdateUsers();
    EXPECT_TRUE(door->IsOpen());
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FLOAT_EQ(box->GetSize().x, size.x * 1.1f);
    EXPECT_TRUE(player->GetIsUsingDoor());
    // The step after the collider changed keeps him; the next without contact lets go.
    door->UpdateUsers();
    EXPECT_TRUE(door->IsOpen());
    door->UpdateUsers();
    EXPECT_FALSE(door->IsOpen());
    EXPECT_FALSE(box->IsTrigger());
    EXPECT_FLOAT_EQ(box->GetSize().x, size.x);
    EXPECT_FALSE(player->GetIsUsingDoor());
}

// Being noted as a user and being let through are separate: the player is on the list although the
// door stays shut. For the inmate the door opens, but its box does not become a trigger, so an
// open door can still be solid for the player.
TEST_F(DoorLevel, ALockedDoorStaysShutForThePlayerButNotForAnInmate) {
    Character* player = MakePlayer();
    Door* door = MakeDoor("Door_Staff", "Red");
    m_App->Frames(1);
    engine::Collision2D touch;
    touch.gameObject = player->GetGameObject();
    door->OnCollisionStay2D(touch);
    door->UpdateUsers();
    EXPECT_FALSE(door->IsOpen());
    EXPECT_FALSE(door->m_DoorUsingCharacters.empty());

    engine::GameObject* inmate = engine::GameObject::Create("Inmate");
    inmate->SetTag("Inmate");
    inmate->AddComponent<CharacterStats>();
    inmate->AddComponent<Character>();
    touch.gameObject = inmate;
    door->OnCollisionStay2D(touch);
    door->UpdateUsers();
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FALSE(door->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsTrigger())
        << "opened for an inmate, the door must still block the player";
}

// ---------------------------------------------------------------- the walkers' sweep

// A door on a floor's NPC-walkable layer takes the floor's characters standing in it as users
// without a contact, step by step as they come and go; the player, triggers, other floors,
// characters further off and a door on a plain layer are left out.
TEST_F(DoorLevel, AWalkableDoorSweepsTheFloorsCharactersStandingInIt) {
    PhysicsLayerTable::Load();
    const int floor = engine::LayerMask::NameToLayer("Prison");
    const int walkable = engine::LayerMask::NameToLayer("PrisonNPCWalkable");
    const int below = engine::LayerMask::NameToLayer("Underground");
    // A name missing from the layer table would show up as a negative number, and every walker and
    // door below would then stand on a meaningless layer.
    ASSERT_GE(std::min({floor, walkable, below}), 0);
    // The three doors stand ten units apart, so no character can count for two of them.
    Door* door = MakeDoor("Door", "", {10.0f, 10.0f});
    door->GetGameObject()->SetLayer(walkable);
    Door* beside = MakeDoor("Door_Beside", "", {30.0f, 10.0f});
    beside->GetGameObject()->SetLayer(walkable);
    Door* plain = MakeDoor("Door_Plain", "", {20.0f, 10.0f});
    plain->GetGameObject()->SetLayer(floor);
    // The bodies are kinematic, so a walker stays exactly where the test puts it and distances can
    // be worked out by hand.
    auto walker = [](const char* name, const char* tag, int layer, engine::Vector2 at, bool trigger) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->SetLayer(layer);
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<CharacterStats>();
        go->AddComponent<Character>();
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* circle = go->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(0.3f);
        circle->SetIsTrigger(trigger);
        return go;
    };
    // A door's box reaches 0.55 from its centre: 0.8 off touches it, 0.9 off stays clear.
    engine::GameObject* edge = walker("Edge", "Inmate", floor, {14.0f, 10.0f}, false);
    // With a radius of 0.3 the circle reaches the box up to 0.55 + 0.3 = 0.85 from the door's
    // centre. This one is 0.9 away and misses it by 0.05.
    walker("Clear", "Inmate", floor, {30.0f, 10.9f}, false);
    // This walker and the next three stand right at a door's centre, so distance cannot be what
    // keeps them out. Each fails one condition: the player's tag, a trigger collider, another
    // floor's layer, and a door that is not on the walkable layer.
    walker("Player", "Player", floor, {30.0f, 10.0f}, false);
    walker("Ghost", "Guard", floor, {30.0f, 10.0f}, true);
    walker("Below", "Guard", below, {30.0f, 10.0f}, false);
    walker("AtThePlainDoor", "Inmate", floor, {20.0f, 10.0f}, false);
    auto users = [](const Door* d) {
        std::vector<std::string> names;
        for (const Door::DoorUsingCharacter& u : d->m_DoorUsingCharacters)
            names.push_back(u.m_User ? u.m_User->GetName() : "?");
        return names;
    };
    m_App->Frames(2);
    EXPECT_TRUE(users(door).empty());
    EXPECT_FALSE(door->IsOpen());
    EXPECT_TRUE(users(beside).empty());
    EXPECT_TRUE(users(plain).empty());

    // Between steps one walks in from afar, then off again.
    edge->GetTransform()->SetPosition({10.8f, 10.0f, 0.0f});
    m_App->Frames(2);
    // Comparing the whole list also proves that the walker is entered once and not again with each
    // step.
    EXPECT_EQ(users(door), std::vector<std::string>{"Edge"});
    EXPECT_TRUE(door->IsOpen());
    EXPECT_FALSE(door->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsTrigger());
    edge->GetTransform()->SetPosition({14.0f, 10.0f, 0.0f});
    m_App->Frames(2);
    EXPECT_TRUE(users(door).empty());
    EXPECT_FALSE(door->IsOpen());
}

// ---------------------------------------------------------------- the record

class DoorRecord : public DoorLevel, public testing::WithParamInterface<Type> {};

// Each door is saved in a state it does not have after registration, then everything is turned
// round before loading. A load that skipped a value would leave the wrong one standing.
TEST_P(DoorRecord, DoorStatesComeBack) {
    m_Doors->Register();
    Door* cell = MakeDoor("Door_Cell", "Prisoner02", {4.0f, -3.0f});
    Door* outer = MakeDoor("Door_Outer", "Purple", {-6.5f, 2.0f});
    Door* misc = MakeDoor("Door", "", {1.0f, 1.0f});
    m_App->Frames(1);
    cell->UnlockDoor();
    outer->LockDoor(45);
    misc->SetDoorCollider(false);
    misc->SetDoorDrawn(false);
    m_Doors->m_bOuterDoorsLocked = false;
    // Taken right after locking. No frame runs between here and the last check, so the countdown
    // cannot move and the loaded value must match.
    const float autoUnlock = outer->fAutoUnlock;
    std::string text, error;
    ASSERT_TRUE(m_Save->WriteSaveText(GetParam(), text, error)) << error;

    cell->LockDoor(0);
    outer->UnlockDoor();
    outer->bTimeLocked = false;
    outer->fAutoUnlock = 0.0f;
    misc->SetDoorCollider(true);
    misc->SetDoorDrawn(true);
    m_Doors->m_bOuterDoorsLocked = true;
    const bool read = GetParam() == Type::Original ? m_Save->LoadXmlText(text, "doors.xml", error)
                                                   : m_Save->LoadBasicJSonText(text, error);
    ASSERT_TRUE(read) << error;
    EXPECT_FALSE(cell->IsLocked());
    EXPECT_TRUE(outer->IsLocked());
    EXPECT_TRUE(outer->bTimeLocked);
    EXPECT_FLOAT_EQ(outer->fAutoUnlock, autoUnlock);
    EXPECT_FALSE(misc->m_DoorColliderOn);
    EXPECT_TRUE(misc->IsOpen());
    EXPECT_TRUE(misc->GetGameObject()->GetComponent<engine::BoxCollider2D>()->IsTrigger());
    // Checked without an update in between, because the first update after a load sets the outer
    // doors by the clock.
    EXPECT_FALSE(m_Doors->m_bOuterDoorsLocked);
}

INSTANTIATE_TEST_SUITE_P(Formats, DoorRecord, testing::Values(Type::Original, Type::BasicJSon),
                         [](const testing::TestParamInfo<Type>& i) {
                             return i.param == Type::Original ? "Xml" : "TypedText";
                         });

// Puts an element without any door data in place of the manager's record. Loading must succeed and
// change nothing: the cell keeps the lock it got at registration and the flag stays false, the
// value set by hand.
TEST_F(DoorLevel, TheOldXmlPlaceholderReadsAsNothing) {
    m_Doors->Register();
    Door* cell = MakeDoor("Door_Cell", "Prisoner02");
    m_Doors->m_bOuterDoorsLocked = false;
    std::string text, error;
    ASSERT_TRUE(m_Save->WriteSaveText(Type::Original, text, error)) << error;
    const size_t at = text.find("<Door_Manager");
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find("</Door_Manager>", at);
    ASSERT_NE(end, std::string::npos);
    // The 15 is the length of the closing tag, so the cut covers the whole element from its
    // opening bracket to the end of </Door_Manager>.
    text.replace(at, end + 15 - at, "<Door_Manager Marker=\"unused\" />");
    ASSERT_TRUE(m_Save->LoadXmlText(text, "old.xml", error)) << error;
    EXPECT_TRUE(cell->IsLocked());
    EXPECT_FALSE(m_Doors->m_bOuterDoorsLocked);
}

}  // namespace
