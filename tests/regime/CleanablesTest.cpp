// The mess: limits, cleaning, the periodic return out of the camera's sight, queries, the record
// and the cleaning state's timing.
#include <gtest/gtest.h>

#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CleaningUpState.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/BasicJSon.h"
#include "framework/LoadingManager.h"
#include "framework/SaveArchive.h"
#include "items/ItemObject.h"
#include "regime/CleanableItem.h"
#include "regime/CleanablesManager.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace {

// The constructor's body runs after all members are initialised, so the app declared further down
// is ready when the first object is created. The camera stays at the origin unless a test moves
// it, which decides which hidden spots may return.
class CleanablesTest : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    CleanablesTest() {
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
        manager = engine::GameObject::Create("Managers")->AddComponent<CleanablesManager>();
        app.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
    }
    // Sprite, collider, kind and tool are all set before registering, because registering counts
    // the spot against its kind's limit and may hide it at once, switching its collider off too.
    CleanableItem* Spot(eCleanable kind, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Spot");
        go->GetTransform()->SetPosition(at);
        go->AddComponent<engine::SpriteRenderer>();
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* spot = go->AddComponent<CleanableItem>();
        spot->type = kind;
        spot->cleanedWithItem =
            kind == eCleanable::DirtyFloor ? ItemFunctionEnum::Mop : ItemFunctionEnum::Rake;
        manager->RegisterCleanable(spot);
        return spot;
    }
    ItemObject* Tool(ItemFunctionEnum function) {
        auto* item = engine::GameObject::Create("Tool")->AddComponent<ItemObject>();
        item->eItemFunction = {function};
        return item;
    }
    int Shown(eCleanable kind) const { return manager->CountActiveCleanablesOfType(kind); }

    test::TestApp app{0.02};
    engine::GameObject* cameraObject = nullptr;
    CleanablesManager* manager = nullptr;
};

