// On the first prison: the zip wire across the yard (its two ends linked, the rope needed, ten units
// a second, walking swallowed, the far end's floor, a knock-out ending the ride), the mess at its
// limits with a mop cleaning a spot that comes back, and a crate broken by the prybar that stays
// broken through a save.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/GenericDamageableObject.h"
#include "characters/OnZipWireState.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "framework/BasicJSon.h"
#include "framework/SaveArchive.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "regime/CleanableItem.h"
#include "regime/CleanablesManager.h"
#include "regime/DamageableItem.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "regime/ZipWire.h"
#include "world/GameWorldManager.h"

namespace {

// Plays through three kinds of prison props on the loaded first prison: the zip wire, the dirty
// floor spots and the breakable crates. For the wire and the mop, the player is stood one unit
// beside the object, given an item in slot 2, offered the object with a state name and made to
// interact; frames then run until the state or the prop has changed. The crates are struck
// directly through their damage component, without the player. Their broken state then has to
// survive a record being read back in two save formats.
constexpr int kSecond = 50;

class VulmoRegimeProps : public testing::Test {
public:
    // Picks the two wire ends by their ids, since the tests ride from the one on the cell block
    // roof to the one on the staff roof. The test body doesn't run if either is missing.
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "loading never finished";
        player = Player::GetInstance();
        me = player->character.Get();
        world = GameWorldManager::GetInstance();
        ASSERT_TRUE(me && world);
        for (ZipWire* wire : engine::FindObjectsOfType<ZipWire>(true)) {
            if (wire->id == "CellBlockRoof") start = wire;
            if (wire->id == "StaffRoof") far = wire;
        }
        ASSERT_TRUE(start && far) << "both ends are on the map";
    }
    engine::Vector3 At(const engine::GameObject* go) const { return go->GetTransform()->GetPosition(); }
    engine::Vector3 Me() const { return me->GetTransform()->GetPosition(); }
    // On the roof beside the start end, with the item (none: the fist) in his hand.
    void ReadyOnTheRoof(const char* item) {
        // The floor is changed before his depth is read below, so he keeps the depth he has on
        // floor 3 instead of taking the wire's.
        world->SetPlayersFloor(3, true);
        engine::Vector3 beside = At(start->GetGameObject());
        beside.x -= 1.0f;
        beside.z = Me().z;
        me->GetTransform()->SetPosition(beside);
        // Null leaves the inventory and the selected slot as they are; it doesn't empty his hand.
        if (item) {
            engine::GameObject* held = ItemManager::GetInstance()->InstantiateItemByName(item, false);
            // A failed ASSERT returns from this helper only, and the calling test goes on.
            ASSERT_TRUE(player->playersInventory->AddItemToSlot(held, 2));
            player->playersInventory->SetCurrentIndex(2);
        }
        // Lets offers that come from standing here appear, so that the next line can clear them.
        level.Frames(2);
        me->ClearObjectInteractionHandler(nullptr);
        ASSERT_TRUE(
            me->SetObjectInteractionHandler(start->GetGameObject(), "OnZipWireState", nullptr, nullptr));
        // Succeeds without the rope too: the state is entered but stays at step None. Callers
        // therefore wait for Zipping to know that the ride has begun.
        ASSERT_TRUE(me->Interact(false));
    }
    // Null when he has no state or a different one. Ask again after each wait instead of keeping
    // the pointer, because the state can end in between.
    OnZipWireState* Ride() const { return dynamic_cast<OnZipWireState*>(me->state.Get()); }
    template <typename F>
    bool Until(F condition, double seconds = 5) {
        for (int i = 0; i < seconds * kSecond && !condition(); ++i) level.Frames(1);
        return condition();
    }

    test::FirstPrisonLevel level{1.0 / kSecond};
    Player* player = nullptr;
    Character* me = nullptr;
    GameWorldManager* world = nullptr;
    ZipWire* start = nullptr;
    ZipWire* far = nullptr;
};

