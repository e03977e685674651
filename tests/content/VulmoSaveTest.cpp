// End to end on the first prison: a new game changed and saved in each format, loaded onto a fresh
// level, gives back the same player, toilet, desk and floor items, every cell's desk by its owner
// and the player's weapon and outfit; a continued game holds every item where it was saved; the
// developer tool lists the save's records.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "ToolRun.h"
#include "ai/AICharacter_Visitor.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "framework/BasicJSon.h"
#include "framework/LevelItemContainerSaver.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "items/GenericItemContainerManager.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/ToiletInteraction.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

using Format = SaveGame::SaveType;

// A new game on Vulmo, headless, run to the end of loading.
class VulmoLevel : public test::FirstPrisonLevel {
public:
    // The step of a sixtieth of a second is fixed, so frame counts stand for game time: 150 frames
    // are 2.5 seconds. Levels built on the same folder share its saves, which is how a later level
    // can continue what an earlier one saved.
    explicit VulmoLevel(const std::string& dataFolder) : FirstPrisonLevel(1.0 / 60.0, dataFolder) {}
    // Declaring Start here hides the base's Start(int), so tests on this class use the bound of
    // 600. A false result means loading did not finish within it, and nothing of the level may be
    // used then.
    bool Start() { return FirstPrisonLevel::Start(600); }
};

// The component of type T registered under that save id; null for none.
template <class T>
T* Registered(const std::string& id) {
    // A linear walk over the save registry. Alive() is asked before the cast, because a
    // dynamic_cast on an object already destroyed would be undefined.
    for (const SaveGame::SaveableObject& e : SaveGame::Instance()->GetSaveables()) {
        // The first living entry with this id ends the search: if it is not a T the cast gives
        // null, and later entries are not tried.
        if (e.sID == id && e.Alive()) return dynamic_cast<T*>(e.saveInterface);
    }
    return nullptr;
}

// Steps from one component to another on the same object. Paired with
// Registered<engine::Component> it reaches a T whichever component of that object was registered
// for saving; a null from the lookup passes through as null.
template <class T>
T* On(engine::Component* c) {
    return c ? c->GetComponent<T>() : nullptr;
}

// What the test changes and expects back.
struct Snapshot {
    // Numbers the save has to carry; the floats are compared within float rounding, the money
    // exactly.
    float strength = 0.0f, intellect = 0.0f;
    int money = 0;
    engine::Vector3 position;
    bool toiletBlocked = false;
    // Item names in container order, repeats included, so both a lost duplicate and a changed
    // order show as a difference.
    std::vector<std::string> desk;
    std::vector<std::string> floorItems;
    // The position of the last item in the floor list; it keeps its default when the floor is
    // empty.
    engine::Vector3 floorItemAt;
};

// Keeps the container's order and its repeats: two socks give {"Sock", "Sock"}. Each entry is
// dereferenced, so the container must hold no null.
std::vector<std::string> Names(const ItemContainer& c) {
    std::vector<std::string> names;
    for (engine::GameObject* go : c.GetItems()) names.push_back(go->GetName());
    return names;
}

// Finds the floor by type and by id together: the saver must have a container, and "Prison" may
// stand anywhere in its id. The first match wins; null when there is none.
LevelItemContainerSaver* MainFloorItems() {
    for (const SaveGame::SaveableObject& e : SaveGame::Instance()->GetSaveables()) {
        auto* saver = dynamic_cast<LevelItemContainerSaver*>(e.saveInterface);
        if (saver && saver->Items && e.sID.find("Prison") != std::string::npos) return saver;
    }
    return nullptr;
}

