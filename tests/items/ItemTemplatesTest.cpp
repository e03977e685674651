// The shipped item templates: each loads, is a "GameItem" named like its item, is stocked on
// Vulmo, has an icon and an English name; a broken template is refused naming file and line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Localization.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

// Base for tests that load the real prefabs instead of templates made in code. A test creates its
// own registry and loads it explicitly, so that a log sink or an extra data root can be put in
// place first.
class ItemTemplates : public ::testing::Test {
protected:
    ItemManager* Registry() { return engine::GameObject::Create("Managers")->AddComponent<ItemManager>(); }
    test::QuietLog m_QuietLog;
    test::TestApp m_App;
};

TEST_F(ItemTemplates, EveryTemplateIsACompleteItem) {
    ItemManager* registry = Registry();
    // The sink has to exist before the load, or errors reported while the templates are read would
    // be missed. The first entry is read for the message only when the assertion fails.
    engine::MemoryLogSink log;
    registry->LoadItemPrefabs();
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 0) << log.Entries().front().message;
    // The complete list for this map. Names found one by one plus an equal size mean that the
    // registry holds these and no others, so a new item stocked here has to be added to the list
    // too.
    const std::vector<std::string> names = {"Inmates outfit",
                                            "Guards Outfit",
                                            "Overalls",
                                            "Baton",
                                            "RedKey",
                                            "GreenKey",
                                            "CyanKey",
                                            "YellowKey",
                                            "PurpleKey",
                                            "Soil",
                                            "WallBlock",
                                            "TimberBrace",
                                            "Bed Sheet",
                                            "Pillow",
                                            "BedDummy",
                                            "MediKit",
                                            "Medicine",
                                            "Sleeping Pills",
                                            "PlasticFork",
                                            "PlasticKnife",
                                            "PlasticSpoon",
                                            "Comb Shiv",
                                            "Toothbrush Shiv",
                                            "Bar Of Soap",
                                            "Sock",
                                            "Contraband Pouch",
                                            "RedKeyPlastic",
                                            "GreenKeyPlastic",
                                            "CyanKeyPlastic",
                                            "YellowKeyPlastic",
                                            "PurpleKeyPlastic",
                                            "Poster",
                                            "FakeWallBlock",
                                            "FakeFence",
                                            "FakeVentCover",
                                            "Energy Bar",
                                            "Molten Chocolate",
                                            "Duct Tape",
                                            "Comb",
                                            "Toothbrush",
                                            "Plunger",
                                            "Floor Mop",
                                            "Rake",
                                            "Rope",
                                            "Trowel",
                                            "Shovel",
                                            "Glue",
                                            "FakeFloorTile",
                                            "Chisel",
                                            "Heavy Chisel",
                                            "Wire Cutters",
                                            "Prybar",
                                            "CameraCover",
                                            "Raw Food",
                                            "Cooked Food",
                                            "Dirty Laundry",
                                            "Clean Laundry",
                                            "Letter",
                                            "Parcel"};
    ASSERT_TRUE(registry->ItemResources.has_value());
    EXPECT_EQ(registry->ItemResources->size(), names.size()) << "one template per item";
    std::vector<int> ids;
    for (const std::string& name : names) {
        // Adds the item's name to failures in this block, which would otherwise not tell which
        // pass of the loop they belong to.
        SCOPED_TRACE(name);
        engine::GameObject* go = registry->InstantiateItemByName(name, true);
        ASSERT_NE(go, nullptr) << "no template";
        auto* item = go->GetComponent<ItemObject>();
        EXPECT_EQ(go->GetName(), name);
        EXPECT_EQ(item->GetName(), name);
        EXPECT_TRUE(go->CompareTag("GameItem"));
        // An item without this map in its list would be left out of the registry on it.
        EXPECT_NE(std::find(item->SpawnOnMaps.begin(), item->SpawnOnMaps.end(), MapEnum::Vulmo),
                  item->SpawnOnMaps.end());
        auto* renderer = go->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_NE(renderer->GetSprite(), nullptr) << "no icon " << item->LocalisedName();
        // The text key is built from the localised name, which may differ from the item's own
        // name, so a renamed item needs its text entry checked as well.
        EXPECT_TRUE(Localization::Exists("Text.Item." + item->LocalisedName()));
        // The text can be asked for by name or by item. Both ways must give the same result.
        EXPECT_EQ(Localization::GetItem(name, false), Localization::GetItem(item, false));
        ids.push_back(item->itemId);
    }
    // adjacent_find compares neighbours only, so the ids have to be sorted for two equal ones to
    // meet.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "item ids are unique";
    // The item is called "TimberBrace", so the lookup has to succeed although the given name has a
    // blank. Passing true wraps the text in a colour tag.
    EXPECT_EQ(Localization::GetItem("Timber Brace", true), "[FF0000]Timber Brace[-]")
        << "found without blanks";
    EXPECT_EQ(Localization::GetItem("Comb Shiv", true), "[FF0000]Comb Shiv[-]");
    // An unknown name gives an empty text and a log entry instead of a failure, so a caller that
    // needs the text has to check for it.
    EXPECT_EQ(Localization::GetItem("Rocket", false), "");
    EXPECT_TRUE(log.Contains("item is null item_name: Rocket"));
}

