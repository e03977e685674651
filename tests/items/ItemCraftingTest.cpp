// Crafting: recipe keys, the recipe table's reader, crafting with its checks and what comes back,
// previews, the recipe text, and the shipped table through the developer tool.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../world/WorldTestUtil.h"
#include "ToolRun.h"
#include "characters/CharacterStats.h"
#include "engine/core/CultureCompare.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderModule.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemCrafting.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace {

using Combo = ItemCrafting::CraftCombo;

// ---------------------------------------------------------------- keys

TEST(CraftCombo, KeysIgnoreOrderAndNeverJoinTwoSetsAlike) {
    // The key is built from the sorted names, so the order in which a player picks the items does
    // not matter. Both calls give one key, and it starts with "Bar Of Soap" because B sorts before
    // S.
    EXPECT_EQ(Combo("Sock", "Bar Of Soap", "").GetIDString(), Combo("Bar Of Soap", "Sock", "").GetIDString());
    EXPECT_EQ(Combo("Sock", "Bar Of Soap", "").GetIDString().find("Bar Of Soap"), 0u) << "sorted";
    EXPECT_EQ(Combo("c", "A", "b").GetIDString(), Combo("b", "c", "A").GetIDString())
        << "culture order, any case";
    // Joining the names without a separator would turn both sets into "ABC" and let one recipe
    // stand in for another. The next check guards the same mix-up between a three-item and a
    // two-item set.
    EXPECT_NE(Combo("AB", "C", "").GetIDString(), Combo("A", "BC", "").GetIDString());
    EXPECT_NE(Combo("A", "B", "C").GetIDString(), Combo("AB", "C", "").GetIDString());

    EXPECT_TRUE(Combo("A", "B", "").IsValid2());
    EXPECT_TRUE(Combo("A", "B", "C").IsValid3());
    // AddItem drops the empty name, so "" and "A" leave a list of one. A valid pair needs two real
    // names, hence the refusal by IsValid2.
    Combo set;
    set.AddItem("");
    set.AddItem("A");
    EXPECT_EQ(set.GetItems(), std::vector<std::string>{"A"}) << "empty names are left out";
    EXPECT_FALSE(set.IsValid2());
}

// ---------------------------------------------------------------- the table

struct RowCase {
    // Becomes the test's name suffix through the lambda at the end of the suite, so it must hold
    // letters and digits without spaces.
    const char* name;
    const char* row;
    // Looked up as a substring of the reported error, so a case can give just the telling part of
    // the message.
    const char* message;  // "" for a good row
};
// Found by GoogleTest through its argument type, so a failing case is printed by its name instead
// of as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class RecipeRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(RecipeRows, BadRowsAreNamedByLineAndSkipped) {
    const RowCase& c = GetParam();
    const std::string text = std::string(ItemCrafting::kRecipeHeader) + "\nA,B,C,,true\n" + c.row + "\n";
    const ItemCrafting::RecipeTable table = ItemCrafting::ReadRecipeTable(text, "Config/Recipes.csv");
    if (!*c.message) {
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty error list.
        EXPECT_TRUE(table.errors.empty()) << table.errors.front().ToString();
        EXPECT_EQ(table.combos.size(), 2u);
        return;
    }
    // An assertion that stops the test, because errors[0] is read right after it.
    ASSERT_EQ(table.errors.size(), 1u);
    EXPECT_EQ(table.errors[0].File, "Config/Recipes.csv");
    EXPECT_EQ(table.errors[0].Line, 3);
    EXPECT_NE(table.errors[0].Message.find(c.message), std::string::npos) << table.errors[0].ToString();
    ASSERT_EQ(table.combos.size(), 1u) << "the good row stays";
    EXPECT_EQ(table.lines, std::vector<int>{2});
}