TEST_F(VulmoRegimeProps, TheRopeRidesTheWireAtTenUnitsASecondToTheFarEnd) {
    EXPECT_EQ(start->endPoint.Get(), far->GetGameObject()) << "linked both ways";
    EXPECT_EQ(far->endPoint.Get(), start->GetGameObject());
    EXPECT_EQ(far->floorIndex, 3);

    // Without the rope in hand nothing happens.
    ReadyOnTheRoof(nullptr);
    level.Frames(kSecond);
    ASSERT_NE(Ride(), nullptr);
    EXPECT_EQ(Ride()->CurrentStep(), OnZipWireState::Step::None);
    EXPECT_LT(std::fabs(Me().x - (At(start->GetGameObject()).x - 1.0f)), 0.01f) << "he stays";
    // Without the rope the state was still there after a second, so it is finished by hand before
    // the next try.
    me->StateHandlerFinished();
    level.Frames(2);

    ReadyOnTheRoof("Rope");
    ASSERT_TRUE(Until([&] { return Ride() && Ride()->CurrentStep() == OnZipWireState::Step::Zipping; }));
    level.Frames(2);
    const engine::Vector3 before = Me();
    // A strong push straight up; if it counted, the distance covered below would be off.
    me->Walk({0.0f, 50.0f}, false);
    // 25 frames of 0.02 s at 10 units a second make 5 units. The tolerance of 0.25 is a little
    // more than one frame's travel of 0.2.
    level.Frames(kSecond / 2);
    const engine::Vector3 after = Me();
    const float covered = std::hypot(after.x - before.x, after.y - before.y);
    EXPECT_NEAR(covered, 5.0f, 0.25f) << "half a second at 10 units a second, the walk swallowed";
    ASSERT_TRUE(Until([&] { return me->state.Get() == nullptr || !me->isInteracting(); }));
    // Measured in x and y only, as depth differs. Being one unit off on both axes gives 1.41,
    // still within 1.6.
    EXPECT_LT(std::hypot(Me().x - At(far->GetGameObject()).x, Me().y - At(far->GetGameObject()).y), 1.6f)
        << "beside the far end";
    EXPECT_EQ(world->uCurrentFloorIndex, 3);
}

TEST_F(VulmoRegimeProps, TheFarEndsFloorIsShownUnlessBelowZeroAndAKnockOutEndsTheRide) {
    for (const int floor : {-1, 1}) {
        SCOPED_TRACE(floor);
        far->floorIndex = floor;
        ReadyOnTheRoof("Rope");
        ASSERT_TRUE(Until([&] { return !me->isInteracting(); }, 5));
        // ReadyOnTheRoof puts him on floor 3 each time, so -1 leaves 3 showing, while 1 switches
        // to floor 1.
        EXPECT_EQ(world->uCurrentFloorIndex, floor < 0 ? 3 : floor);
        // Takes the rope away again, as the next call puts a new one into slot 2.
        player->playersInventory->RemoveAllItems(true);
    }
    // The loop left 1 here; the ride below starts from the map's own value.
    far->floorIndex = 3;
    ReadyOnTheRoof("Rope");
    ASSERT_TRUE(Until([&] { return Ride() && Ride()->CurrentStep() == OnZipWireState::Step::Zipping; }));
    // 0.2 s, or about 2 units of travel: under way but well short of the far end.
    level.Frames(10);
    me->RequestEndInteraction(false, false);
    level.Frames(1);
    EXPECT_NE(Ride(), nullptr) << "only a knock-out or solitary ends the ride";
    me->isKnockedOut = true;
    // The same request that was ignored a moment ago; the knocked-out flag is the one thing that
    // changed.
    me->RequestEndInteraction(false, false);
    level.Frames(10);
    EXPECT_FALSE(me->isInteracting());
    EXPECT_GT(std::hypot(Me().x - At(far->GetGameObject()).x, Me().y - At(far->GetGameObject()).y), 2.0f)
        << "down where he was, short of the far end";
    me->isKnockedOut = false;
}

TEST_F(VulmoRegimeProps, AMopCleansASpotThatComesBackWithinHalfAMinute) {
    CleanablesManager* mess = CleanablesManager::GetInstance();
    ASSERT_NE(mess, nullptr);
    EXPECT_EQ(mess->CountActiveCleanablesOfType(eCleanable::DirtyFloor), 10);
    EXPECT_EQ(mess->CountActiveCleanablesOfType(eCleanable::Weeds), 10);
    // The corridor's west end: the hidden spots (canteen, showers) are out of the camera's reach.
    CleanableItem* spot = nullptr;
    // Looks for the enabled dirty floor spot with the smallest x, skipping entries whose object is
    // gone and the weeds kept in the same list.
    for (const auto& ref : mess->cleanablesList) {
        if (!ref.Get() || !ref->isType(eCleanable::DirtyFloor) || !ref->isEnabled()) continue;
        if (!spot || At(ref->GetGameObject()).x < At(spot->GetGameObject()).x) spot = ref.Get();
    }
    ASSERT_NE(spot, nullptr);
    // The level starts before 08:00 in the night's lights-out, when a guard who sees him out of his
    // cell sends him to solitary (one may stand a few tiles from the spot): mop once the day begins.
    ASSERT_TRUE(Until([] { return !RoutineManager::IsSuperLightsOut(); }, 20))
        << "morning " << WorldTime::hours << ":" << WorldTime::minutes;
    engine::GameObject* mop = ItemManager::GetInstance()->InstantiateItemByName("Floor Mop", false);
    ASSERT_TRUE(player->playersInventory->AddItemToSlot(mop, 2));
    player->playersInventory->SetCurrentIndex(2);
    engine::Vector3 beside = At(spot->GetGameObject());
    beside.x -= 1.0f;
    beside.z = Me().z;
    me->GetTransform()->SetPosition(beside);
    level.Frames(2);
    me->ClearObjectInteractionHandler(nullptr);
    ASSERT_TRUE(me->SetObjectInteractionHandler(spot->GetGameObject(), "CleaningUpState", nullptr, nullptr));
    ASSERT_TRUE(me->Interact(false));
    level.Frames(kSecond / 2);
    ASSERT_NE(me->characterAnimator.Get(), nullptr);
    // Searching backwards from position 0 can match only at the start, so 0 means the animation's
    // name begins with "Mop" and npos, used further down, means it doesn't.
    EXPECT_EQ(me->characterAnimator->GetCurrentStateName().rfind("Mop", 0), 0u) << "mopping";
    ASSERT_TRUE(Until([&] { return !spot->isEnabled(); }, 3)) << "two seconds of mopping";
    level.Frames(5);
    EXPECT_EQ(me->characterAnimator->GetCurrentStateName().rfind("Mop", 0), std::string::npos) << "done";
    EXPECT_EQ(mess->CountActiveCleanablesOfType(eCleanable::DirtyFloor), 9);
    // Counts spots instead of watching this one, so a spot elsewhere coming back would do as well.
    // The limit is half a minute and one second to spare.
    ASSERT_TRUE(Until([&] { return mess->CountActiveCleanablesOfType(eCleanable::DirtyFloor) == 10; }, 31));
}