// The checkpoint's items are stocked on another prison, so the first prison's registry leaves
// them out; their templates still give each an icon, an English name and an id of its own.
TEST_F(ItemTemplates, TheCheckpointsItemsAreCompleteToo) {
    ItemManager* registry = Registry();
    // Loaded for comparison. The lookups by name and id below mean something only against a filled
    // registry.
    registry->LoadItemPrefabs();
    for (const char* path :
         {"Prefabs/Items/Stinger", "Prefabs/Items/UnsignedPapers", "Prefabs/Items/SignedPapers"}) {
        SCOPED_TRACE(path);
        // Loaded by path, past the registry, because the registry does not stock these items on
        // this map.
        const auto* t = engine::Resources::Load<engine::Template>(path);
        ASSERT_NE(t, nullptr);
        engine::GameObject* go = engine::Instantiate(t);
        auto* item = go->GetComponent<ItemObject>();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetName(), t->GetName());
        EXPECT_EQ(registry->GetItemByName(item->GetName()), nullptr) << "not stocked on the first prison";
        // The id has to be free among the first prison's items, since a lookup by id could
        // otherwise return the wrong one.
        EXPECT_EQ(registry->GetItemByID(item->itemId), nullptr) << "an id no item of the first prison has";
        EXPECT_NE(go->GetComponent<engine::SpriteRenderer>()->GetSprite(), nullptr) << "an icon";
        EXPECT_TRUE(Localization::Exists("Text.Item." + item->LocalisedName()));
    }
}

// Doors match keys by a part of the item's name ("RedKey" opens with "RedKeyPlastic" too), so
// no other item may carry a key's name, and every key carries one.
TEST_F(ItemTemplates, OnlyKeysCarryAKeyName) {
    ItemManager* registry = Registry();
    registry->LoadItemPrefabs();
    ASSERT_TRUE(registry->ItemResources.has_value());
    const std::vector<std::string> keyNames = {"RedKey", "GreenKey", "CyanKey", "YellowKey", "PurpleKey"};
    int keys = 0;
    for (const auto& entry : *registry->ItemResources) {
        engine::GameObject* item = entry.Get();
        ASSERT_NE(item, nullptr);
        const std::string& name = item->GetName();
        // Searches for the key name anywhere in the item's name. "RedKeyPlastic" counts as named
        // because it contains "RedKey", just as it does for a door.
        const bool named = std::any_of(keyNames.begin(), keyNames.end(), [&](const std::string& k) {
            return name.find(k) != std::string::npos;
        });
        // The call returns an index, and a negative value means that the item lacks the function.
        // Index 0 is a valid hit, so the result must not be used as a plain truth value.
        const bool key = item->GetComponent<ItemObject>()->ItemHasFunctionality(ItemFunctionEnum::Key) >= 0;
        // Equality checks both directions at once: a key without a key name fails, and so does
        // another item that carries one.
        EXPECT_EQ(named, key) << name;
        keys += key;
    }
    EXPECT_EQ(keys, 10) << "five keys and their plastic copies";
}