// The columns are product, three ingredients and the flag. "D,E,F,true" splits into four fields
// and is refused, while a quoted "D,E" counts as one field holding a list of two products. Parts
// of such a list are checked one by one, so "D, E" fails for the blank before its E and "D," for
// its empty second part. In the last row the comma ends the \x1f escape, which would otherwise
// take in following hex digits.
INSTANTIATE_TEST_SUITE_P(
    ItemCrafting, RecipeRows,
    ::testing::Values(RowCase{"ThreeIngredients", "D,E,F,G,false", ""},
                      RowCase{"BoolInAnyCase", "D,E,F,,TRUE", ""},
                      RowCase{"QuotedProductWithAComma", "\"D,E\",F,G,,false", ""},
                      RowCase{"TooFewColumns", "D,E,F,true", "expected 5 columns, found 4"},
                      RowCase{"TooManyColumns", "D,E,F,,true,x", "expected 5 columns, found 6"},
                      RowCase{"EmptyProduct", ",E,F,,true", "the product is empty"},
                      RowCase{"OneIngredient", "D,E,,,true", "fewer than two ingredients"},
                      RowCase{"NoFirstIngredient", "D,,F,,true", "fewer than two ingredients"},
                      RowCase{"ThirdWithoutSecond", "D,E,,G,true", "a third ingredient without a second"},
                      RowCase{"BadBool", "D,E,F,,yes", "shownByDefault \"yes\""},
                      RowCase{"EmptyBool", "D,E,F,,", "shownByDefault \"\""},
                      RowCase{"BlankAfterAName", "D,E ,F,,true", "blanks around the name \"E \""},
                      RowCase{"BlankInAProductPart", "\"D, E\",F,G,,true",
                              "product: blanks around the name \" E\""},
                      RowCase{"EmptyProductPart", "\"D,\",F,G,,true", "product: an empty item name"},
                      RowCase{"ControlCharacter", "D,E\x1f,F,,true", "a control character"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecipeTable, TheFirstOfTwoRecipesWinsWithAWarningNamingBothLines) {
    const std::string text =
        std::string(ItemCrafting::kRecipeHeader) + "\nA,B,C,,true\r\n\nX,C,B,,false\nA,D,E,,false\n";
    const ItemCrafting::RecipeTable table = ItemCrafting::ReadRecipeTable(text, "R.csv");
    EXPECT_TRUE(table.errors.empty());
    // Duplicates are warnings, not errors: the rows stay in the table, and the choice between them
    // is made later, when the book builds its lookup.
    ASSERT_EQ(table.warnings.size(), 2u);
    EXPECT_EQ(table.warnings[0].ToString(),
              "R.csv:4: a second recipe for the ingredients of line 2; line 2 is used");
    EXPECT_EQ(table.warnings[1].ToString(), "R.csv:5: a second recipe for \"A\" (line 2); line 2 is used");
    EXPECT_EQ(table.lines, (std::vector<int>{2, 4, 5})) << "blank lines are skipped, lines still counted";

    ItemCrafting book;
    book.craftingCombos = table.combos;
    // Start fills craftDict from craftingCombos. It is called by hand here because this book
    // belongs to no game object and no frame is run.
    book.Start();
    EXPECT_EQ(book.craftDict.size(), 2u);
    EXPECT_EQ(book.craftDict.at(Combo("C", "B", "").GetIDString()), "A") << "first set wins";
    EXPECT_EQ(book.GetItemComboFromProductName("A")->itemIn1, "B") << "first product wins";
    EXPECT_FALSE(book.GetItemComboFromProductName("Z"));
}

TEST(RecipeTable, AWrongHeaderReadsNothing) {
    // The three texts are an empty file, a header lacking its last column and an unrelated header.
    // The second one carries a good row, which must still not be read.
    for (const char* text : {"", "finalItem,itemIn1,itemIn2,itemIn3\nA,B,C,,true\n", "a,b\n"}) {
        const ItemCrafting::RecipeTable table = ItemCrafting::ReadRecipeTable(text, "R.csv");
        EXPECT_TRUE(table.combos.empty()) << text;
        ASSERT_EQ(table.errors.size(), 1u) << text;
        EXPECT_EQ(table.errors[0].ToString().rfind("R.csv:1: ", 0), 0u) << table.errors[0].ToString();
    }
}

TEST(RecipeTable, RemoveEmptyClosesUpTheTextsAndLeavesTheFlags) {
    ItemCrafting book;
    // The middle recipe is the empty one. Closing the gap moves C's texts from slot 2 to slot 1
    // and shortens the list from three to two.
    book.craftingCombos = {{"A", "a", "b", "", true}, {"", "", "", "", false}, {"C", "c", "d", "", false}};
    book.RemoveEmpty();
    ASSERT_EQ(book.craftingCombos.size(), 2u);
    EXPECT_EQ(book.craftingCombos[1].finalItem, "C");
    EXPECT_FALSE(book.craftingCombos[1].shownByDefault) << "the empty slot's flag stayed";
    // A list with nothing but empty recipes is a special case: it keeps its size instead of
    // shrinking to zero.
    book.craftingCombos = {{"", "", "", "", true}};
    book.RemoveEmpty();
    EXPECT_EQ(book.craftingCombos.size(), 1u) << "only empty recipes: unchanged";
}

// ---------------------------------------------------------------- crafting

// The four-floor level's player with stats, a pocket and the recipe book, over a registry of
// small templates.
class Crafting : public ::testing::Test {
protected:
    // The order matters here: the registry needs its list before Template can append to it, and
    // the recipes must be in place before the first frame, which starts the book and builds its
    // lookup.
    Crafting() {
        stats = level.playerObject->AddComponent<CharacterStats>();
        level.character->stats = stats;
        registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        // Creates an empty list, so the registry holds just the small templates added below and
        // not the shipped items.
        registry->ItemResources.emplace();
        for (const char* name : {"A", "B", "Sock", "Bar Of Soap", "Glue", "Key", "Spare", "Trowel"})
            Template(name, 0);
        // The intellect of 45 and the id 7 are relied on by later tests: one for the missing
        // points in the message, the other for the entry in the crafted-id statistic.
        Template("Product", 45)->itemId = 7;
        Template("Job Product", 0)->bJobItem = true;
        ItemObject* key = registry->GetItemByName("Key")->GetComponent<ItemObject>();
        // Makes the key a tool that survives crafting, so Craft has to hand it back after the
        // product.
        key->bDestroyOnCraft = false;
        book = level.playerObject->AddComponent<ItemCrafting>();
        // The recipes cover the special cases: a product list, an ingredient that is kept, a job
        // item and "Ghost", which has no template on purpose. Product and Trowel share two
        // ingredients and differ by the Key, so they have different keys.
        book->craftingCombos = {{"A,B", "Sock", "Glue", "", true},
                                {"Product", "Sock", "Bar Of Soap", "Key", false},
                                {"Job Product", "Glue", "Bar Of Soap", "", false},
                                {"Ghost", "Spare", "Glue", "", false},
                                {"Trowel", "Sock", "Bar Of Soap", "", false}};
        level.app.Frames(1);
        // Well above the 45 that Product asks for, so crafting passes the intellect check unless a
        // test lowers the value.
        stats->intellect(100.0f);
    }

    // Adds an inactive template to the registry and sorts the list again, so it is in culture
    // order after each call. The sort moves list entries, not the items, so the returned pointer
    // stays good for further setup.
    ItemObject* Template(const std::string& name, int intellect) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        go->SetActive(false);
        auto* item = go->AddComponent<ItemObject>();
        item->sName = name;
        item->iIntellectRequirementToCraft = intellect;
        auto& list = *registry->ItemResources;
        list.emplace_back(go);
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
            return engine::CultureCompare(a->GetName(), b->GetName()) < 0;
        });
        return item;
    }
    // Made items in the player's pocket, in order.
    std::vector<engine::GameObject*> Pocket(std::vector<std::string> names) {
        std::vector<engine::GameObject*> items;
        for (const std::string& name : names) {
            engine::GameObject* go = registry->InstantiateItemByName(name, false);
            // Checked because a full pocket would refuse the item, and the test would then go on
            // with inputs lying outside the container.
            EXPECT_TRUE(level.character->item_inventory->AddItem(go));
            items.push_back(go);
        }
        return items;
    }
    // Made items lying nowhere.
    std::vector<engine::GameObject*> Made(std::vector<std::string> names) {
        std::vector<engine::GameObject*> items;
        for (const std::string& name : names) items.push_back(registry->InstantiateItemByName(name, false));
        return items;
    }
    // Runs one frame first so that a box raised by the last call can appear, then returns the text
    // of the first active box, or an empty string when there is none.
    std::string MessageShown() {
        level.app.Frames(1);
        const auto boxes = engine::FindObjectsOfType<MessageBox>(false);
        return boxes.empty() ? "" : boxes[0]->m_label_message->GetText();
    }

    // Declared first, so it is built before the pointers below are set and outlives them on
    // teardown. Those pointers refer to components inside the level and own nothing.
    worldtest::WorldLevel level;
    CharacterStats* stats = nullptr;
    ItemManager* registry = nullptr;
    ItemCrafting* book = nullptr;
};