// Reads the running level through its singletons and the save registry, so it describes whichever
// level is alive at the call. The player, toilet, desk and floor are dereferenced untested:
// loading must have finished, and the test asserts the last three before its first use.
Snapshot Take() {
    Snapshot s;
    Character* player = Player::GetInstance()->character.Get();
    s.strength = player->stats->strength();
    s.intellect = player->stats->intellect();
    s.money = player->stats->money;
    s.position = player->GetTransform()->GetPosition();
    s.toiletBlocked = On<ToiletInteraction>(Registered<engine::Component>("Toilet_Prisoner04"))->IsBlocked();
    s.desk = Names(*On<ItemContainer>(Registered<engine::Component>("Desk_Prisoner04")));
    ItemContainer* floor = MainFloorItems()->Items.Get();
    s.floorItems = Names(*floor);
    // Guarded because back() on an empty list is undefined.
    if (!floor->GetItems().empty()) s.floorItemAt = floor->GetItems().back()->GetTransform()->GetPosition();
    return s;
}

// The changes of a played game.
void Play() {
    Character* player = Player::GetInstance()->character.Get();
    // Strength and intellect get different values, so a load that swapped the two would be
    // noticed.
    player->stats->strength(77.0f);
    player->stats->intellect(44.0f);
    player->stats->money = 123;
    engine::Vector3 at = player->GetTransform()->GetPosition();
    // One unit along x is far more than the 1e-4 the comparison allows, so a position that was not
    // restored cannot pass.
    player->GetTransform()->SetPosition({at.x + 1.0f, at.y, at.z});
    On<ToiletInteraction>(Registered<engine::Component>("Toilet_Prisoner04"))->SetBlocked(true);
    ItemContainer* desk = On<ItemContainer>(Registered<engine::Component>("Desk_Prisoner04"));
    // Emptied first, so the desk ends up with exactly the two socks below and nothing it started
    // with.
    desk->RemoveAllItems(true);
    ItemManager* items = ItemManager::GetInstance();
    // Two items of one name check that the save keeps repeats apart instead of merging them.
    desk->AddItem(items->InstantiateItemByName("Sock", true), false, false, true);
    desk->AddItem(items->InstantiateItemByName("Sock", true), false, false, true);
    engine::GameObject* dropped = items->InstantiateItemByName("Bar Of Soap", true);
    // Placed at a known spot before the floor container takes it, since the test compares the
    // position of the last floor item.
    dropped->GetTransform()->SetPosition({20.5f, -12.5f, 0.0f});
    MainFloorItems()->Items->AddItem(dropped, false, true, false);
}

// The framework builds a new fixture object for each test, so every test has a folder of its own,
// while the levels and formats inside one test share it.
class VulmoSave : public ::testing::Test {
protected:
    test::ScratchFolder m_Folder;
};