TEST_F(CleanablesTest, TheLimitHoldsAndACleanedSpotReturnsOutOfSightWithinTheCheck) {
    // A map limit of 0 or below keeps the manager's own.
    MapData* map = MapsConfiguration::CurrentMapData();
    ASSERT_NE(map, nullptr);
    // The map data is shared, so it is copied here and put back as soon as Awake has read the
    // changed limits.
    const MapData was = *map;
    // Zero and a negative number are tried on different kinds, so both ways of leaving the limit
    // unset are covered by one Awake.
    map->m_iCleanables_MaxDirtyFloor = 0;
    map->m_iCleanables_MaxWeeds = -1;
    manager->m_iMaxDirtyFloors = 4;
    manager->m_iMaxWeeds = 8;
    // Awake is run again by hand because the limits are read there, and the values above were set
    // after the manager was created.
    manager->Awake();
    *map = was;
    ASSERT_EQ(manager->MaxActive(eCleanable::DirtyFloor), 4);
    ASSERT_EQ(manager->MaxActive(eCleanable::Weeds), 8);
    std::vector<CleanableItem*> spots;
    // The six spots stand at x 100 to 150, away from the camera at the origin. With a limit of 4,
    // spots 0 to 3 are shown and 4 and 5 are hidden.
    for (int i = 0; i < 6; ++i)
        spots.push_back(Spot(eCleanable::DirtyFloor, {100.0f + 10.0f * i, 0.0f, 0.0f}));
    EXPECT_EQ(Shown(eCleanable::DirtyFloor), 4);
    EXPECT_TRUE(spots[3]->isEnabled());
    EXPECT_FALSE(spots[4]->isEnabled()) << "the first to register fill the limit";
    EXPECT_FALSE(spots[4]->GetComponent<engine::BoxCollider2D>()->IsEnabled());

    // Hidden, or the wrong tool: nothing.
    ItemObject* mop = Tool(ItemFunctionEnum::Mop);
    // The tool is right and the spot hidden here. In the next line the spot is shown and the tool
    // wrong, so each refusal has a single cause.
    EXPECT_FALSE(spots[4]->CleanWith(mop, nullptr));
    EXPECT_FALSE(spots[0]->CleanWith(Tool(ItemFunctionEnum::Rake), nullptr));
    EXPECT_EQ(Shown(eCleanable::DirtyFloor), 4);

    int heard = 0;
    CleanablesManager::itemCleanedEvent.Add([&](CleanableItem*, Character*) { ++heard; });
    ASSERT_TRUE(spots[0]->CleanWith(mop, nullptr));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Shown(eCleanable::DirtyFloor), 3) << "at the limit: no replacement at once";
    // 30 s at 0.02 s a frame is 1500 frames, and two more keep the check from falling just after
    // the last frame.
    app.Frames(static_cast<int>(30.0f / 0.02f) + 2);
    EXPECT_EQ(Shown(eCleanable::DirtyFloor), 4) << "one back within 30 s";
    // Spots 0, 4 and 5 were hidden and one place was free, so at most one of them may be back.
    // Which one is left open.
    EXPECT_FALSE(spots[0]->isEnabled() && spots[4]->isEnabled() && spots[5]->isEnabled());

    // With every hidden spot near the camera none returns until it moves away.
    ASSERT_TRUE(spots[1]->CleanWith(mop, nullptr));
    // Three spots are hidden now. Moving all of them next to the camera leaves the manager no
    // candidate out of sight.
    for (CleanableItem* spot : spots) {
        if (!spot->isEnabled()) spot->GetTransform()->SetPosition({1.0f, 1.0f, 0.0f});
    }
    // Restock is called directly, so the result depends on the camera and not on the periodic
    // check's timer.
    manager->Restock();
    EXPECT_EQ(Shown(eCleanable::DirtyFloor), 3);
    cameraObject->GetTransform()->SetPosition({-500.0f, 0.0f, 0.0f});
    manager->Restock();
    EXPECT_EQ(Shown(eCleanable::DirtyFloor), 4);
}

// The distance must be below 200: a spot at exactly 200 is not found, while one at 199 is.
TEST_F(CleanablesTest, TheNearestShownSpotIsWithinTwoHundred) {
    CleanableItem* far = Spot(eCleanable::Weeds, {200.0f, 0.0f, 0.0f});
    EXPECT_EQ(manager->GetClosestCleanable({0.0f, 0.0f}, eCleanable::Weeds, nullptr, true), nullptr);
    CleanableItem* near = Spot(eCleanable::Weeds, {199.0f, 0.0f, 0.0f});
    // This spot is by far the nearest to the origin, but its kind is wrong, so it must not be
    // picked.
    Spot(eCleanable::DirtyFloor, {1.0f, 0.0f, 0.0f});
    EXPECT_EQ(manager->GetClosestCleanable({0.0f, 0.0f}, eCleanable::Weeds, nullptr, true), near);
    // The third argument is a spot to leave out. Without the one at 199 only the one at 200
    // remains, which is too far.
    EXPECT_EQ(manager->GetClosestCleanable({0.0f, 0.0f}, eCleanable::Weeds, near, true), nullptr);
    // Seen from x 300 the distances are 100 and 101, so the spot that was out of reach before is
    // now the nearer one.
    EXPECT_EQ(manager->GetClosestCleanable({300.0f, 0.0f}, eCleanable::Weeds, nullptr, true), far);
}