TEST_F(Crafting, TheProductComesFirstThenTheInputsKeptWhileConsumedOnesLeaveTheirContainer) {
    // The order differs from the recipe's Sock, Bar Of Soap, Key, to show that Craft matches the
    // set and not the sequence.
    std::vector<engine::GameObject*> inputs = Pocket({"Key", "Sock", "Bar Of Soap"});
    // References are used instead of raw pointers because both items are destroyed by the craft.
    // Get() gives null once an object is gone, which is checked after a frame has passed.
    const engine::Ref<engine::GameObject> sock(inputs[1]), soap(inputs[2]);
    std::vector<engine::GameObject*> output;
    ASSERT_TRUE(book->Craft(inputs, output, true));
    ASSERT_EQ(output.size(), 2u);
    EXPECT_EQ(output[0]->GetName(), "Product");
    EXPECT_EQ(output[1], inputs[0]) << "the key is not destroyed on crafting";
    const std::vector<engine::GameObject*> pocket = level.character->inventory->GetItems();
    // The product is missing from the pocket as well: Craft returns it in the output and leaves it
    // to the caller to place it.
    EXPECT_EQ(pocket, std::vector<engine::GameObject*>{inputs[0]}) << "only the key stays in the pocket";
    level.app.Frames(1);
    EXPECT_FALSE(sock.Get());
    EXPECT_FALSE(soap.Get());
    EXPECT_EQ(stats->GetNumberOfItemsCrafted(), 1);
    // Without this statistic the craft above still succeeded, so the counting must cope with a
    // missing stat.
    EXPECT_EQ(level.stats->FindStat(StatSystem::CraftItemIDs), nullptr) << "the fixture has no id set";
}

