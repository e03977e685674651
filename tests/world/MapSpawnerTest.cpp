// The map-object spawner on a fixture map: spawn entries, placement, the registration hooks, messages,
// refused paths, characters and the queued saveables.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "ScratchFolder.h"
#include "SpawnTestUtil.h"
#include "characters/ChairOrientation.h"
#include "characters/Character.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteRenderer.h"
#include "items/ItemContainer.h"
#include "regime/AnimatorSetter.h"
#include "regime/Door.h"
#include "regime/LandMine.h"
#include "regime/Visitation.h"
#include "regime/ZipWire.h"

using spawntest::LoaderFixture;
using spawntest::SignalReceiver;

namespace {

// The map objects of spawn_hooks.tmx, in file order.
enum Obj {
    // The values index the layer's object list, so an object added to the fixture map needs an
    // enumerator at the same place. The numbers in logged object names are one higher: kBroken is
    // 27 and its message says "Broken28".
    kCrate,
    kCrateNoOwner,
    kChair,
    kChairSameTile,
    kVisit,
    kTray,
    kBench,
    kBed,
    kMediBed,
    kCellDoor,
    kDoor,
    kGate,
    kTowerUp,
    kTowerLowerUp,
    kField,
    kMine,
    kWireA,
    kWireB,
    kHint,
    kHintAgain,
    kGap,
    kWalk,
    kSignals,
    kOutside,
    kMissing,
    kInmate,
    kAssigned,
    kBroken,
    kDeer,
    kTurn,
    kSprite,
};

// Spawns the fixture map into a scene and finds the results by position, since the spawned objects
// are named after their templates and many share a name such as "Plain".
class Spawner : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        // The sprite the map names, drawn into a data folder of its own.
        const std::string atlases = art / "Resources/Atlases";
        // The folder has to exist before the picture and the atlas are written into it.
        std::filesystem::create_directories(atlases);
        engine::Image(16, 16, {200, 40, 40, 255}).SavePNG(atlases + "/Spawn.png");
        // The stream is a temporary, so the atlas file is flushed and closed at the end of this
        // statement, before the folder is made known as a data root.
        std::ofstream(atlases + "/Spawn.atlas")
            << "<atlas version=\"1\" image=\"Spawn.png\"><sprite name=\"Door\" x=\"0\" y=\"0\" w=\"16\" "
               "h=\"16\"/></atlas>";
        engine::DataRoots::AddBundleRoot(art.Path());
    }
    // Loads the map, starts spawning with one entry for the furniture layer and drives it to the
    // end. Anything the spawner reads from GameCustomisationData must be set before this call.
    void Run() {
        Load("spawn_hooks.tmx");
        Start({Entry("PrisonFurniture")});
        Finish();
    }
    engine::GameObject* Furniture() { return LayerObject("PrisonFurniture"); }
    // The objects spawned for a map object: the children of the layer at its centre.
    std::vector<engine::GameObject*> Spawned(Obj index) {
        const Pellan::MapObject& obj = *Map().GetObjectLayer("PrisonFurniture")->Objects[index];
        const engine::Vector2 c = obj.Bounds.center();
        std::vector<engine::GameObject*> out;
        for (engine::Transform* t : Furniture()->GetTransform()->GetChildren()) {
            engine::GameObject* go = t->GetGameObject();
            const engine::Vector3 p = t->GetLocalPosition();
            // The layer also holds the map objects' own game objects, named with the layer as
            // prefix; they sit among the spawned ones and must not be counted. The same goes for
            // objects already marked for destruction.
            if (go->GetName().rfind("PrisonFurniture_", 0) == 0 || go->IsDestroyRequested()) continue;
            // Map y runs down and world y runs up, so a match means p.y equals minus c.y: a centre
            // at y 9.5 is found at -9.5. Objects that share a centre are returned together.
            if (std::fabs(p.x - c.x) < 1e-4f && std::fabs(p.y + c.y) < 1e-4f) out.push_back(go);
        }
        return out;
    }
    // For map objects that should have spawned one thing. A wrong count fails the test without
    // stopping it, and none at all gives null, so callers that go on to use the result may need
    // their own check.
    engine::GameObject* One(Obj index) {
        std::vector<engine::GameObject*> all = Spawned(index);
        EXPECT_EQ(all.size(), 1u) << "map object " << index;
        return all.empty() ? nullptr : all.front();
    }
    // An entry as the character customisation would supply it. The look number ends up in the
    // animation path, so 2 gives "avatar_2_anims".
    static std::shared_ptr<CharacterData> Cast(const char* id, const char* name, int look) {
        auto d = std::make_shared<CharacterData>();
        d->characterID = id;
        d->name = name;
        d->animation_index = look;
        return d;
    }

    test::ScratchFolder art;
};

