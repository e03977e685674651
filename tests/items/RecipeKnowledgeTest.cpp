// The recipes the player knows, on the first prison: what counts as one recipe, free hint
// unlocks, the defaults of a new profile, crafting's record, loads and writes that wait for the
// profile store, the profile list a game save writes, the save's marker, and loading's duplicates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "framework/ExtendedSave.h"
#include "framework/SaveGame.h"
#include "items/CraftedItemTracking.h"
#include "items/HintManager.h"
#include "items/ItemCrafting.h"
#include "items/ItemManager.h"

namespace {

using Combo = CraftedItemTracking::ItemCombo;

// Follows the known recipes between the tracker's list in memory, the hints they unlock and the
// copy in the profile store. Learning a recipe changes the memory list at once and may unlock a
// hint; Save copies the list to the profile, and Load replaces it with what the profile holds. A
// store that is busy with a write makes both wait, so tests step frames before they look at the
// result. Known and CountOf read the tracker, Stored reads the profile, and comparing the two
// shows which changes have been written.
class RecipeKnowledge : public ::testing::Test {
protected:
    test::FirstPrisonLevel level{0.02};
    CraftedItemTracking* tracker = nullptr;
    HintManager* hints = nullptr;
    ExtendedSave* profile = nullptr;

    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "the first prison did not finish loading";
        level.Frames(2);
        tracker = CraftedItemTracking::Instance();
        hints = HintManager::Instance();
        profile = ExtendedSave::Instance();
        ASSERT_TRUE(tracker && hints && profile);
        // Past this point the list has been read, so no late load can replace what a test adds.
        ASSERT_FALSE(tracker->IsLoadPending()) << "the profile store was ready within two frames";
    }
    // The result points into the tracker's list, so use it before the next add or load, which may
    // move or drop the entry. Of several recipes for one product it gives the first.
    const Combo* Known(const std::string& product) const {
        for (const Combo& c : tracker->GetCraftedItems())
            if (c.finalItem == product) return &c;
        return nullptr;
    }
    // Counts list entries, not the count field inside them: a recipe learnt twice is one entry
    // with a count of 2.
    size_t CountOf(const std::string& product) const {
        size_t n = 0;
        for (const Combo& c : tracker->GetCraftedItems()) n += c.finalItem == product;
        return n;
    }
    // Asks the profile directly, past the tracker, and gives an empty list when nothing has been
    // written under the key.
    std::vector<Combo> Stored() const {
        std::vector<Combo> list;
        profile->GetItemComboList(CraftedItemTracking::sCraftedItemsKey, list);
        return list;
    }
    // The unlock state is left at its default, so a made hint starts locked.
    static Hint Made(const std::string& key, MapEnum map, const std::string& recipe) {
        Hint h;
        h.m_str_key = key;
        h.m_iCost = 5;
        h.m_LevelIndex = map;
        h.m_recipe_given = recipe;
        return h;
    }
};

TEST_F(RecipeKnowledge, ANewProfileKnowsEachDefaultRecipeOnceWithItsHintUnlocked) {
    ASSERT_EQ(tracker->GetCraftedItems().size(), 1u);
    const Combo& trowel = tracker->GetCraftedItems()[0];
    EXPECT_EQ(trowel.finalItem, "Trowel");
    EXPECT_EQ(trowel.itemIn1, "PlasticSpoon");
    EXPECT_EQ(trowel.itemIn2, "Duct Tape");
    EXPECT_EQ(trowel.count, 1);
    EXPECT_TRUE(hints->FindHint("Text.Payphone.Vulmo.Trowel")->GetUnlocked());
}

// Two recipes are the same when the product and the unordered ingredients match; learning one
// again raises its count.
TEST_F(RecipeKnowledge, OneRecipeIsOneProductFromOneSetOfIngredientsInAnyOrder) {
    tracker->AddCraftedItem("Glue Pot", "Glue", "Sock", "", false);
    tracker->AddCraftedItem("Glue Pot", "Sock", "Glue", "", false);
    ASSERT_EQ(CountOf("Glue Pot"), 1u) << "reordered ingredients are the same recipe";
    EXPECT_EQ(Known("Glue Pot")->count, 2);
    tracker->AddCraftedItem("Glue Pot", "Glue", "Comb", "", false);
    EXPECT_EQ(CountOf("Glue Pot"), 2u) << "another set of ingredients is another recipe";
    // "Aa" and "BB" share a 32-bit string hash, so a sum of hashes would take these for one.
    tracker->AddCraftedItem("Twin", "Aa", "Sock", "", false);
    // A times-31 hash gives 65 * 31 + 97 = 2112 for "Aa" and 66 * 31 + 66 = 2112 for "BB", so the
    // names themselves have to be compared.
    tracker->AddCraftedItem("Twin", "BB", "Sock", "", false);
    EXPECT_EQ(CountOf("Twin"), 2u);
    tracker->AddCraftedItem("Glue", "Sock", "Comb", "", false);
    EXPECT_EQ(CountOf("Glue"), 1u) << "the same ingredients of another product";

    CraftedItemTracking* older = tracker;
    // The new component becomes the instance as soon as it is added, before a frame has run.
    auto* newer = engine::GameObject::Create("Managers2")->AddComponent<CraftedItemTracking>();
    EXPECT_EQ(CraftedItemTracking::Instance(), newer) << "a second tracker takes over";
    level.Frames(1);
    // The old tracker is compared as an address and not read, since it need not exist any more
    // after the frame.
    EXPECT_NE(CraftedItemTracking::Instance(), older);
}