TEST_F(VulmoSave, ANewGameSavedInEachFormatLoadsOntoAFreshLevelAsItWas) {
    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        // These outlive the inner block: the save text and the snapshot are all that passes from
        // the played level to the fresh one.
        std::string save, error;
        Snapshot played;
        {
            // The block ends this level before the next is built. Player, SaveGame and the
            // managers are reached through global instances, so two levels must not be alive
            // together.
            VulmoLevel level(m_Folder.Path());
            ASSERT_TRUE(level.Start()) << "loading never finished";
            ASSERT_NE(Registered<engine::Component>("Toilet_Prisoner04"), nullptr);
            ASSERT_NE(Registered<engine::Component>("Desk_Prisoner04"), nullptr);
            ASSERT_NE(MainFloorItems(), nullptr);
            Play();
            level.Frames(2);
            // Taken after the two frames, so whatever they did to the changed state is already
            // part of what is expected back.
            played = Take();
            // Set by hand because WriteSaveText is called directly; a save through SAVE is handed
            // the period as its argument.
            SaveGame::Instance()->m_SavedInRoutine = RoutineManager::RoutineSubTypes::MorningRollCall;
            ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(format, save, error)) << error;
        }
        VulmoLevel fresh(m_Folder.Path());
        ASSERT_TRUE(fresh.Start()) << "loading never finished";
        // Read before loading to prove that the fresh level differs. If a new game already began
        // with 123 money, a load that did nothing could pass that check.
        const Snapshot start = Take();
        ASSERT_NE(start.money, played.money) << "the fixture changes nothing";
        // The text is loaded from memory; the XML loader takes a name beside it, and this test
        // writes no file called that.
        const bool loaded = format == Format::Original
                                ? SaveGame::Instance()->LoadXmlText(save, "VulmoSave.xml", error)
                                : SaveGame::Instance()->LoadBasicJSonText(save, error);
        ASSERT_TRUE(loaded) << error;
        // No frame runs between the load and this reading, so the load itself must have put
        // everything back by the time it returns.
        const Snapshot back = Take();
        EXPECT_FLOAT_EQ(back.strength, played.strength);
        EXPECT_FLOAT_EQ(back.intellect, played.intellect);
        EXPECT_EQ(back.money, played.money);
        // Both formats keep where people stand.
        EXPECT_NEAR(back.position.x, played.position.x, 1e-4f);
        EXPECT_NEAR(back.position.y, played.position.y, 1e-4f);
        EXPECT_TRUE(back.toiletBlocked);
        EXPECT_EQ(back.desk, played.desk);
        EXPECT_EQ(back.floorItems, played.floorItems);
        EXPECT_NEAR(back.floorItemAt.x, played.floorItemAt.x, 1e-4f);
        EXPECT_NEAR(back.floorItemAt.y, played.floorItemAt.y, 1e-4f);

        // The same save now goes to disk, for the developer tool to read as a file.
        const std::string file = m_Folder / (format == Format::Original ? "Vulmo.xml" : "Vulmo.bjsn");
        if (format == Format::Original) {
            std::ofstream(file, std::ios::binary) << save;
        } else {
            // The typed text is scrambled before it is written, so the tool has to undo that
            // before the plain ids looked for below can appear. Both branches write in binary
            // mode, so no line ending is altered.
            const std::vector<uint8_t> bytes = SaveGame::ScrambleSaveText(save);
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
        }
        const test::ToolRun dump = test::RunTool("save dump '" + file + "'");
        EXPECT_EQ(dump.code, 0) << dump.err;
        // Looked for as substrings: "Desk_Prisoner" is met by "Desk_Prisoner04" or by any other
        // prisoner's desk.
        std::vector<std::string> ids = {"Player_Prisoner04", "Desk_Prisoner", "Toilet_Prisoner",
                                        "SaveGeneral", "Layer_ItemContainer"};
        // Adds Guard_Guard01 to Guard_Guard06; the fixed "0" in front is right for one-digit
        // numbers.
        for (int i = 1; i <= 6; ++i) ids.push_back("Guard_Guard0" + std::to_string(i));
        for (const std::string& id : ids)
            EXPECT_NE(dump.out.find(id), std::string::npos) << id << "\n" << dump.out;
    }
}

