// The escape-damage register on the first prison: holes, fences and walls with their path changes,
// the evidence a guard finds, fillers put up and taken back, and the register's record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/AIWorldEventMan.h"
#include "framework/BasicJSon.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/DamageableItem.h"
#include "regime/SolitaryManager.h"
#include "regime/VentCover.h"
#include "world/DynamicMapObject.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Tile.h"

namespace {

using Cause = SolitaryManager::SolitaryCause;
using L = LocationTypeEnum;

// Opens the text and moves onto the register's element; false when there is none.
bool OpenRecord(engine::XmlReader& r, const std::string& text) {
    if (!r.OpenString(text)) return false;
    // The register's element may sit below a root, as in the older layout where Save encloses it,
    // so the reader walks on until the name matches. It stops on the element itself, before its
    // contents, which is where Load takes over.
    while (r.Read()) {
        if (r.NodeType() == engine::XmlNodeType::Element && r.Name() == SolitaryManager::kSaveID) return true;
    }
    return false;
}

// One loaded level serves the whole suite, while each test gets its own fixture object. Whatever a
// test leaves in the world therefore reaches the next one: TearDown empties the register, but
// loose items, inventory contents and the current floor are for the test itself to put back.
class EscapeRegister : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_Level = std::make_unique<test::FirstPrisonLevel>(0.02);
        // The outcome is kept and asserted in SetUp, so a level that failed to load fails each
        // test there instead of letting it run against a half-built world.
        s_Started = s_Level->Start(500);
    }
    static void TearDownTestSuite() { s_Level.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_Started) << "loading never finished";
        world = GameWorldManager::GetInstance();
        solitary = SolitaryManager::GetInstance();
        ASSERT_NE(world, nullptr);
        ASSERT_NE(solitary, nullptr) << "the level's managers have no solitary manager";
        AIWorldEventMan::RecalcPath.Subscribe(this, &EscapeRegister::Recalc);
    }
    void TearDown() override {
        // The subscription names this fixture object, which is destroyed after its test; left in
        // place, a later recalculation would call into it. GoogleTest also runs TearDown after a
        // fatal failure in SetUp, so the solitary manager may be missing below.
        AIWorldEventMan::RecalcPath.Unsubscribe(this, &EscapeRegister::Recalc);
        // The next test finds an empty register.
        if (!solitary) return;
        engine::XmlReader r;
        if (OpenRecord(r, "<SolitaryManager />")) solitary->Load(SolitaryManager::kSaveID, r);
        s_Level->Frames(1);
    }
    void Recalc() { ++recalcs; }

    // The centre of the first tile of the main floor that answers the test, scanning rows top down.
    template <class Pred>
    engine::Vector2 FirstTile(Pred pred) {
        GameFloor* floor = world->GetFloor(1);
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 60; ++x) {
                const Pellan::Tile* t = floor->GetTile({x, y});
                engine::Vector3 c;
                if (t && pred(*t) && world->GetTileCentreAtWorldPosOnFloorIndex(x, y, 1, c))
                    return {c.x, c.y};
            }
        }
        // ADD_FAILURE marks the test failed but does not stop it, and an ASSERT cannot be used in
        // a function that returns a value, so the caller goes on with a default vector.
        ADD_FAILURE() << "the first prison has no such tile";
        return {};
    }
    // Reads the path node nearest the point on the main floor's graph alone, so pass a tile's
    // centre to be sure of which tile answers.
    static bool Walkable(engine::Vector2 p) {
        return engine::Pathfinder::Get()
            ->GetNearest({p.x, p.y, 0.0f}, false, engine::GridGraph::kAllTags, engine::Pathfinder::kMainFloor)
            .walkable;
    }
    engine::GameObject* LooseItem(const std::string& name, engine::Vector2 at) {
        engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName(name, true);
        EXPECT_NE(go, nullptr) << name;
        world->GetFloor(1)->GetFloorContainer()->AddItem(go, true, false, false);
        go->GetTransform()->SetPosition({at.x, at.y, go->GetTransform()->GetPosition().z});
        return go;
    }
    // A chipped-through wall on the main floor, registered as the player's gap.
    engine::Vector2 ChippedWall() {
        // The wall must also accept a poster, because the filler tests hang one on this very tile;
        // a merely chippable wall could refuse it.
        const engine::Vector2 c = FirstTile([](const Pellan::Tile& t) {
            return t.Chippable() && t.HasValidProperties(DynamicMapObject::DynamicMapObjectType::Poster);
        });
        // Health 0 is the chipped-through state. The register is then told of the gap separately,
        // as tile health and registered gaps are distinct records.
        world->GetFloor(1)->GetTile(world->WorldPointToTileIndex(c))->SetTileHealth(0);
        solitary->AddWallHole(c);
        return c;
    }

    static inline std::unique_ptr<test::FirstPrisonLevel> s_Level;
    static inline bool s_Started = false;
    GameWorldManager* world = nullptr;
    SolitaryManager* solitary = nullptr;
    int recalcs = 0;
};

