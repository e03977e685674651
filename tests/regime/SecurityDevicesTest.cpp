// Electric fences, the generator, land mines and metal detectors: blocks and pieces, power, cuts
// and repairs, the shock, the generator's countdown and record, mine victims, and detector passes.
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"
#include "framework/AIWorldEventMan.h"
#include "framework/BasicJSon.h"
#include "framework/LoadingManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/ContrabandDetectorManager.h"
#include "regime/DetectContraband.h"
#include "regime/ElectricFence.h"
#include "regime/ElectricFenceManager.h"
#include "regime/GeneratorController.h"
#include "regime/LandMine.h"

namespace {

using Block = ElectricFenceManager::ElectricFenceBlock;

// Tenth-of-a-second frames.
class SecurityDevices : public ::testing::Test {
protected:
    // The 0.1 makes every count passed to Frames a time in tenths of a second, and the timing
    // checks below depend on it. The managers and the player must exist before the first frame,
    // and the managers are started after it.
    SecurityDevices() : m_App(0.1) {
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        managers = engine::GameObject::Create("Managers");
        managers->AddComponent<AIWorldEventMan>();
        fences = managers->AddComponent<ElectricFenceManager>();
        // The fence pieces are made from these two templates, so they are set before any layer is
        // processed.
        fences->ElectricFenceAnimationHorizontal = Template("Prefabs/MapObjects/ElectricFenceH");
        fences->ElectricFenceAnimationVertical = Template("Prefabs/MapObjects/ElectricFenceV");
        detectors = managers->AddComponent<ContrabandDetectorManager>();
        engine::GameObject* p = engine::GameObject::Create("Player");
        p->SetTag("Player");
        stats = p->AddComponent<CharacterStats>();
        character = p->AddComponent<Character>();
        player = p->AddComponent<Player>();
        body = p->AddComponent<engine::CircleCollider2D>();
        m_App.Frames(1);
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        // Subscribed after start-up, so the counters hold just the power changes a test causes.
        AIWorldEventMan::GeneratorOn.Subscribe(this, &SecurityDevices::OnPowerOn);
        AIWorldEventMan::GeneratorOff.Subscribe(this, &SecurityDevices::OnPowerOff);
        AICharacter_Guards::heat = 0.0f;
    }
    // The events are static and outlive the fixture; a handler left behind would be called on a
    // destroyed object. The heat is static as well and goes back to zero for the next test.
    ~SecurityDevices() override {
        AIWorldEventMan::GeneratorOn.Unsubscribe(this, &SecurityDevices::OnPowerOn);
        AIWorldEventMan::GeneratorOff.Unsubscribe(this, &SecurityDevices::OnPowerOff);
        AICharacter_Guards::heat = 0.0f;
    }
    void OnPowerOn() { ++powerOn; }
    void OnPowerOff() { ++powerOff; }
    // Load hands out a const pointer while the manager's fields and Instantiate are given a
    // mutable one, hence the cast.
    static engine::Template* Template(const char* path) {
        return const_cast<engine::Template*>(engine::Resources::Load<engine::Template>(path));
    }
    // A fence layer with boxes as the map makes them: at the object's corner, offset by half.
    engine::GameObject* FenceLayer(std::initializer_list<engine::Rect> boxes) {
        engine::GameObject* layer = engine::GameObject::Create("PrisonElectricFences");
        for (const engine::Rect& r : boxes) {
            engine::GameObject* go = engine::GameObject::Create("Fence", layer->GetTransform());
            // The object stands at the box's upper left corner and y falls toward the south, so
            // the offset goes half a width right and half a height down. {1, -2, 4, 1} covers x 1
            // to 5 and y -3 to -2, with its centre line at -2.5.
            go->GetTransform()->SetPosition({r.x, r.y, 0.0f});
            auto* box = go->AddComponent<engine::BoxCollider2D>();
            box->SetSize({r.width, r.height});
            box->SetOffset({r.width * 0.5f, -r.height * 0.5f});
        }
        return layer;
    }
    // The object for floor 0, under which the manager gathers the fence boxes; it can be null
    // until a layer has been processed.
    engine::GameObject* Colliders() const { return fences->ElectricFenceColliders[0].Get(); }
    engine::GameObject* Child(engine::GameObject* parent, int i) const {
        return parent->GetTransform()->GetChild(i)->GetGameObject();
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    engine::GameObject* managers = nullptr;
    ElectricFenceManager* fences = nullptr;
    ContrabandDetectorManager* detectors = nullptr;
    CharacterStats* stats = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;
    // Handed directly to the trigger and collision callbacks, so the tests need no real movement
    // or overlap.
    engine::CircleCollider2D* body = nullptr;
    int powerOn = 0;
    int powerOff = 0;
};

TEST_F(SecurityDevices, FenceBoxesAreCutIntoTileBlocksWithAPieceEach) {
    // One floor of 10 by 10 tiles, so valid columns and rows run from 0 to 9.
    fences->Init(1, 10, 10);
    // 3.4 and 3.5 tiles along row 2 and row 5; 2 tiles down column 8; one piece beyond the map.
    engine::GameObject* layer =
        FenceLayer({{1, -2, 3.4f, 1}, {1, -5, 3.5f, 1}, {8.0f, -6, 1, 2}, {9, -8, 2, 1}});
    fences->ProcessElectricFenceLayer(layer, 0);
    // Comes after the processing because it gives a piece to each block made there.
    fences->CreateAnimationObjectsForLayer(layer, 0);
    const std::vector<Block>& blocks = fences->ElectricFenceTiles[0];
    // Lengths are rounded to the nearest tile: 3.4 gives 3 blocks and 3.5 gives 4. In the list the
    // boxes therefore take indices 0 to 2, 3 to 6, 7 to 8 and 9 to 10.
    ASSERT_EQ(blocks.size(), 3u + 4u + 2u + 2u);
    EXPECT_FLOAT_EQ(blocks[0].vPos.x, 1.0f);
    EXPECT_FLOAT_EQ(blocks[0].vPos.y, -2.5f) << "on the fence's centre line";
    EXPECT_TRUE(blocks[0].bHorizontal);
    EXPECT_FALSE(blocks[7].bHorizontal);
    EXPECT_FLOAT_EQ(blocks[7].vPos.y, -8.0f) << "a vertical block begins at its lower end";
    ASSERT_NE(blocks[0].animation.Get(), nullptr);
    // The name carries column and row. Row 2 is the strip from y -2 down to -3, so a block at -2.5
    // belongs to it.
    EXPECT_EQ(blocks[0].animation->GetName(), "ElectricFenceH[1,2]");
    EXPECT_EQ(fences->GetAnimationObject(0, 1, 2), blocks[0].animation.Get());
    // The lower end at y -8 bounds the strip from -7 to -8, which is row 7, not row 8.
    EXPECT_EQ(blocks[7].animation->GetName(), "ElectricFenceV[8,7]");
    EXPECT_EQ(fences->GetAnimationObject(0, 8, 7), blocks[7].animation.Get());
    // Column 10 is beyond the map: made and shown, but not in the grid, so culling leaves it.
    ASSERT_NE(blocks[10].animation.Get(), nullptr);
    EXPECT_EQ(blocks[10].animation->GetName(), "ElectricFenceH[10,8]");
    fences->SetElectricFenceVisibility(10, 8, false);
    // ActiveSelf is the piece's own switch. The parent is still off at this point, so the test has
    // to ask the piece itself to see the effect of culling.
    EXPECT_TRUE(blocks[10].animation->ActiveSelf());
    fences->SetElectricFenceVisibility(1, 2, false);
    EXPECT_FALSE(blocks[0].animation->ActiveSelf());
    // The boxes moved under "Colliders"; the pieces wait for the power.
    ASSERT_NE(Colliders(), nullptr);
    EXPECT_EQ(Colliders()->GetTransform()->GetChildCount(), 4);
    EXPECT_FALSE(fences->ElectricFenceAnims[0]->ActiveSelf());
}

TEST_F(SecurityDevices, PowerTagsTheFencesAndACutTakesTheFirstBlockInReach) {
    fences->Init(1, 10, 10);
    engine::GameObject* layer = FenceLayer({{1, -2, 4, 1}});
    fences->ProcessElectricFenceLayer(layer, 0);
    fences->CreateAnimationObjectsForLayer(layer, 0);
    fences->ToggleElectricFences(true);
    // The test added just a box; the ElectricFence component and the tag on it come from the
    // manager.
    engine::GameObject* fence = Child(Colliders(), 0);
    EXPECT_EQ(fence->GetTag(), "ElectricFence");
    EXPECT_TRUE(fence->GetComponent<ElectricFence>()->IsActive());
    EXPECT_TRUE(fences->ElectricFenceAnims[0]->ActiveSelf());
    fences->ToggleElectricFences(false);
    EXPECT_EQ(fence->GetTag(), "Cuttable") << "the wire cutters work only on these";
    EXPECT_FALSE(fence->GetComponent<ElectricFence>()->IsActive());
    EXPECT_FALSE(fences->ElectricFenceAnims[0]->ActiveSelf());

    // Half way between the pieces at 2.5 and 3.5: the first goes, the other stays.
    const engine::Ref<engine::GameObject> second(fences->ElectricFenceTiles[0][2].animation.Get());
    // The blocks start at x 1, 2, 3 and 4, and their pieces are centred half a tile further. The
    // point 3.0 is equally far from 2.5 and 3.5, so list order decides and the block at 2 goes.
    fences->RemoveFence({3.0f, -2.5f}, 0);
    ASSERT_EQ(fences->RemovedElectricFenceTiles[0].size(), 1u);
    EXPECT_FLOAT_EQ(fences->RemovedElectricFenceTiles[0][0].vPos.x, 2.0f);
    EXPECT_EQ(fences->ElectricFenceTiles[0].size(), 3u);
    EXPECT_EQ(fences->GetAnimationObject(0, 2, 2), nullptr);
    // Gives a delayed destruction time to happen; without the frame the reference could still look
    // alive although its piece had been removed.
    m_App.Frames(1);
    EXPECT_TRUE(second) << "the other piece stays";
    // The first point is 4 tiles south of the line. The second is a good position, but on floor 3
    // where only floor 0 was set up; it must be ignored without touching that floor's lists.
    fences->RemoveFence({3.0f, -6.5f}, 0);
    fences->RemoveFence({3.0f, -2.5f}, 3);
    EXPECT_EQ(fences->RemovedElectricFenceTiles[0].size(), 1u) << "out of reach, another floor";

    // Mended while the power is off: the piece is back, and cuttable like the rest.
    int index = -1;
    // The search also reports the place in the removed list through its last argument, here 0 for
    // the only entry.
    EXPECT_NE(fences->GetRemovedElectricFenceAt({2.5f, -2.5f}, 0, index), nullptr);
    EXPECT_EQ(index, 0);
    // Nothing was cut there, so there is nothing to mend and the lists stay as they are.
    EXPECT_FALSE(fences->RestoreElectricFenceAt({7.5f, -2.5f}, 0, layer));
    ASSERT_TRUE(fences->RestoreElectricFenceAt({2.5f, -2.5f}, 0, layer));
    EXPECT_TRUE(fences->RemovedElectricFenceTiles[0].empty());
    EXPECT_EQ(fences->ElectricFenceTiles[0].size(), 4u);
    EXPECT_NE(fences->GetAnimationObject(0, 2, 2), nullptr);
    // The mended fence gets a new collider object, added as the last child, so it is found by
    // counting from the end.
    engine::GameObject* restored = Child(Colliders(), Colliders()->GetTransform()->GetChildCount() - 1);
    EXPECT_EQ(restored->GetName(), "Restored_ElectricFence");
    EXPECT_EQ(restored->GetTag(), "Cuttable");
    EXPECT_FALSE(restored->GetComponent<ElectricFence>()->IsActive());
    EXPECT_TRUE(restored->GetComponent<ElectricFence>()->IsHorizontal());
    // The later switch must reach the mended fence too, or it would stay cuttable with the power
    // on.
    fences->ToggleElectricFences(true);
    EXPECT_EQ(restored->GetTag(), "ElectricFence");
    EXPECT_TRUE(restored->GetComponent<ElectricFence>()->IsActive());
}

TEST_F(SecurityDevices, AShockThrowsThePlayerAwayFromTheLineFromEitherSide) {
    // This fence lies along the line y -4.5 and the vertical one along x 8.5; the cases below are
    // placed around those two lines.
    engine::GameObject* h = FenceLayer({{0, -4, 6, 1}});
    ElectricFence* horizontal = Child(h, 0)->AddComponent<ElectricFence>();
    engine::GameObject* v = FenceLayer({{8, -2, 1, 6}});
    ElectricFence* vertical = Child(v, 0)->AddComponent<ElectricFence>();
    // Gives the hand-added components a frame to set themselves up before ShockDirection is asked.
    m_App.Frames(1);
    ASSERT_TRUE(horizontal->GetComponent<engine::BoxCollider2D>());
    struct Case {
        ElectricFence* fence;
        engine::Vector2 at, moving, away;
    };
    // Beside the line, the side the player stands on decides the throw. Exactly on it there is no
    // side, so he is sent back against his movement. The throw is one unit along a single axis, so
    // the other part must be 0.
    const Case cases[] = {
        {horizontal, {2.0f, -3.9f}, {0, -1}, {0, 1}},  // from the north
        {horizontal, {5.0f, -5.2f}, {0, 1}, {0, -1}},  // from the south
        {horizontal, {2.0f, -4.5f}, {0, -1}, {0, 1}},  // on the line, coming south: back north
        {horizontal, {2.0f, -4.5f}, {0, 1}, {0, -1}},  // on the line, coming north: back south
        {vertical, {7.9f, -4.0f}, {1, 0}, {-1, 0}},    // from the west
        {vertical, {9.3f, -4.0f}, {-1, 0}, {1, 0}},    // from the east
        {vertical, {8.5f, -4.0f}, {-1, 0}, {1, 0}},    // on the line, coming west: back east
    };
    for (const Case& c : cases) {
        const engine::Vector2 d = c.fence->ShockDirection(c.at, c.moving);
        EXPECT_FLOAT_EQ(d.x, c.away.x) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(d.y, c.away.y) << c.at.x << "," << c.at.y;
    }

    // A kept contact costs the player 10 in the next physics step, only while powered.
    stats->SetEnabled(false);
    // The stats component is switched off just above, so that nothing but the shock moves the
    // health compared here.
    stats->health(100.0f);
    engine::Collision2D touch;
    touch.gameObject = player->GetGameObject();
    touch.collider = body;
    horizontal->OnCollisionEnter2D(touch);
    // The collision callback does not take the health at once; the cost comes in a physics step,
    // so frames must run before each check.
    m_App.Frames(2);
    EXPECT_FLOAT_EQ(stats->health(), 100.0f) << "dead fence";
    horizontal->SetActive(true);
    horizontal->OnCollisionEnter2D(touch);
    m_App.Frames(2);
    EXPECT_FLOAT_EQ(stats->health(), 90.0f);
    // The touch on the dead fence is not counted, so the powered one is the first.
    EXPECT_EQ(horizontal->GetShocks(), 1);
    player->EnableInput();
    engine::GameObject* inmate = engine::GameObject::Create("Inmate");
    touch.gameObject = inmate;
    // Both fields of the shared contact are replaced; a leftover collider would still point to the
    // player.
    touch.collider = inmate->AddComponent<engine::CircleCollider2D>();
    horizontal->OnCollisionEnter2D(touch);
    m_App.Frames(2);
    EXPECT_EQ(horizontal->GetShocks(), 1) << "an inmate is not shocked";
}

// Adds makers for the generator and the metal detector on top of the shared world. Both return
// null when the prefab cannot be instantiated or lacks the component.
class Generator : public SecurityDevices {
protected:
    GeneratorController* Make() {
        engine::GameObject* go = engine::Instantiate(Template("Prefabs/MapObjects/Generator"));
        return go ? go->GetComponent<GeneratorController>() : nullptr;
    }
    DetectContraband* Detector() {
        engine::GameObject* go = engine::Instantiate(Template("Prefabs/MapObjects/MetalDetector"));
        return go ? go->GetComponent<DetectContraband>() : nullptr;
    }
};

TEST_F(Generator, TwoUsesTenSecondsApartKeepThePowerOffSixteenSecondsAfterTheSecond) {
    fences->Init(1, 10, 10);
    engine::GameObject* layer = FenceLayer({{1, -2, 2, 1}});
    fences->ProcessElectricFenceLayer(layer, 0);
    fences->ToggleElectricFences(true);
    GeneratorController* generator = Make();
    DetectContraband* detector = Detector();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(detector, nullptr);
    // The prefabs need a frame to start up before the generator is used.
    m_App.Frames(1);
    // The power goes off within the call itself; the checks that follow run no frame.
    generator->IteractWithGenerator(character);
    EXPECT_FALSE(generator->IsActive());
    EXPECT_FALSE(fences->AreFencesOn());
    EXPECT_FALSE(detector->detectorActive);
    EXPECT_TRUE(detector->GetComponent<engine::Animator>()->GetBool("Disabled"));
    EXPECT_EQ(powerOff, 1) << "the cameras hear it";
    // 100 frames are 10 seconds, which leaves 6 of the 16. If the second use did not restart the
    // count, the power would be back long before the next check.
    m_App.Frames(100);
    generator->IteractWithGenerator(character);
    EXPECT_EQ(powerOff, 1) << "already off: the count starts again";
    m_App.Frames(158);
    EXPECT_FALSE(generator->IsActive()) << "15.8 s after the second use";
    // 162 frames in all are 16.2 seconds, a little past the limit, so rounding in the summed frame
    // times cannot upset the result.
    m_App.Frames(4);
    EXPECT_TRUE(generator->IsActive());
    EXPECT_TRUE(fences->AreFencesOn());
    EXPECT_TRUE(detector->detectorActive);
    EXPECT_FALSE(detector->GetComponent<engine::Animator>()->GetBool("Disabled"));
    EXPECT_EQ(powerOn, 1);
}

TEST_F(Generator, ASaveWithSevenSecondsLeftLoadsOffAndAnXmlSaveLoadsOn) {
    GeneratorController* generator = Make();
    m_App.Frames(1);
    generator->IteractWithGenerator(character);
    // 9 of the 16 seconds pass, so 7 are left when the state is saved.
    m_App.Frames(90);
    BasicJSon root("Root");
    generator->Save_BasicJSon(root);
    engine::XmlWriter w;
    w.WriteStartElement("Save");
    generator->Save(generator->GetSID(), w);
    w.WriteEndElement();
    std::string xml;
    ASSERT_TRUE(w.ToString(xml));
    EXPECT_NE(xml.find(R"(<Generator Marker="unused" />)"), std::string::npos) << xml;

    // Loaded into a generator of its own that starts out on, so the off state and the timer can
    // only come from the save.
    GeneratorController* typed = Make();
    m_App.Frames(1);
    const int offBefore = powerOff;
    typed->Load_BasicJSon(root);
    EXPECT_FALSE(typed->IsActive());
    // The tolerance is slightly more than one frame of 0.1 seconds.
    EXPECT_NEAR(typed->m_fTimer, 7.0f, 0.11f);
    EXPECT_EQ(powerOff, offBefore + 1) << "the cameras follow a loaded state too";
    // 6.8 seconds after the load it must still be off; the 4 frames below bring it to 7.2.
    m_App.Frames(68);
    EXPECT_FALSE(typed->IsActive());
    m_App.Frames(4);
    EXPECT_TRUE(typed->IsActive()) << "back 7 s after the load";

    GeneratorController* fromXml = Make();
    m_App.Frames(1);
    engine::XmlReader r;
    ASSERT_TRUE(r.OpenString(xml));
    // Load is called with the reader standing on the Generator element, so the loop stops there;
    // it also ends if the text runs out.
    while (r.Read() && !(r.NodeType() == engine::XmlNodeType::Element && r.Name() == "Generator")) {
    }
    fromXml->Load(fromXml->GetSID(), r);
    EXPECT_TRUE(fromXml->IsActive()) << "the XML record carries no state";

    // A typed-text save without the record changes nothing.
    BasicJSon empty("Root");
    // Switched off first, so that a load which wrongly fell back to a default of on would show.
    generator->IteractWithGenerator(character);
    generator->Load_BasicJSon(empty);
    EXPECT_FALSE(generator->IsActive());
}

TEST_F(SecurityDevices, TwoMineVictimsBothReachTheInfirmaryAndThePlayerGetsHisInputBack) {
    engine::GameObject* mineObject = engine::Instantiate(Template("Prefabs/MapObjects/Mine"));
    ASSERT_NE(mineObject, nullptr);
    LandMine* mine = mineObject->GetComponent<LandMine>();
    engine::GameObject* inmateObject = engine::GameObject::Create("Inmate");
    inmateObject->SetTag("Inmate");
    auto* inmateStats = inmateObject->AddComponent<CharacterStats>();
    inmateObject->AddComponent<Character>();
    auto* inmateBody = inmateObject->AddComponent<engine::CircleCollider2D>();
    m_App.Frames(1);
    // The input is switched on first, otherwise the check after the explosion could pass without
    // the mine doing anything.
    player->EnableInput();
    mine->OnTriggerEnter2D(body);
    EXPECT_FALSE(player->IsInputEnabled());
    EXPECT_TRUE(player->bForceStationary);
    // Half a second between the victims puts their one-second waits out of step, which shows
    // whether each has a wait of its own.
    m_App.Frames(5);
    mine->OnTriggerEnter2D(inmateBody);
    mine->OnTriggerEnter2D(body);
    EXPECT_EQ(mine->GetVictimCount(), 2) << "each once";
    // Now the player has waited 1.1 seconds and the inmate 0.6, so just the first may be released.
    m_App.Frames(6);
    EXPECT_EQ(player->location, Player::eLocation::Infirmary) << "the first victim's second is up";
    EXPECT_TRUE(player->IsInputEnabled());
    EXPECT_FALSE(player->bForceStationary);
    EXPECT_EQ(inmateStats->GetNumberOfTimesBeatenUp(), 0) << "the second's is not";
    // The inmate reaches 1.2 seconds. His wait was neither cut short nor restarted by the player's
    // release.
    m_App.Frames(6);
    EXPECT_EQ(inmateStats->GetNumberOfTimesBeatenUp(), 1);
    EXPECT_EQ(mine->GetVictimCount(), 0);
    EXPECT_EQ(mine->CurrentVictim.Get(), nullptr);
    engine::GameObject* sensor = engine::GameObject::Create("Sensor");
    auto* trigger = sensor->AddComponent<engine::CircleCollider2D>();
    trigger->SetIsTrigger(true);
    // The sensor has a Character, so the lack of one cannot be what keeps it out.
    sensor->AddComponent<Character>();
    mine->OnTriggerEnter2D(trigger);
    EXPECT_EQ(mine->GetVictimCount(), 0) << "a trigger sets nothing off";
}

TEST_F(Generator, ADetectorFindsThePlayersContrabandWhilePowered) {
    DetectContraband* detector = Detector();
    ASSERT_NE(detector, nullptr);
    m_App.Frames(1);
    // The detector enters itself in the manager's list during its first frame; the call below
    // tries to add it again.
    ASSERT_EQ(detectors->m_lContrabandDetectorsList.size(), 1u);
    EXPECT_FALSE(detectors->AddContrabandDetector(detector->GetGameObject())) << "a duplicate";
    EXPECT_EQ(detectors->m_lContrabandDetectorsList.size(), 1u);

    ItemContainer* pockets = character->inventory.Get();
    ASSERT_NE(pockets, nullptr);
    detector->OnTriggerEnter2D(body);
    EXPECT_EQ(detector->GetAlarms(), 0) << "nothing on him";
    engine::GameObject* cutters = engine::Instantiate(Template("Prefabs/Items/WireCutters"));
    ASSERT_NE(cutters, nullptr);
    ASSERT_TRUE(pockets->AddItem(cutters, true, false, true));
    // Makes sure the container itself reports contraband, so a silent detector further down would
    // be the detector's doing.
    ASSERT_TRUE(pockets->HasContrabandNoWear());
    detector->OnTriggerEnter2D(body);
    // Lets the flash timer run for 0.3 seconds; without that, the check for 0 after the second
    // pass would prove nothing.
    m_App.Frames(3);
    detector->OnTriggerEnter2D(body);
    EXPECT_EQ(detector->GetAlarms(), 2);
    // The heat started at zero, so the two alarms add 30 each.
    EXPECT_FLOAT_EQ(AICharacter_Guards::GetHeat(), 60.0f);
    EXPECT_TRUE(detector->bAnimating);
    EXPECT_FLOAT_EQ(detector->fTimer, 0.0f) << "each pass starts the flash again";
    // 1.2 seconds after the last pass the flash must have ended by itself.
    m_App.Frames(12);
    EXPECT_FALSE(detector->bAnimating);

    // An inmate with contraband, a trigger of the player's, and the power off: no alarm.
    engine::GameObject* inmate = engine::GameObject::Create("Inmate");
    inmate->SetTag("Inmate");
    inmate->AddComponent<CharacterStats>();
    inmate->AddComponent<Character>();
    detector->OnTriggerEnter2D(inmate->AddComponent<engine::CircleCollider2D>());
    engine::GameObject* reach = engine::GameObject::Create("Reach");
    reach->SetTag("Player");
    auto* sensor = reach->AddComponent<engine::CircleCollider2D>();
    // The object carries the player's tag, so it is the trigger flag that has to keep it from
    // counting.
    sensor->SetIsTrigger(true);
    detector->OnTriggerEnter2D(sensor);
    detectors->ToggleContrabandDetectors(false);
    // The player still carries the cutters that raised two alarms, so the power is the only
    // difference. The check below covers all three silent passes at once.
    detector->OnTriggerEnter2D(body);
    EXPECT_EQ(detector->GetAlarms(), 2);
}

}  // namespace