TEST_F(VulmoSave, DesksByOwnerAndThePlayersWeaponAndOutfitComeBackInEachFormat) {
    // Each cell desk gets its own number of socks; the player holds a baton in a guard's uniform.
    auto desks = [] {
        // One pair for each inmate and the player: the owner's id and the names in his desk.
        std::vector<std::pair<std::string, std::vector<std::string>>> out;
        const GenericItemContainerManager* owners = GenericItemContainerManager::GetInstance();
        for (const Character* c : Character::allCharacters) {
            // Only these two roles are looked up; their characterID is dereferenced without a
            // test, so it must be set.
            if (c->role != Character::eRole::Inmate && c->role != Character::eRole::Player) continue;
            const engine::GameObject* desk = owners->GetDeskByOwnerID(*c->characterID);
            // A missing desk is written down as "no desk", which differs from the empty list of a
            // desk with nothing in it.
            out.emplace_back(*c->characterID, desk ? Names(*desk->GetComponent<ItemContainer>())
                                                   : std::vector<std::string>{"no desk"});
        }
        // Sorted by owner id, so the order in which a level happens to list its characters does
        // not matter.
        std::sort(out.begin(), out.end());
        return out;
    };
    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        std::string save, error;
        std::vector<std::pair<std::string, std::vector<std::string>>> played;
        {
            VulmoLevel level(m_Folder.Path());
            ASSERT_TRUE(level.Start()) << "loading never finished";
            ItemManager* items = ItemManager::GetInstance();
            // Counts inmates only, as the others are skipped before it is raised. The player's
            // desk keeps its starting items but is still compared.
            int n = 0;
            for (const Character* c : Character::allCharacters) {
                if (c->role != Character::eRole::Inmate) continue;
                engine::GameObject* desk =
                    GenericItemContainerManager::GetInstance()->GetDeskByOwnerID(*c->characterID);
                ASSERT_NE(desk, nullptr) << *c->characterID;
                auto* contents = desk->GetComponent<ItemContainer>();
                contents->RemoveAllItems(true);
                // The count runs 1, 2, 3, 1 and so on: n = 0 gives one sock, n = 2 three, n = 3
                // one again. No desk is left empty, and contents exchanged between neighbours in
                // the list would show.
                for (int i = 0; i <= n % 3; ++i)
                    contents->AddItem(items->InstantiateItemByName("Sock", false), false, true, true);
                ++n;
            }
            Character* player = Player::GetInstance()->character.Get();
            ASSERT_TRUE(player->GiveWeapon("Baton"));
            // The worn outfit comes off before the guard's goes on, and the item handed back is
            // destroyed so that it does not stay behind in the level.
            ItemObject* worn = player->TakeOutfit();
            engine::Destroy(worn->GetGameObject());
            ASSERT_TRUE(player->GiveOutfit(Character::eOutfit::Guard));
            level.Frames(2);
            played = desks();
            SaveGame::Instance()->m_SavedInRoutine = RoutineManager::RoutineSubTypes::MorningRollCall;
            ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(format, save, error)) << error;
        }
        VulmoLevel fresh(m_Folder.Path());
        ASSERT_TRUE(fresh.Start()) << "loading never finished";
        // Without this difference the comparison after the load would also hold for a load that
        // did nothing.
        ASSERT_NE(desks(), played) << "the fixture changes the desks";
        const bool loaded = format == Format::Original
                                ? SaveGame::Instance()->LoadXmlText(save, "VulmoSave.xml", error)
                                : SaveGame::Instance()->LoadBasicJSonText(save, error);
        ASSERT_TRUE(loaded) << error;
        // One frame lets the items replaced by the load go before the desks are read.
        fresh.Frames(1);
        EXPECT_EQ(desks(), played);
        const Character* player = Player::GetInstance()->character.Get();
        ASSERT_NE(player->weapon(), nullptr);
        // The item is known by its name here, while the outfit is checked twice: as the item held
        // and as the outfit the character counts as wearing. A load could restore one without the
        // other.
        EXPECT_EQ(player->weapon()->GetGameObject()->GetName(), "Baton");
        ASSERT_NE(player->outfit(), nullptr);
        EXPECT_EQ(player->outfit()->GetGameObject()->GetName(), "Guards Outfit");
        EXPECT_EQ(player->currentOutfit, Character::eOutfit::Guard) << "the loaded outfit is worn";
        EXPECT_TRUE(player->IsDisguised());
    }
}

// The player, the inmates and the guards, as far as the typed text keeps them: where, facing,
// stats, state, pocket and outfit.
std::vector<std::string> People() {
    // One text line for each person, so that a whole cast can be compared at once and a difference
    // can be read in the failure message.
    std::vector<std::string> out;
    for (const Character* c : Character::allCharacters) {
        // A visitor keeps no record: between visits it waits hidden at its spawn point.
        if (!c->characterID || c->GetComponent<AICharacter_Visitor>()) continue;
        const engine::Vector3 at = c->GetTransform()->GetPosition();
        // std::to_string writes six decimals, so positions, timers and stats must agree to that
        // precision.
        std::string line = *c->characterID + " at " + std::to_string(at.x) + "," + std::to_string(at.y) +
                           " facing " + std::to_string(static_cast<int>(c->facingDirection));
        if (const CharacterStats* s = c->stats.Get())
            line += " hp " + std::to_string(s->health()) + " str " + std::to_string(s->strength());
        // A timer is written only while its state holds; a leftover value on someone who is up or
        // free makes no difference.
        line += c->isKnockedOut ? " out " + std::to_string(c->koTimer) : "";
        line += c->isBound ? " bound " + std::to_string(c->boundTimer) : "";
        line += " outfit " + std::to_string(static_cast<int>(c->currentOutfit));
        if (c->inventory)
            for (const std::string& item : Names(*c->inventory)) line += " " + item;
        out.push_back(line);
    }
    // Each line starts with the id, so sorting lines up the same person in both lists, whatever
    // order the characters were registered in.
    std::sort(out.begin(), out.end());
    return out;
}