TEST_F(EscapeRegister, AFenceCutTwiceIsRegisteredOnceAndOpensThePathOnce) {
    const engine::Vector2 fence = FirstTile([](const Pellan::Tile& t) { return t.Cuttable(); });
    ASSERT_FALSE(Walkable(fence)) << "a fence blocks the way";
    solitary->AddFenceHole(fence);
    EXPECT_TRUE(Walkable(fence));
    // Were the second cut to open the path again, it would undo this.
    engine::GraphUpdate close =
        engine::GraphUpdate::Walkable({fence.x, fence.y, 0.0f}, {1.0f, 1.0f, 0.0f}, false);
    // The hand-made block goes to the same graph that Walkable reads; on another graph the check
    // below would not see it.
    close.graphIndex = engine::Pathfinder::kMainFloor;
    engine::Pathfinder::Get()->UpdateGraphs(close);
    ASSERT_FALSE(Walkable(fence));
    solitary->AddFenceHole(fence);
    EXPECT_EQ(solitary->GetFenceHoles().size(), 1u);
    EXPECT_FALSE(Walkable(fence)) << "the second cut changed the paths again";
    EXPECT_TRUE(solitary->IsFenceHole(fence));
    EXPECT_FALSE(solitary->IsWallHole(fence));

    solitary->RemoveFenceHole(fence);
    EXPECT_TRUE(solitary->GetFenceHoles().empty());
    // The count runs from SetUp, so the two cuts, the hand-made graph update and the removal
    // together raise exactly one recalculation.
    EXPECT_EQ(recalcs, 1) << "characters recompute their paths";
}

TEST_F(EscapeRegister, ARoofFenceIsFenceEvidenceEverywhereAndTheUndergroundRegistersNothing) {
    const int floor = world->uCurrentFloorIndex;
    // The list a cut joins depends on the world's current floor, not on an argument. On floor 3
    // the same fence cut twice gives one roof entry; on floor 0 neither the fence nor the wall is
    // stored.
    world->uCurrentFloorIndex = 3;
    solitary->AddFenceHole({30.5f, -20.5f});
    solitary->AddFenceHole({30.5f, -20.5f});
    world->uCurrentFloorIndex = 0;
    solitary->AddFenceHole({31.5f, -20.5f});
    solitary->AddWallHole({31.5f, -20.5f});
    // The level is shared, so the floor goes back before the checks, and the evidence is asked for
    // with the original floor current again.
    world->uCurrentFloorIndex = floor;
    EXPECT_EQ(solitary->GetRoofFenceHoles().size(), 1u);
    EXPECT_TRUE(solitary->GetFenceHoles().empty());
    EXPECT_TRUE(solitary->GetWallHoles().empty());
    for (L where : {L::Indoors, L::Outdoors, L::Underground, L::Roof})
        EXPECT_EQ(solitary->GetEvidenceOfEscape(where), Cause::Fence) << static_cast<int>(where);
}