TEST_F(VulmoRegimeProps, ThePrybarBreaksACrateAndABrokenCrateStaysBroken) {
    std::vector<GenericDamageableObject*> crates = engine::FindObjectsOfType<GenericDamageableObject>(true);
    ASSERT_EQ(crates.size(), 2u);
    std::vector<std::string> ids;
    for (GenericDamageableObject* c : crates) ids.push_back(c->GetSID());
    // The id names a crate's record in the save, so two alike would share one state.
    EXPECT_NE(ids[0], ids[1]) << "each its own record";
    GenericDamageableObject* crate = crates.front();
    DamageableItem* health = crate->GetComponent<DamageableItem>();
    ASSERT_NE(health, nullptr);
    EXPECT_FALSE(health->DamageBeingDone(ItemFunctionEnum::Chip, 50, false)) << "only the prybar";
    // One blow of 60 leaves it healthy and a second, 120 in total, destroys it, so the crate's
    // limit lies above 60 and no higher than 120.
    EXPECT_TRUE(health->DamageBeingDone(ItemFunctionEnum::VentBreaking, 60, false));
    EXPECT_EQ(crate->m_State, GenericDamageableObject::GenericDamageableStateEnum::Healthy);
    EXPECT_TRUE(health->DamageBeingDone(ItemFunctionEnum::VentBreaking, 60, false));
    EXPECT_EQ(crate->m_State, GenericDamageableObject::GenericDamageableStateEnum::Destroyed);
    EXPECT_FALSE(crate->GetComponent<engine::Collider2D>()->IsEnabled());

    for (const SaveFormat format : {SaveFormat::TypedText, SaveFormat::Xml}) {
        SCOPED_TRACE(static_cast<int>(format));
        crate->SetState(GenericDamageableObject::GenericDamageableStateEnum::Destroyed, true);
        BasicJSon node("Save");
        SaveXmlElement element;
        if (format == SaveFormat::TypedText) {
            SaveArchive written = SaveArchive::Writing(node);
            // DescribeRecord serves both directions: the archive it is given decides whether the
            // state is written or read.
            crate->DescribeRecord(written);
        } else {
            // The XML form is built by hand instead of written: an element named after the crate's
            // id, with a child whose State of "1" must be read as Destroyed.
            element.name = crate->GetSID();
            SaveXmlElement state;
            state.name = "TheState";
            state.attributes = {{"State", "1"}};
            element.children.push_back(state);
        }
        // Made whole again first, collider included, so that the broken state found afterwards can
        // come only from the record.
        crate->SetState(GenericDamageableObject::GenericDamageableStateEnum::Healthy, false);
        ASSERT_TRUE(crate->GetComponent<engine::Collider2D>()->IsEnabled());
        SaveArchive read =
            format == SaveFormat::TypedText ? SaveArchive::Reading(node) : SaveArchive::Reading(element);
        crate->DescribeRecord(read);
        EXPECT_EQ(crate->m_State, GenericDamageableObject::GenericDamageableStateEnum::Destroyed);
        // Reading has to switch the collider off as well; restoring the state alone would leave a
        // broken crate in the way.
        EXPECT_FALSE(crate->GetComponent<engine::Collider2D>()->IsEnabled());
    }
}

}  // namespace