// The player's floor as the world shows it and as his drawing and collisions follow it: the floor,
// its layer, each renderer's sorting layer, and the floors whose layers he collides with.
std::string PlayerFloor() {
    // Joins what the world says and what follows from it in one string, so a load that restored
    // the floor number but not the drawing or the collisions still differs.
    const GameWorldManager* world = GameWorldManager::GetInstance();
    std::string text = "floor " + std::to_string(world->uCurrentFloorIndex) + " " + world->strCurrentFloor;
    std::vector<engine::Renderer*> renderers;
    Player::GetInstance()->GetGameObject()->GetComponentsInChildren(renderers, true);
    for (const engine::Renderer* r : renderers) text += " " + r->GetSortingLayerName();
    text += " collides";
    const int player = engine::LayerMask::NameToLayer("Player");
    for (size_t i = 0; i < world->Floors.size(); ++i) {
        const int layer = engine::LayerMask::NameToLayer(world->Floors[i]->GetLayerName());
        // A floor whose name has no physics layer gives a negative number and is left out before
        // the collision table is asked. If the player collides with floor 0 alone, the text ends
        // in "collides 0".
        if (layer >= 0 && !engine::Physics2D::GetIgnoreLayerCollision(player, layer))
            text += " " + std::to_string(i);
    }
    return text;
}