TEST_F(EscapeRegister, ALooseSoilItemAwayFromThePlaceHidesAWallBlockLyingThere) {
    // The level's own places: the cell block's corridor is indoors, the exercise yard outdoors.
    const engine::Vector2 indoors{20.5f, -13.5f}, outdoors{35.5f, -30.5f};
    ASSERT_EQ(world->GetLocationAtPos(indoors, 1), L::Indoors) << "the corridor";
    ASSERT_EQ(world->GetLocationAtPos(outdoors, 1), L::Outdoors) << "the yard";
    EXPECT_EQ(solitary->GetEvidenceOfEscape(L::Indoors), Cause::INVALID);

    engine::GameObject* block = LooseItem(SolitaryManager::kWallBlockItem, indoors);
    EXPECT_EQ(solitary->GetEvidenceOfEscape(L::Indoors), Cause::Wall);
    engine::GameObject* soil = LooseItem(SolitaryManager::kSoilItem, outdoors);
    // The block has not moved. Only the soil in the yard is new, and it turns the corridor's
    // answer from Wall to INVALID while the yard itself reports Hole.
    EXPECT_EQ(solitary->GetEvidenceOfEscape(L::Indoors), Cause::INVALID)
        << "the soil outside hides the block";
    EXPECT_EQ(solitary->GetEvidenceOfEscape(L::Outdoors), Cause::Hole);
    // Both loose items still lie where they were, so a Hole answer indoors must come from the
    // registered position and not from the items.
    solitary->AddHole(indoors);
    EXPECT_EQ(solitary->GetEvidenceOfEscape(L::Indoors), Cause::Hole) << "the lists answer then";
    // The wall gap sits one unit to the east so that both entries are indoors together and their
    // priority shows; once the hole is removed, the wall gap answers.
    solitary->AddWallHole({indoors.x + 1.0f, indoors.y});
    EXPECT_EQ(solitary->GetEvidenceOfEscape(L::Indoors), Cause::Hole) << "a hole before a wall";
    solitary->RemoveHole(indoors);
    EXPECT_EQ(solitary->GetEvidenceOfEscape(L::Indoors), Cause::Wall);

    // These items lie in the shared floor container, not in the register, so the empty record
    // loaded in TearDown does not take them away.
    ItemContainer* lying = world->GetFloor(1)->GetFloorContainer();
    lying->RemoveItem(soil, true, true);
    lying->RemoveItem(block, true, true);
}

TEST_F(EscapeRegister, HolesAreFoundWithinAQuarterAndCoveredByADeskWithinAnEighth) {
    const engine::Vector2 hole{20.5f, -13.5f};
    solitary->AddHole(hole);
    solitary->AddHole(hole);
    EXPECT_EQ(solitary->GetHoles().size(), 1u);
    // The reach is a quarter on each axis by itself, not a distance: this corner point is about
    // 0.35 away and still counts, while 0.26 along x alone does not.
    EXPECT_TRUE(solitary->IsHoleAtPos({hole.x + 0.25f, hole.y - 0.25f}));
    EXPECT_FALSE(solitary->IsHoleAtPos({hole.x + 0.26f, hole.y}));
    EXPECT_FALSE(solitary->IsHoleCoveredByDesk(hole)) << "no desk yet";

    engine::GameObject* desk = engine::GameObject::Create("Desk");
    desk->SetLayer(engine::LayerMask::NameToLayer("Prison"));
    desk->GetTransform()->SetPosition({hole.x, hole.y, 0.0f});
    auto* box = desk->AddComponent<engine::BoxCollider2D>();
    s_Level->Frames(1);
    // An eighth on both axes is covered. An offset of 0.2 is not, although it is within the
    // quarter at which the hole itself is found, so cover is judged more tightly than position.
    EXPECT_TRUE(solitary->IsHoleCoveredByDesk({hole.x + 0.125f, hole.y + 0.125f}));
    EXPECT_FALSE(solitary->IsHoleCoveredByDesk({hole.x + 0.2f, hole.y}));
    box->SetIsTrigger(true);
    s_Level->Frames(1);
    EXPECT_FALSE(solitary->IsHoleCoveredByDesk(hole)) << "a trigger covers nothing";
    // The collider is solid again before the rename, so the name is the one thing left that can
    // make the cover fail.
    box->SetIsTrigger(false);
    desk->SetName("Desk2");
    s_Level->Frames(1);
    EXPECT_FALSE(solitary->IsHoleCoveredByDesk(hole)) << "only an object named Desk";
    engine::Destroy(desk);
}