TEST_F(CleanablesTest, ThreeShownWeedsComeBackInEitherFormInTheOrderWritten) {
    std::vector<CleanableItem*> weeds;
    // Each weed's x equals its index, so after loading the position tells whose record a spot
    // received.
    for (int i = 0; i < 5; ++i) weeds.push_back(Spot(eCleanable::Weeds, {1.0f * i, 2.0f, 0.0f}));
    weeds[1]->SetIsEnabled(false);
    weeds[3]->SetIsEnabled(false);
    ASSERT_EQ(Shown(eCleanable::Weeds), 3);

    for (const SaveFormat format : {SaveFormat::TypedText, SaveFormat::Xml}) {
        SCOPED_TRACE(format == SaveFormat::Xml ? "XML" : "typed text");
        // Both holders live outside the branches because the reading archive further down takes
        // its data from whichever one was filled.
        BasicJSon node("Save");
        SaveXmlElement element;
        if (format == SaveFormat::TypedText) {
            SaveArchive written = SaveArchive::Writing(node);
            // The same function writes and reads, depending on the archive it gets, so the order
            // of the fields cannot differ between saving and loading.
            manager->DescribeRecord(written);
        } else {
            engine::XmlWriter writer(false);
            // The record is written inside an element named by the manager's SID, and the reader
            // is moved onto that element before it is read back.
            writer.WriteStartElement(manager->GetSID());
            SaveArchive written = SaveArchive::Writing(writer);
            manager->DescribeRecord(written);
            writer.WriteEndElement();
            std::string xml;
            ASSERT_TRUE(writer.ToString(xml));
            engine::XmlReader reader;
            ASSERT_TRUE(reader.OpenString(xml));
            ASSERT_TRUE(reader.Read());
            element = SaveXmlElement::Read(reader);
        }
        // Everything changed before loading.
        for (CleanableItem* w : weeds) {
            // All five are shown and moved to (50, 50), so a load that restored nothing, or only
            // some of the spots, would fail the checks below.
            w->SetIsEnabled(true);
            w->GetTransform()->SetPosition({50.0f, 50.0f, 0.0f});
        }
        SaveArchive read =
            format == SaveFormat::TypedText ? SaveArchive::Reading(node) : SaveArchive::Reading(element);
        manager->DescribeRecord(read);
        EXPECT_EQ(Shown(eCleanable::Weeds), 3);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(weeds[i]->isEnabled(), i != 1 && i != 3) << i;
            EXPECT_FLOAT_EQ(weeds[i]->GetTransform()->GetPosition().x, 1.0f * i)
                << "each spot its own record";
        }
    }
}

TEST_F(CleanablesTest, WalkingOffBeforeTwoSecondsLeavesTheMessAndTheTool) {
    CleanableItem* mess = Spot(eCleanable::DirtyFloor, {100.0f, 0.0f, 0.0f});
    ItemObject* mop = Tool(ItemFunctionEnum::Mop);
    mop->iUsageDecay = 5;
    // Taken once before both rounds: the first must leave the health untouched, so the second can
    // be measured from the same value.
    const int health = mop->iItemHealth;
    engine::GameObject* cleanerObject = engine::GameObject::Create("Cleaner");
    Character* cleaner = cleanerObject->AddComponent<Character>();
    // The walk-off round comes first because it leaves the mess shown and the tool unworn, just as
    // the full cleaning needs them.
    for (const bool walkOff : {true, false}) {
        SCOPED_TRACE(walkOff ? "walked off at 1.9 s" : "two seconds");
        auto* state = cleanerObject->AddComponent<CleaningUpState>();
        state->EnterMainState(cleaner);
        state->cleaningUtensil = mop;
        state->mess = mess;
        // 95 frames of 0.02 s are 1.9 s, just short of the two seconds. The 10 frames after the
        // walk bring it to 2.1 s, so a cleaning that went on after the walk would show.
        app.Frames(95);
        if (walkOff) state->Walk({1.0f, 0.0f});
        app.Frames(10);
        EXPECT_FALSE(state->isRunning());
        EXPECT_EQ(mess->isEnabled(), walkOff);
        EXPECT_EQ(mop->iItemHealth, walkOff ? health : health - 5);
        // The state is removed at once, so the next round starts with a new one and a fresh timer
        // on the same character.
        engine::DestroyImmediate(state);
    }
}

}  // namespace