TEST_F(VulmoSave, EveryPersonResumesAsSavedAndSavesTheSameAgain) {
    std::string save, error;
    std::vector<std::string> played;
    std::string playedFloor;
    {
        VulmoLevel level(m_Folder.Path());
        ASSERT_TRUE(level.Start()) << "loading never finished";
        level.Frames(2);
        Character* player = Player::GetInstance()->character.Get();
        ASSERT_TRUE(player->GiveWeapon("Baton"));
        // Disguised, and down in the tunnels.
        engine::Destroy(player->TakeOutfit()->GetGameObject());
        ASSERT_TRUE(player->GiveOutfit(Character::eOutfit::Guard));
        GameWorldManager::GetInstance()->SetPlayersFloor(0, true);
        level.Frames(1);
        // Both flags make sure that just one inmate is knocked out and just one guard bound.
        bool inmateOut = false, guardBound = false;
        int n = 0;
        for (Character* c : Character::allCharacters) {
            const engine::Vector3 at = c->GetTransform()->GetPosition();
            // The shift goes 0.25, 0.5, 0.75 and round again, and the facing cycles through four
            // values, so people next to each other in the list differ.
            c->GetTransform()->SetPosition({at.x + 0.25f * static_cast<float>(n % 3 + 1), at.y, at.z});
            c->facingDirection = static_cast<Character::eDirection>(n % 4);
            // Strength is 20 plus the place in the list, a value of its own for each person, so
            // records given to the wrong person cannot cancel out.
            if (c->stats) c->stats->strength(20.0f + static_cast<float>(n));
            if (!inmateOut && c->role == Character::eRole::Inmate) {
                c->isKnockedOut = inmateOut = true;
                c->koTimer = 6.5f;
            } else if (!guardBound && c->role == Character::eRole::Guard && c->combat) {
                // A guard without combat is passed over, because the health set here is read from
                // it.
                c->isBound = guardBound = true;
                c->boundTimer = 12.0f;
                c->stats->health(c->combat->recoveryHealth);
            }
            ++n;
        }
        // Without one of each, the timers would go untested.
        ASSERT_TRUE(inmateOut && guardBound);
        // Read and saved with no frame in between: a frame could run the timers down from 6.5 and
        // 12 or move someone, and the save would no longer match.
        played = People();
        playedFloor = PlayerFloor();
        SaveGame::Instance()->m_SavedInRoutine = RoutineManager::RoutineSubTypes::MorningRollCall;
        ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(Format::BasicJSon, save, error)) << error;
    }
    VulmoLevel fresh(m_Folder.Path());
    ASSERT_TRUE(fresh.Start()) << "loading never finished";
    fresh.Frames(2);
    ASSERT_NE(People(), played) << "the fixture changes the people";
    ASSERT_NE(PlayerFloor(), playedFloor) << "the fixture moves the player to another floor";
    ASSERT_TRUE(SaveGame::Instance()->LoadBasicJSonText(save, error)) << error;
    // Again before any frame runs, for the same reason.
    const std::vector<std::string> back = People();
    EXPECT_TRUE(Player::GetInstance()->character->IsDisguised());
    // Must hold before the loop, which uses one index for both lists; comparing line by line then
    // names the person who differs.
    ASSERT_EQ(back.size(), played.size());
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], played[i]);
    // Loaded over a new game, the records destroyed this level's own map items (queued to come
    // back); a continued game starts without them, so they are no part of what was loaded.
    ItemManager::GetInstance()->m_ItemContainer_TrackedItems.clear();
    // The loaded level is saved again without a frame in between, so any difference comes from
    // loading or saving and not from play.
    std::string again;
    ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(Format::BasicJSon, again, error)) << error;
    // Record by record.
    std::unique_ptr<BasicJSon> first = BasicJSon::CreateFromText(save),
                               second = BasicJSon::CreateFromText(again);
    ASSERT_TRUE(first && second);
    // The empty name asks for the children of the root, which are the records themselves.
    const BasicJSon::ObjectList* records = first->GetNodesChildren("");
    ASSERT_NE(records, nullptr);
    for (const auto& record : *records) {
        // Looked up by name, so the order of the records in the two saves may differ. Both are
        // compared as written-out text, which covers all they contain.
        const BasicJSon* other = second->GetObject(record->GetName());
        ASSERT_NE(other, nullptr) << record->GetName();
        EXPECT_EQ(other->OutputText(true), record->OutputText(true)) << "a loaded game saves what it loaded";
    }
    // The items the record replaced are gone at the end of the frame; the new ones follow the floor.
    fresh.Frames(1);
    // Checked after a frame has run, so it also shows that the world's update leaves the restored
    // floor alone.
    EXPECT_EQ(PlayerFloor(), playedFloor);
}

// Every item of the level by its holder: the container's object, owner and tile, or what it
// hangs from when no container holds it. Sorted item names per holder.
std::map<std::string, std::vector<std::string>> Holdings() {
    std::map<std::string, std::vector<std::string>> out;
    for (const ItemObject* item : engine::FindObjectsOfType<ItemObject>(true)) {
        const engine::Transform* parent = item->GetTransform()->GetParent();
        // Items directly below the manager's own list object are in no holder and are left out.
        if (parent && parent->GetGameObject()->GetName() == ItemManager::kItemsListName) continue;
        std::string holder = "loose";
        const ItemContainer* c = item->GetParentContainer();
        // The item's link to a container is not enough: it counts as held only if that container
        // lists it too. Without a container the list is empty, and the parent decides.
        const std::vector<engine::GameObject*> held = c ? c->GetItems() : std::vector<engine::GameObject*>{};
        if (std::find(held.begin(), held.end(), item->GetGameObject()) != held.end()) {
            // Rounded down, not cut off: -12.5 gives tile -13, where a plain cast would give -12
            // and put both sides of zero on one tile.
            const engine::Vector3 at = c->GetTransform()->GetPosition();
            holder = c->GetGameObject()->GetName() + "@" + c->GetOwnerID() + " " +
                     std::to_string(static_cast<int>(std::floor(at.x))) + "," +
                     std::to_string(static_cast<int>(std::floor(at.y)));
        } else if (parent) {
            holder = "under " + parent->GetGameObject()->GetName();
        }
        // Holders with the same text share one entry, so their items are counted together.
        out[holder].push_back(item->GetGameObject()->GetName());
    }
    // Order inside a holder is not compared here; repeated names stay in the list and are.
    for (auto& [holder, names] : out) std::sort(names.begin(), names.end());
    return out;
}