// The item each outfit is worn as is an outfit of that same kind: a character accepts only the
// kind it was dressed in, so a mismatch loses the clothes of a loaded game.
TEST_F(ItemTemplates, EachOutfitsItemIsAnOutfitOfItsKind) {
    ItemManager* registry = Registry();
    registry->LoadItemPrefabs();
    for (Character::eOutfit outfit :
         {Character::eOutfit::Inmate, Character::eOutfit::Guard, Character::eOutfit::Medic}) {
        // Takes the item name from the character code, so the test follows the same mapping that
        // dressing a character uses.
        const std::string name = Character::OutfitItemName(outfit);
        SCOPED_TRACE(name);
        engine::GameObject* go = registry->InstantiateItemByName(name, false);
        ASSERT_NE(go, nullptr);
        const auto* item = go->GetComponent<ItemObject>();
        EXPECT_TRUE(item->IsOutFit());
        // The two kinds are compared by number, so the item's enum and the character's enum have
        // to keep matching values. Inserting a kind into one of them alone would break the match.
        EXPECT_EQ(static_cast<int>(item->GetOutfit()), static_cast<int>(outfit));
    }
}

// The first prison's stocking: what is dealt can be dealt (a grade, a budget and a holder that
// takes it), what must never be dealt is not, and the vendors have a choice to offer.
TEST_F(ItemTemplates, VulmosSpawnSettingsDealEverydayThingsAndSellToolsAndContraband) {
    ItemManager* registry = Registry();
    registry->LoadItemPrefabs();
    ASSERT_TRUE(registry->ItemResources.has_value());
    int weighted = 0, dealt = 0, contrabandOffered = 0;
    for (const auto& entry : *registry->ItemResources) {
        const auto* item = entry->GetComponent<ItemObject>();
        const std::string& name = item->sName;
        SCOPED_TRACE(name);
        // What must neither be dealt nor sold: keys, outfits, job items, soil, wall blocks and
        // names that begin with "Fake". rfind with position 0 matches at the start only, so "Fake"
        // in the middle of a name does not count.
        const bool never = item->ItemHasFunctionality(ItemFunctionEnum::Key) >= 0 || item->IsOutFit() ||
                           item->bJobItem || name.rfind("Fake", 0) == 0 || name == "Soil" ||
                           name == "WallBlock";
        // Vendor weights are checked before the skip below, because an item with no spawn grade
        // can still be on offer.
        if (item->m_VendorChance > 0.0f) {
            ++weighted;
            contrabandOffered += item->IsContraband();
            EXPECT_FALSE(never) << "never offered";
        }
        // No grade means that the item is not dealt, so its budget and holders need no check.
        if (item->eSpawnChance == ItemSpawnChanceEnum::None) continue;
        ++dealt;
        EXPECT_FALSE(never) << "keys, outfits, evidence, job items and fakes are never dealt";
        EXPECT_GT(item->iMaxItemsInWorld, 0) << "a budget";
        // The flag and the limit must agree for the same holder. An item allowed in desks with a
        // desk limit of 0 and a limit of 2 for guards who are not allowed it would have a grade
        // but no place to go.
        EXPECT_TRUE((item->bSpawnInDesks && item->iMaxSpawnInDesks > 0) ||
                    (item->bSpawnOnPrisoners && item->iMaxSpawnOnPrisoners > 0) ||
                    (item->bSpawnOnGuards && item->iMaxSpawnOnGuards > 0))
            << "a holder that takes it";
    }
    // Lower bounds, not exact numbers, so the balance can be tuned without touching the test as
    // long as the vendors keep a choice and some contraband.
    EXPECT_GE(weighted, 8) << "the vendors' table";
    EXPECT_GT(contrabandOffered, 0);
    EXPECT_GE(dealt, 8);
}

TEST_F(ItemTemplates, AnUnknownEnumNameIsALoadErrorWithFileAndLine) {
    const std::string root = test::FixturePath("roots/items_broken");
    // The broken template lies in a root of its own that is added before the load, so the other
    // tests do not see it.
    engine::DataRoots::AddBundleRoot(root);
    ItemManager* registry = Registry();
    engine::MemoryLogSink log;
    registry->LoadItemPrefabs();
    // Removed right after the load and before the checks, because the list of roots is shared and
    // would otherwise pass the broken item on to later tests.
    engine::DataRoots::RemoveBundleRoot(root);
    EXPECT_EQ(registry->GetItemByName("Broken"), nullptr);
    // The message must name the file with its line and, below, the unknown value itself, so that
    // somebody editing a template can find the mistake from the log alone.
    EXPECT_TRUE(log.Contains("Broken.xml:7")) << (log.Entries().empty() ? "" : log.Entries().front().message);
    EXPECT_TRUE(log.Contains("Teleport"));
}

}  // namespace