TEST_F(EscapeRegister, APosterSwapsTheGapForAFillerAndTakingItBackSwapsThemAgain) {
    const engine::Vector2 gap = ChippedWall();
    ASSERT_TRUE(Walkable(gap));
    engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName("Poster", true);
    ASSERT_NE(go, nullptr);
    auto* poster = go->GetComponent<DynamicMapObject>();
    ASSERT_NE(poster, nullptr);
    s_Level->Frames(1);

    EXPECT_FALSE(poster->PutDownItemAsMapObject({gap.x + 1.0f, gap.y, 0.0f}, nullptr, true, false))
        << "not on a registered gap";
    // The third argument asks for a trial run: with true the answer comes back and the gap stays
    // registered, with false the same spot is really filled. The offset of 0.3 and -0.2 is still
    // inside the gap's tile, and the placed filler ends up on its centre.
    EXPECT_TRUE(poster->PutDownItemAsMapObject({gap.x + 0.3f, gap.y - 0.2f, 0.0f}, nullptr, true, false));
    EXPECT_TRUE(solitary->IsWallHole(gap)) << "a test changes nothing";
    ASSERT_TRUE(poster->PutDownItemAsMapObject({gap.x + 0.3f, gap.y - 0.2f, 0.0f}, nullptr, false, false));
    EXPECT_FALSE(solitary->IsWallHole(gap));
    ASSERT_EQ(solitary->GetFillerObjects().size(), 1u);
    EXPECT_EQ(solitary->GetFillerObjects()[0].Get(), go);
    EXPECT_FALSE(Walkable(gap)) << "the filler closes the path";
    EXPECT_EQ(recalcs, 1);
    EXPECT_FLOAT_EQ(go->GetTransform()->GetPosition().x, gap.x);
    EXPECT_FALSE(poster->PutDownItemAsMapObject({gap.x, gap.y, 0.0f}, nullptr, true, false))
        << "the tile carries a filler already";

    Character* character = Player::GetInstance()->character.Get();
    poster->PickUpMapObjectAsItem(character);
    EXPECT_TRUE(solitary->IsWallHole(gap));
    EXPECT_TRUE(solitary->GetFillerObjects().empty());
    EXPECT_TRUE(Walkable(gap)) << "the gap is open again";
    EXPECT_EQ(character->inventory->GetObjectByName("Poster"), go);
    character->inventory->RemoveItem(go, true, true);
}

TEST_F(EscapeRegister, TheRecordRoundTripsInBothFormatsAndTheOlderLayoutLoads) {
    const engine::Vector2 gap = ChippedWall();
    engine::GameObject* go = ItemManager::GetInstance()->InstantiateItemByName("Poster", true);
    ASSERT_TRUE(go->GetComponent<DynamicMapObject>()->PutDownItemAsMapObject({gap.x, gap.y, 0.0f}, nullptr,
                                                                             false, false));
    go->GetComponent<ItemObject>()->SetItemHealth(42);
    solitary->AddHole({1.5f, -2.5f});
    solitary->AddFenceHole({3.5f, -4.5f});

    engine::XmlWriter w;
    solitary->Save(SolitaryManager::kSaveID, w);
    std::string xml;
    ASSERT_TRUE(w.ToString(xml));
    EXPECT_NE(xml.find(R"(<Fillers Num="1">)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<Holes NumHoles="1">)"), std::string::npos) << xml;
    EXPECT_NE(xml.find(R"(<RoofFenceHoles NumRoofFenceHoles="0")"), std::string::npos) << xml;
    BasicJSon root("Root");
    solitary->Save_BasicJSon(root);

    // The lambda captures go by reference, so each call compares against the filler that was
    // current just before that load. An ASSERT in here leaves the lambda alone, not the test.
    auto check = [&](const char* format) {
        SCOPED_TRACE(format);
        ASSERT_EQ(solitary->GetFillerObjects().size(), 1u);
        const engine::GameObject* filler = solitary->GetFillerObjects()[0].Get();
        ASSERT_NE(filler, nullptr);
        EXPECT_NE(filler, go) << "made again from its template";
        EXPECT_EQ(filler->GetName(), "Poster");
        EXPECT_EQ(filler->GetComponent<ItemObject>()->GetItemHealth(), 42);
        EXPECT_FLOAT_EQ(filler->GetTransform()->GetPosition().x, gap.x);
        EXPECT_FLOAT_EQ(filler->GetTransform()->GetPosition().y, gap.y);
        ASSERT_EQ(solitary->GetHoles().size(), 1u);
        EXPECT_FLOAT_EQ(solitary->GetHoles()[0].y, -2.5f);
        EXPECT_EQ(solitary->GetFenceHoles().size(), 1u);
        EXPECT_TRUE(solitary->GetWallHoles().empty());
    };
    engine::XmlReader r;
    ASSERT_TRUE(OpenRecord(r, xml));
    // The register still holds the original entries here; the counts of one afterwards show that
    // loading replaces them and does not add to them.
    solitary->Load(SolitaryManager::kSaveID, r);
    s_Level->Frames(1);
    check("XML");
    // From here the filler made by the XML load is the old one, and the second load must replace
    // it with yet another object.
    go = solitary->GetFillerObjects()[0].Get();
    solitary->Load_BasicJSon(root);
    s_Level->Frames(1);
    check("typed text");

    // The older layout: a filler count on the record and the fillers straight in it; a count
    // beyond the elements reads what is there and says so.
    engine::MemoryLogSink log;
    // The count of 3 exceeds the two elements inside the record, and the first alone has a name. A
    // reader that went looking for a third would reach the Zebra element and bring in a poster
    // with health 9; the expected result is one filler with health 7.
    const std::string old = "<Save><SolitaryManager Num=\"3\"><FillerObject Name=\"Poster\" HP=\"7\" X=\"" +
                            std::to_string(gap.x) + "\" Y=\"" + std::to_string(gap.y) +
                            "\" /><FillerObject Name=\"\" HP=\"1\" X=\"0\" Y=\"0\" /></SolitaryManager>"
                            "<Zebra><FillerObject Name=\"Poster\" HP=\"9\" X=\"1\" Y=\"1\" /></Zebra></Save>";
    engine::XmlReader o;
    ASSERT_TRUE(OpenRecord(o, old));
    solitary->Load(SolitaryManager::kSaveID, o);
    s_Level->Frames(1);
    ASSERT_EQ(solitary->GetFillerObjects().size(), 1u)
        << "the empty name is skipped, the next record not read";
    EXPECT_EQ(solitary->GetFillerObjects()[0]->GetComponent<ItemObject>()->GetItemHealth(), 7);
    EXPECT_TRUE(solitary->GetHoles().empty()) << "that layout has no position lists";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "counts 3 fillers but holds 2"));

    // A saved filler that cannot be placed leaves nothing behind.
    BasicJSon bad("Root");
    bad.CreateNode("SolitaryManager");
    BasicJSon* fillers = bad.CreateArray(BasicJSon::JSon_Node, "SolitaryManager.Fillers");
    BasicJSon* entry = fillers->AddObjectOfType("FillerObject", BasicJSon::JSon_Node);
    entry->SetString("Poster", "Name");
    entry->SetVector2({-50.0f, 50.0f}, "vPos");
    // The filler with health 7 is still registered at this point, so the empty list below shows
    // both that the old one went and that the new one was not kept.
    solitary->Load_BasicJSon(bad);
    s_Level->Frames(1);
    EXPECT_TRUE(solitary->GetFillerObjects().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be placed"));
}