TEST_F(Crafting, AProductListGivesEachOfItsItemsAndPreviewsThemAll) {
    std::set<std::string> made;
    // The product is drawn at random from "A,B". Fixed seeds make the sixteen draws repeatable,
    // and together they must yield both names.
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        std::vector<engine::GameObject*> output;
        ASSERT_TRUE(book->Craft(Pocket({"Glue", "Sock"}), output, true));
        made.insert(output[0]->GetName());
        level.character->inventory->RemoveAllItems(true);
        level.app.Frames(1);
    }
    EXPECT_EQ(made, (std::set<std::string>{"A", "B"}));
    // The preview makes no draw: it lists both possible products in the order of the recipe. Fewer
    // than two or more than three inputs match no recipe and give an empty list.
    EXPECT_EQ(book->GetCraftPreviewItems(Made({"Sock", "Glue"})), (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(book->GetCraftPreviewItems(Made({"Sock"})).empty());
    EXPECT_TRUE(book->GetCraftPreviewItems({}).empty());
    EXPECT_TRUE(book->GetCraftPreviewItems(Made({"Sock", "Glue", "A", "B"})).empty()) << "four inputs";
}

TEST_F(Crafting, RefusalsChangeNothing) {
    // Set up before the crafts so that it catches the error logged for Ghost, the one case whose
    // recipe is found but whose product cannot be made.
    engine::MemoryLogSink log;
    struct Case {
        const char* what;
        std::vector<std::string> inputs;
    } cases[] = {{"no recipe", {"Sock", "A"}},
                 {"one item", {"Sock"}},
                 {"four items", {"Sock", "Glue", "A", "B"}},
                 {"a product with no template", {"Spare", "Glue"}}};
    for (const Case& c : cases) {
        std::vector<engine::GameObject*> inputs = Pocket(c.inputs);
        std::vector<engine::GameObject*> output;
        EXPECT_FALSE(book->Craft(inputs, output, true)) << c.what;
        EXPECT_TRUE(output.empty()) << c.what;
        // Compares the same objects in the same order, so an item taken out and put back elsewhere
        // would fail too.
        EXPECT_EQ(level.character->inventory->GetItems(), inputs) << c.what;
        // Empties the pocket between cases, so leftovers neither fill it up nor disturb the next
        // comparison.
        level.character->inventory->RemoveAllItems(true);
        level.app.Frames(1);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no item \"Ghost\" to craft"));
    std::vector<engine::GameObject*> output;
    EXPECT_FALSE(book->Craft({}, output, true));
}