// Entries are numbered from 0, and reading ends at the first number missing. A template that can't
// be found is different: it costs that one entry and the following ones still spawn.
TEST_F(Spawner, EntriesAreReadUpToTheFirstGapAndNamedAfterTheirTemplates) {
    Run();
    std::vector<engine::GameObject*> gap = Spawned(kGap);
    ASSERT_EQ(gap.size(), 1u) << "entry 2 follows a missing entry 1";
    EXPECT_EQ(gap[0]->GetName(), "Plain");
    for (engine::Transform* t : Furniture()->GetTransform()->GetChildren())
        EXPECT_EQ(t->GetGameObject()->GetName().find("(Clone)"), std::string::npos);
    // A missing template skips its entry only.
    std::vector<engine::GameObject*> missing = Spawned(kMissing);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]->GetName(), "Plain");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no template \"Prefabs/Spawn/Nope\""));
    // Generic physics layers become the floor's.
    EXPECT_EQ(gap[0]->GetLayer(), Layer("Prison"));
    // A template on the generic walkable layer lands on the floor's walkable layer, not on plain
    // "Prison".
    EXPECT_EQ(One(kWalk)->GetLayer(), Layer("PrisonNPCWalkable"));
}

// Paths written in a map may not climb out with ".." or start at the root. A refused template
// costs its entry, while a refused sprite still leaves the object in place, without a picture.
TEST_F(Spawner, PathsOutsideTheDataFoldersAreRefused) {
    Run();
    std::vector<engine::GameObject*> outside = Spawned(kOutside);
    ASSERT_EQ(outside.size(), 1u) << "entries 0 (\"..\") and 1 (absolute) are refused";
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "the template path \"../roots/spawn/Resources/Prefabs/Spawn/Plain\" is refused"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "the template path \"/Prefabs/Spawn/Plain\" is refused"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "the sprite path \"../Atlases/Spawn/Door\" is refused"));
    EXPECT_EQ(outside[0]->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr);
    // The map's sprite path inside the data folders is used.
    auto sprite = One(kSprite)->GetComponent<engine::SpriteRenderer>()->GetSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetName(), "Door");
}

TEST_F(Spawner, MessagesOfAMethodAndOneArgumentReachRegisteredHandlers) {
    Run();
    engine::GameObject* signal = One(kSignals);
    ASSERT_NE(signal, nullptr);
    // One string for each message that got through, in order. "Half" is missing from it because
    // "SetState|Half|Open" has one part too many and is dropped whole.
    const std::vector<std::string> expected{"Open", ""};
    EXPECT_EQ(signal->GetComponent<SignalReceiver>()->states, expected)
        << "three parts are skipped, and messages end at the first empty one";
    // Delivery goes down the hierarchy and does not skip inactive objects, so the child hears what
    // its parent hears.
    EXPECT_EQ(Child(signal, "Lamp")->GetComponent<SignalReceiver>()->states, expected) << "inactive child";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "message \"SetState|Half|Open\" is not"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "handles the message \"Explode\""));
}

// Owner, capacity and starting items come from the map. Both crates can hold items, but just the
// one with an owner joins GenericItemContainer.
TEST_F(Spawner, ContainersGetTheirOwnerItemsAndCapacity) {
    Run();
    engine::GameObject* crate = One(kCrate);
    engine::GameObject* plain = One(kCrateNoOwner);
    ASSERT_TRUE(crate && plain);
    EXPECT_EQ(crate->GetComponent<ItemContainer>()->GetOwnerID(), "Prisoner01");
    ASSERT_EQ(containers->GenericItemContainer.size(), 1u) << "only containers with an owner";
    EXPECT_EQ(containers->GenericItemContainer[0].Get(), crate);
    EXPECT_EQ(crate->GetComponent<ItemContainer>()->iMaxNumItems, 3);
    EXPECT_EQ(plain->GetComponent<ItemContainer>()->iMaxNumItems, 4)
        << "no capacity on the map keeps the template's";
    EXPECT_EQ(items->GetTrackedItemsContainerBySID("SpawnRecord_Crate"),
              crate->GetComponent<ItemContainer>());
    std::vector<std::string> queued;
    // Keeps the item names and drops the first half of each pair. The order of the queue is
    // compared too, and "Sock Mace" shows that a blank does not split a name.
    for (const auto& t : items->m_ItemContainer_TrackedItems) queued.push_back(t.second);
    EXPECT_EQ(queued, (std::vector<std::string>{"Soap", "Comb", "Sock Mace", "Cup"}));
    // Their save records, and the two beds', wait for the loader's registration step.
    EXPECT_EQ(LoadingManager::SaveablesWaiting(), 4u);
}