// Saved through the game's own save and continued as the front end does: every desk, counter,
// bench, bed, pocket, worn outfit and floor holds what it held, a changed counter and bench too.
TEST_F(VulmoSave, EveryHolderKeepsItsItemsThroughASaveInEachFormat) {
    // SAVE takes no format, so it is set for the run. The destructor clears it even when an ASSERT
    // leaves the test early, which keeps the choice from reaching later tests.
    struct RunFormat {
        explicit RunFormat(Format f) { SaveGame::SetRunSaveType(f); }
        ~RunFormat() { SaveGame::SetRunSaveType(std::nullopt); }
    };
    for (Format format : {Format::Original, Format::BasicJSon}) {
        SCOPED_TRACE(format == Format::Original ? "XML" : "typed text");
        const RunFormat runFormat(format);
        std::map<std::string, std::vector<std::string>> played;
        {
            VulmoLevel level(m_Folder.Path());
            ASSERT_TRUE(level.Start()) << "loading never finished";
            level.Frames(2);
            bool counter = false, bench = false;
            // Changes the first counter and the first workbench found, one losing all its items
            // and one gaining a sock, so the save must carry both kinds of change.
            for (ItemContainer* c : engine::FindObjectsOfType<ItemContainer>(true)) {
                const std::string& name = c->GetGameObject()->GetName();
                if (name == "Counter" && !counter) {
                    counter = true;
                    c->RemoveAllItems(true);
                } else if (name == "Workbench" && !bench) {
                    bench = true;
                    c->AddItem(ItemManager::GetInstance()->InstantiateItemByName("Sock", false), false, true,
                               true);
                }
            }
            ASSERT_TRUE(counter && bench) << "Vulmo has a kitchen counter and a workbench";
            // Taken right before the save, with no frame in which an item could change hands.
            played = Holdings();
            ASSERT_TRUE(SaveGame::Instance()->SAVE(RoutineManager::GetCurrentRoutinePeriod()));
            // The level runs on for a few frames after the save is asked for, before the block
            // closes it.
            level.Frames(3);
        }
        test::FirstPrisonLevel fresh(1.0 / 60.0, m_Folder.Path());
        // Continue, not Start: the game begins from the save in the shared folder instead of being
        // loaded over a new game.
        ASSERT_TRUE(fresh.Continue(600)) << "loading never finished";
        fresh.Frames(2);
        const std::map<std::string, std::vector<std::string>> back = Holdings();
        // The totals catch items lost or doubled overall; the loops after them tell at which
        // holder.
        size_t playedCount = 0, backCount = 0;
        for (const auto& [holder, names] : played) playedCount += names.size();
        for (const auto& [holder, names] : back) backCount += names.size();
        EXPECT_EQ(backCount, playedCount);
        for (const auto& [holder, names] : played) {
            auto it = back.find(holder);
            EXPECT_TRUE(it != back.end() && it->second == names)
                << holder << ": " << ::testing::PrintToString(names) << " came back as "
                << (it == back.end() ? std::string("nothing") : ::testing::PrintToString(it->second));
        }
        // The opposite direction is needed because a holder without items has no entry: if the
        // emptied counter came back full, only this loop would name it.
        for (const auto& [holder, names] : back)
            EXPECT_TRUE(played.count(holder))
                << "new holder " << holder << ": " << ::testing::PrintToString(names);
    }
}

}  // namespace