TEST_F(RecipeKnowledge, ARecipeFirstLearntUnlocksItsFirstLockedHintOnAnyMapButNotWhenBought) {
    // The keys are listed out of order, and the first by key lies on another map, so neither list
    // order nor the current map can produce the expected T.a.
    hints->SetHints({Made("T.b", MapEnum::Vulmo, "Glue Pot"), Made("T.a", MapEnum::Brinot, "Glue Pot"),
                     Made("T.c", MapEnum::Vulmo, "Glue Pot")});
    hints->PopulateHintLists();
    // The last argument marks the recipe as bought. It is recorded all the same, which is why the
    // next call, not bought, finds it known and unlocks nothing.
    tracker->AddCraftedItem("Glue Pot", "Glue", "Sock", "", true);
    EXPECT_TRUE(hints->GetUnlockedHints().empty()) << "bought: nothing more unlocks";
    tracker->AddCraftedItem("Glue Pot", "Glue", "Sock", "", false);
    EXPECT_TRUE(hints->GetUnlockedHints().empty()) << "known already";
    // A new set of ingredients makes this a recipe learnt for the first time, although its product
    // is known already.
    tracker->AddCraftedItem("Glue Pot", "Glue", "Comb", "", false);
    ASSERT_EQ(hints->GetUnlockedHints().size(), 1u);
    EXPECT_EQ(hints->GetUnlockedHints()[0]->m_str_key, "T.a") << "the first by key, another prison's";
    EXPECT_FALSE(hints->FindHint("T.b")->GetUnlocked());
    tracker->AddCraftedItem("Glue Pot", "Comb", "Sock", "", false);
    EXPECT_EQ(hints->FindHint("T.b")->GetUnlocked(), true) << "each new recipe of it unlocks the next";
    EXPECT_FALSE(hints->FindHint("T.c")->GetUnlocked());
}

TEST_F(RecipeKnowledge, ThePlayersCraftRecordsTheRecipeInInputOrderAnAIsDoesNot) {
    Player* player = Player::GetInstance();
    ItemCrafting* book = player->GetComponent<ItemCrafting>();
    ItemManager* registry = ItemManager::GetInstance();
    ASSERT_TRUE(book && registry);
    // Set high so that the two crafts do not hinge on the intellect he starts with.
    player->character->stats->intellect(100.0f);
    std::vector<engine::GameObject*> out;
    // The two crafts differ in the last argument alone, true for the player's. Each gets three
    // newly made items, so the second does not depend on what the first did with its inputs.
    ASSERT_TRUE(book->Craft({registry->InstantiateItemByName("Duct Tape", false),
                             registry->InstantiateItemByName("PlasticKnife", false),
                             registry->InstantiateItemByName("PlasticFork", false)},
                            out, false));
    EXPECT_FALSE(Known("Wire Cutters")) << "an AI's craft records nothing";
    ASSERT_TRUE(book->Craft({registry->InstantiateItemByName("Duct Tape", false),
                             registry->InstantiateItemByName("PlasticKnife", false),
                             registry->InstantiateItemByName("PlasticFork", false)},
                            out, true));
    const Combo* cutters = Known("Wire Cutters");
    ASSERT_NE(cutters, nullptr);
    // The order is the one the items were handed in, not sorted and not the recipe's own.
    EXPECT_EQ(cutters->itemIn1, "Duct Tape");
    EXPECT_EQ(cutters->itemIn2, "PlasticKnife");
    EXPECT_EQ(cutters->itemIn3, "PlasticFork");
    EXPECT_EQ(cutters->count, 1);
    EXPECT_TRUE(hints->FindHint("Text.Payphone.Vulmo.WireCutters")->GetUnlocked())
        << "a first craft's free hint";
}

TEST_F(RecipeKnowledge, LoadsAndWritesWaitForTheProfileStore) {
    tracker->AddCraftedItem("Glue Pot", "Glue", "Sock", "", false);
    // An unrelated write keeps the store busy, so the Save that follows has to wait.
    profile->SetInt("SomethingElse", 1);
    ASSERT_EQ(profile->result(), ExtSaveResult::kPending);
    tracker->Save();
    EXPECT_TRUE(tracker->IsSavePending()) << "the store has a write of its own to finish";
    EXPECT_TRUE(Stored().empty()) << "nothing written yet";
    // These frames let the store finish its own write and then the waiting list go out.
    level.Frames(2);
    EXPECT_FALSE(tracker->IsSavePending());
    std::vector<Combo> stored = Stored();
    // The default Trowel is stored too and comes first, which puts the new recipe at index 1.
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].finalItem, "Glue Pot");

    // The list stays usable while a load waits; the load then reads what the profile holds.
    tracker->AddCraftedItem("Late", "Comb", "Sock", "", false);
    // Makes the store busy again, this time in front of a load.
    profile->SetInt("SomethingElse", 2);
    tracker->Load();
    EXPECT_TRUE(tracker->IsLoadPending());
    EXPECT_TRUE(Known("Late"));
    level.Frames(2);
    EXPECT_FALSE(tracker->IsLoadPending());
    EXPECT_TRUE(Known("Glue Pot"));
    // Load replaces the list instead of merging into it, so a recipe that was not saved is gone.
    EXPECT_FALSE(Known("Late")) << "never written";
}