// The flag stops the starting items but not the rest of the set-up: both containers are still
// mapped by their IDs and the map's capacity still applies.
TEST_F(Spawner, AContinuedGameQueuesNoItems) {
    GameCustomisationData::bLoadGame = true;
    Run();
    EXPECT_TRUE(items->m_ItemContainer_TrackedItems.empty());
    EXPECT_EQ(items->m_ItemContainer_sIDMapping.size(), 2u) << "entries are only appended";
    EXPECT_EQ(One(kCrate)->GetComponent<ItemContainer>()->iMaxNumItems, 3);
}

TEST_F(Spawner, RoomsDoorsTowersMinesAndZipWiresAreRegistered) {
    Run();
    // Chairs: the first of a tile wins.
    ASSERT_EQ(dining->ChairDict.size(), 2u);
    // Both chairs of the tile are spawned and set up; the clash affects the dictionary alone,
    // which keeps the first and logs an error for the second.
    std::vector<engine::GameObject*> chairs = Spawned(kChair);
    ASSERT_EQ(chairs.size(), 2u);
    EXPECT_EQ(dining->ChairDict.at("80").Get(), chairs[0]);
    EXPECT_EQ(chairs[0]->GetComponent<ChairOrientation>()->SittingDirection, Character::eDirection::Up);
    EXPECT_EQ(chairs[0]->GetComponent<ChairOrientation>()->IDForPartnering, 7);
    // "eight" does not parse as a whole number, so the ID stays at -1.
    EXPECT_EQ(chairs[1]->GetComponent<ChairOrientation>()->IDForPartnering, -1);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error,
                     "map object \"PrisonFurniture_Chair4\": \"NameID\" \"eight\" is no whole number"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has the key \"80\" of the chair at"));
    engine::GameObject* visit = One(kVisit);
    EXPECT_EQ(visit->GetComponent<Visitation>()->partnerChair, 4);
    EXPECT_EQ(visit->GetComponent<ChairOrientation>()->SittingDirection, Character::eDirection::Down);
    // A visitation seat is registered as a chair as well, which makes it the second of the two
    // entries in ChairDict.
    EXPECT_EQ(dining->ChairDict.at("120").Get(), visit);
    ASSERT_EQ(dining->FoodTraysList.size(), 1u);
    EXPECT_EQ(dining->FoodTraysList[0].Get(), One(kTray));
    ASSERT_EQ(gym->GymEquipDict.size(), 1u);
    EXPECT_EQ(gym->GymEquipDict.begin()->second.Get(), One(kBench));
    ASSERT_EQ(beds->PrisonerBeds.size(), 1u);
    EXPECT_EQ(beds->PrisonerBeds[0].Get(), One(kBed));
    ASSERT_EQ(beds->MedicalBeds.size(), 1u);
    EXPECT_EQ(beds->MedicalBeds[0].Get(), One(kMediBed));

    // Doors: with an owner, without one, and one the manager rejects.
    ASSERT_EQ(doors->CellDoors.size(), 1u);
    EXPECT_EQ(doors->CellDoors[0].Get(), One(kCellDoor));
    EXPECT_EQ(One(kCellDoor)->GetComponent<Door>()->OwnerID, "Prisoner01");
    ASSERT_EQ(doors->MiscDoors.size(), 1u);
    EXPECT_EQ(doors->MiscDoors[0].Get(), One(kDoor));
    EXPECT_NE(One(kGate), nullptr);

    ASSERT_EQ(towers->m_GuardTowers.size(), 2u);
    EXPECT_EQ(towers->m_GuardTowers[0], (engine::Vector2{13.0f, -4.0f}));
    EXPECT_TRUE(One(kTowerUp)->GetComponent<AnimatorSetter>()->FacingUp);
    // The direction is compared with case here, unlike the words in the turning test below;
    // anything but "Up" leaves FacingUp false.
    EXPECT_FALSE(One(kTowerLowerUp)->GetComponent<AnimatorSetter>()->FacingUp) << "\"Up\" exactly";

    engine::GameObject* field = One(kField);
    // The field's collider is 3 by 1 and its picture is switched off, while the mine below has a 1
    // by 1 collider and stays visible.
    EXPECT_EQ(field->GetComponent<engine::BoxCollider2D>()->GetSize(), (engine::Vector2{3.0f, 1.0f}));
    EXPECT_FALSE(field->GetComponent<engine::SpriteRenderer>()->IsEnabled());
    engine::GameObject* mine = One(kMine);
    EXPECT_EQ(mine->GetComponent<engine::BoxCollider2D>()->GetSize(), (engine::Vector2{1.0f, 1.0f}));
    EXPECT_TRUE(mine->GetComponent<engine::SpriteRenderer>()->IsEnabled());

    const ZipWire* a = One(kWireA)->GetComponent<ZipWire>();
    EXPECT_EQ(a->id, "A");
    EXPECT_EQ(a->destinationId, "B");
    EXPECT_EQ(a->floorIndex, 3);
    EXPECT_EQ(One(kWireB)->GetComponent<ZipWire>()->floorIndex, -1) << "no number leaves the floor";

    EXPECT_EQ(TutorialLevelMan::GetTiledObject("Desk"), One(kHint)) << "the first registration of a key wins";
}