TEST_F(EscapeRegister, TheFirstPrisonsVentCoversRegisterClosedOnTheVentFloor) {
    const auto& covers = solitary->GetVentCovers();
    ASSERT_EQ(covers.size(), 13u);
    GameFloor* vents = world->GetFloor(2);
    for (const auto& ref : covers) {
        const VentCover* cover = ref.Get();
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->m_FloorLayerindex, 2);
        EXPECT_EQ(cover->GetVentState(), VentCover::VentStateEnum::Normal);
        ASSERT_NE(cover->m_DamageableComponent.Get(), nullptr);
        EXPECT_TRUE(cover->m_DamageableComponent->WouldThisDamageUs(ItemFunctionEnum::Chip));
        const engine::Vector2 t = world->WorldPointToTileIndex(cover->GetTransform()->GetPosition());
        EXPECT_FALSE(vents->IsValidTransitionPoint(t, TransitionDirection::Down)) << "a closed grille";
    }
    VentCover* first = covers.front().Get();
    const engine::Vector2 t = world->WorldPointToTileIndex(first->GetTransform()->GetPosition());
    first->m_DamageableComponent->DamageBeingDone(ItemFunctionEnum::Chip, 100, false);
    EXPECT_TRUE(first->IsRemoved());
    EXPECT_TRUE(vents->IsValidTransitionPoint(t, TransitionDirection::Down)) << "the open vent is a way down";
    // Tile rows count downwards, so y + 1 is the row below: an opened cover at tile (12, 7) needs
    // an upward point at (12, 8) on the main floor, flagged as reached from on top of something.
    bool upFromFurniture = false;
    for (const GameFloor::SavedPoint& p : world->GetFloor(1)->GetPointsToSave().ups)
        upFromFurniture |= p.x == static_cast<int>(t.x) && p.y == static_cast<int>(t.y) + 1 &&
                           p.flags == GameFloor::TransitionFlagsEnum::OnSomething;
    EXPECT_TRUE(upFromFurniture) << "and up from the furniture below it";
    solitary->RestoreVents();
    EXPECT_FALSE(vents->IsValidTransitionPoint(t, TransitionDirection::Down));
}

}  // namespace