TEST_F(Crafting, TooLittleIntellectAsksForTheMissingWholePoints) {
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    UIPanelManager::Instance()->m_MessageBoxTemplate =
        engine::Resources::Load<engine::Template>(MessageBox::kTemplatePath);
    // Product needs 45, so 45 - 39.6 = 5.4 points are missing, and the message shows this as 6.
    stats->intellect(39.6f);
    std::vector<engine::GameObject*> inputs = Pocket({"Key", "Sock", "Bar Of Soap"});
    std::vector<engine::GameObject*> output;
    EXPECT_FALSE(book->Craft(inputs, output, true));
    EXPECT_EQ(MessageShown(), "You are not smart enough to make this yet.\nYou need 6 more intellect.");
    EXPECT_EQ(level.character->inventory->Count(), 3);

    output.clear();
    // The refused craft left the three items untouched, so they can be used again. Passing false
    // as the last argument skips the intellect check and the player's count.
    EXPECT_TRUE(book->Craft(inputs, output, false)) << "an AI craft asks for no intellect";
    EXPECT_EQ(stats->GetNumberOfItemsCrafted(), 0) << "and counts nothing";
}

TEST_F(Crafting, APlayerCraftCountsIntoTheStatisticsAndJobItemsAreNotCounted) {
    // The fixture has no statistics, so both are created here: one holds a count per item id, the
    // other a single running total.
    level.stats->InitStats(2, 0);
    level.stats->CreateStat("Crafted", StatSystem::CraftItemIDs, StatSystem::ST_ID_HOLDER);
    level.stats->CreateStat("CraftedItems", StatSystem::CraftedItem_NOTINTUTORIAL, StatSystem::ST_COUNTER);
    std::vector<engine::GameObject*> output;
    // These inputs lie in no container, which Craft accepts. The output vector is reused below
    // without clearing, since this test looks at the counts and not at the products.
    ASSERT_TRUE(book->Craft(Made({"Sock", "Bar Of Soap", "Key"}), output, true));
    // Item id 7 is Product's, made once.
    EXPECT_EQ(level.stats->FindStat(StatSystem::CraftItemIDs)->m_IDHolder, (std::map<int, int>{{7, 1}}));
    EXPECT_EQ(level.stats->GetStat(StatSystem::CraftedItem_NOTINTUTORIAL), 1.0f);
    ASSERT_TRUE(book->Craft(Made({"Sock", "Bar Of Soap", "Key"}), output, false));
    EXPECT_EQ(level.stats->GetStat(StatSystem::CraftedItem_NOTINTUTORIAL), 1.0f)
        << "an AI craft counts nothing";
    // Glue with Bar Of Soap gives Job Product. The craft succeeds, yet the count stays at the 1
    // from the first craft.
    ASSERT_TRUE(book->Craft(Made({"Glue", "Bar Of Soap"}), output, true));
    EXPECT_EQ(stats->GetNumberOfItemsCrafted(), 1) << "a job item is no crafted item";
}

TEST_F(Crafting, TheRecipeTextNamesTheProductThenEachIngredient) {
    std::string text;
    ItemManager::CreateRecipeString("Trowel", text, false, false);
    // The ingredient's template is named "Bar Of Soap" but the text says "Bar of Soap", so the
    // names shown are the translated ones and not the registry keys.
    EXPECT_EQ(text, "To make Trowel you need:\n\n\tSock\n\tBar of Soap") << "the names in English";
    engine::MemoryLogSink log;
    // The text still holds the Trowel recipe at this point, so finding it empty afterwards proves
    // that a failed lookup clears it.
    EXPECT_EQ(ItemManager::CreateRecipeString("Nothing", text, false, true), nullptr);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no recipe for \"Nothing\""));
}

// ---------------------------------------------------------------- the shipped table

TEST(RecipesTool, TheShippedTableIsCleanAndABrokenOneIsReported) {
    test::ToolRun r = test::RunTool("recipes check");
    EXPECT_EQ(r.code, 0) << r.out << r.err;
    const std::string broken = ::testing::TempDir() + "recipes_broken.csv";
    {
        // The file must be closed before the tool runs, or the buffered rows might not be on disk
        // yet.
        std::FILE* f = std::fopen(broken.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(
            "finalItem,itemIn1,itemIn2,itemIn3,shownByDefault\nTrowel,PlasticSpoon,Nope,,true\nX,Y,,,true\n",
            f);
        std::fclose(f);
    }
    // The path is quoted in case the temporary folder has a blank in its name.
    r = test::RunTool("recipes check '" + broken + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find(":2: \"Nope\" is no item"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(":3: fewer than two ingredients"), std::string::npos) << r.out;
    EXPECT_EQ(test::RunTool("recipes frobnicate").code, 2);
    EXPECT_EQ(test::RunTool("recipes check a b").code, 2);
}

}  // namespace