class RecipeKnowledgeSaves : public RecipeKnowledge,
                             public ::testing::WithParamInterface<SaveGame::SaveType> {};

// Runs once for each save format; the marker's spelling and the load call differ, the profile's
// part is the same.
TEST_P(RecipeKnowledgeSaves, AGameSaveWritesTheProfileListAndItsMarkerAndALoadReadsTheProfile) {
    const bool xml = GetParam() == SaveGame::SaveType::Original;
    SaveGame* save = SaveGame::Instance();
    tracker->AddCraftedItem("Glue Pot", "Glue", "Sock", "", false);
    std::string text, error;
    ASSERT_TRUE(save->WriteSaveText(GetParam(), text, error)) << error;
    EXPECT_NE(text.find(xml ? "<CraftedItemTracking Marker=\"unused\" />"
                            : "CraftedItemTracking:{Marker:S{unused}}"),
              std::string::npos)
        << "the record is only a marker";
    EXPECT_EQ(text.find("Glue Pot"), std::string::npos) << "the recipes are not in the game save";
    // No frames are needed here, unlike after the unrelated write above: the store was idle, so
    // the list went out during the save.
    std::vector<Combo> stored = Stored();
    ASSERT_EQ(stored.size(), 2u) << "the save wrote the list to the profile";
    EXPECT_EQ(stored[1].finalItem, "Glue Pot");

    // Learnt after the save: a load reads the profile's list back, and the state kept in case the
    // load fails does not write the newer list.
    tracker->AddCraftedItem("Late", "Comb", "Sock", "", false);
    const bool loaded =
        xml ? save->LoadXmlText(text, "save.xml", error) : save->LoadBasicJSonText(text, error);
    ASSERT_TRUE(loaded) << error;
    // The save's own write to the profile is still being finished, and the load waits behind it.
    EXPECT_TRUE(tracker->IsLoadPending()) << "read once the store has written the list";
    level.Frames(2);
    EXPECT_FALSE(tracker->IsLoadPending());
    EXPECT_FALSE(Known("Late"));
    EXPECT_TRUE(Known("Glue Pot"));
    stored = Stored();
    // Still Trowel and Glue Pot: a third entry would mean that the load had written the newer list
    // over the saved one.
    EXPECT_EQ(stored.size(), 2u);
}

// GoogleTest adds the returned word to each test's name, where it must be unique and made of plain
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Formats, RecipeKnowledgeSaves,
                         ::testing::Values(SaveGame::SaveType::Original, SaveGame::SaveType::BasicJSon),
                         [](const auto& info) {
                             return info.param == SaveGame::SaveType::Original ? "Xml" : "TypedText";
                         });

TEST_F(RecipeKnowledge, LoadingKeepsTheFirstOfACopiedRecipeWithTheLargestCount) {
    // The Trowel is stored with its ingredients the other way round from the default, so it has to
    // be recognised as the same recipe; the Rope is stored twice.
    std::vector<Combo> stored = {Combo("Trowel", "Duct Tape", "PlasticSpoon", ""),
                                 Combo("Rope", "Bed Sheet", "Bed Sheet", ""),
                                 Combo("Rope", "Bed Sheet", "Bed Sheet", "")};
    stored[0].count = 5;
    stored[1].count = 2;
    stored[2].count = 3;
    profile->SetItemComboList(CraftedItemTracking::sCraftedItemsKey, &stored);
    level.Frames(1);
    // With the write finished, the Load below reads at once instead of waiting.
    ASSERT_EQ(profile->result(), ExtSaveResult::kSuccess);
    tracker->Load();
    ASSERT_FALSE(tracker->IsLoadPending());
    // Three stored entries and one default come down to two recipes, Trowel and Rope.
    ASSERT_EQ(tracker->GetCraftedItems().size(), 2u);
    EXPECT_EQ(tracker->GetCraftedItems()[0].finalItem, "Trowel") << "the default comes first";
    EXPECT_EQ(tracker->GetCraftedItems()[0].itemIn1, "PlasticSpoon") << "the default's own entry is kept";
    EXPECT_EQ(tracker->GetCraftedItems()[0].count, 5) << "with the stored count, not 1 again";
    // The larger of 2 and 3 is kept; adding them up would give 5.
    EXPECT_EQ(tracker->GetCraftedItems()[1].count, 3);
}

}  // namespace