// Turning adds to the rotation the template brings along, mirroring flips the sign of one scale
// axis, and the lift goes into z.
TEST_F(Spawner, PlacementTurnsMirrorsAndLiftsTheSpawnedObject) {
    Run();
    engine::Transform* t = One(kTurn)->GetTransform();
    // 30 degrees from the template and 180 for down make 210.
    EXPECT_FLOAT_EQ(t->GetLocalRotation(), 210.0f) << "down on top of the template's 30 degrees";
    EXPECT_EQ(t->GetLocalScale(), (engine::Vector3{1.0f, -1.0f, 1.0f}));
    EXPECT_EQ(t->GetLocalPosition(), (engine::Vector3{16.5f, -9.5f, 0.5f}));

    struct Case {
        const char* text;
        float degrees;
    } turns[] = {{"up", 0.0f}, {"DOWN", 180.0f}, {"Right", 270.0f}, {"left", 90.0f}, {"sideways", 0.0f}};
    for (const Case& c : turns) {
        // A fresh object for each word, because turns add up: "DOWN" and then "Right" on one
        // object would not give 270.
        engine::GameObject* go = engine::GameObject::Create("Turn");
        Pellan::Map::TurnSpawnedObject(go, c.text);
        EXPECT_FLOAT_EQ(go->GetTransform()->GetLocalRotation(), c.degrees) << c.text;
        Pellan::Map::MirrorSpawnedObject(go, "HORIZONTAL");
        EXPECT_EQ(go->GetTransform()->GetLocalScale(), (engine::Vector3{-1.0f, 1.0f, 1.0f}));
    }
}

// In a new game the entry with the character's ID supplies name and look, except where the map has
// assigned a name: there the name stays and the look is still taken.
TEST_F(Spawner, CharactersTakeTheMapsAndTheCustomisationsNames) {
    GameCustomisationData::bNewGame = true;
    GameCustomisationData::AddItem(Cast("Prisoner02", "Chosen", 2));
    GameCustomisationData::AddItem(Cast("Prisoner03", "Other", 0));
    Run();
    const Character* inmate = One(kInmate)->GetComponent<Character>();
    EXPECT_EQ(inmate->characterName, "Chosen");
    EXPECT_EQ(inmate->characterID, std::optional<std::string>("Prisoner02"));
    EXPECT_TRUE(inmate->isTeamMate);
    EXPECT_EQ(inmate->customBodyAnimator, "Prefabs/Characters/Custom");
    EXPECT_EQ(inmate->animationPath, "Prefabs/Characters/AnimatorControllers/avatar_2_anims");
    const Character* assigned = One(kAssigned)->GetComponent<Character>();
    EXPECT_EQ(assigned->characterName, "Warden Hale") << "an assigned name wins over the chosen one";
    EXPECT_EQ(assigned->animationPath, "Prefabs/Characters/AnimatorControllers/avatar_0_anims");
    EXPECT_EQ(assigned->customBodyAnimator, "") << "\"../x\" is refused";
    EXPECT_EQ(One(kDeer)->GetComponent<Character>()->characterName, "Rudi");
}

// The same entry is present but bNewGame is not set, so the map's name and the ordinary inmate
// animations are kept.
TEST_F(Spawner, WithoutANewGameTheMapNamesTheCharacters) {
    GameCustomisationData::AddItem(Cast("Prisoner02", "Chosen", 2));
    Run();
    const Character* inmate = One(kInmate)->GetComponent<Character>();
    EXPECT_EQ(inmate->characterName, "Map Name");
    EXPECT_EQ(inmate->animationPath, "Prefabs/Characters/AnimatorControllers/inmate_anims");
}

TEST_F(Spawner, ACharacterTemplateWithoutCharacterIsLoggedAndSkipped) {
    Run();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "map object \"PrisonFurniture_Broken28\""));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "Failed to get the Character script off of the prefab"));
    // The failed character must not remain as a half-made object. One result means it is gone or
    // marked for destruction, and that the entry after it was reached.
    std::vector<engine::GameObject*> broken = Spawned(kBroken);
    ASSERT_EQ(broken.size(), 1u) << "the next entry is still spawned";
    EXPECT_EQ(broken[0]->GetName(), "Plain");
    // kSprite is the last map object, so finding it shows that the spawner ran to the end of the
    // layer.
    EXPECT_NE(One(kSprite), nullptr) << "and so are the objects after it";
}

}  // namespace
