// The hint table: its rows (and what a bad one is told), the maps a hint belongs to, and the
// shipped table, which reads clean and reveals only products the recipe table makes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "TestApp.h"
#include "items/Hint.h"
#include "items/HintManager.h"
#include "items/ItemCrafting.h"

namespace {

// Feeds small hand-written tables to the hint reader and checks the hints, errors and warnings it
// returns, then reads the shipped hint table and compares it with the shipped recipes. An error
// drops its row and a warning reports a repeated key, while the remaining rows are still read; a
// wrong header stops everything. Line numbers are kept beside the hints, so messages and checks
// can point at the row in the text.
struct RowCase {
    const char* name;
    const char* row;
    const char* message;  // "" for a good row
};
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class HintRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(HintRows, BadRowsAreNamedByLineAndSkipped) {
    const RowCase& c = GetParam();
    const std::string text =
        std::string(HintManager::kHintHeader) + "\nText.Tip,5,Vulmo,,false\n" + c.row + "\n";
    const HintManager::HintTable table = HintManager::ReadHintTable(text, "Config/Hints.csv");
    EXPECT_TRUE(table.warnings.empty());
    if (!*c.message) {
        // GoogleTest evaluates the streamed part only when the check fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(table.errors.empty()) << table.errors.front();
        EXPECT_EQ(table.hints.size(), 2u);
        return;
    }
    ASSERT_EQ(table.errors.size(), 1u);
    const std::string error = table.errors[0].ToString();
    // rfind with start 0 can match only at the very beginning, so this is a test for the prefix.
    EXPECT_EQ(error.rfind("Config/Hints.csv:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    ASSERT_EQ(table.hints.size(), 1u) << "the good row stays";
    EXPECT_EQ(table.lines, std::vector<int>{2});
}

// Some cases mark the edge between good and bad. Blanks inside a product name are fine but one at
// its end is not, TRUE is read like true, and a positive number stands for an extra prison while a
// negative one is refused. The huge cost is beyond the 2147483647 that a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(
    HintTable, HintRows,
    ::testing::Values(RowCase{"ARecipe", "Text.Rope,10,Brinot,Rope,TRUE", ""},
                      RowCase{"AProductWithBlanks", "Text.Soap,0,Vulmo,Bar Of Soap,false", ""},
                      RowCase{"AnExtraPrison", "Text.Far,3,4021,,false", ""},
                      RowCase{"TooFewColumns", "Text.A,5,Vulmo,false", "expected 5 columns, found 4"},
                      RowCase{"TooManyColumns", "Text.A,5,Vulmo,,false,x", "expected 5 columns, found 6"},
                      RowCase{"EmptyKey", ",5,Vulmo,,false", "the key is empty"},
                      RowCase{"KeyEndingInDigits", "Text.Tip2,5,Vulmo,,false", "ends in digits"},
                      RowCase{"NegativeCost", "Text.A,-5,Vulmo,,false", "the cost \"-5\""},
                      RowCase{"FractionalCost", "Text.A,2.5,Vulmo,,false", "the cost \"2.5\""},
                      RowCase{"EmptyCost", "Text.A,,Vulmo,,false", "the cost \"\""},
                      RowCase{"HugeCost", "Text.A,99999999999,Vulmo,,false", "the cost \"99999999999\""},
                      RowCase{"UnknownMap", "Text.A,5,Atlantis,,false", "the map \"Atlantis\""},
                      RowCase{"NoMapButTheInvalidOne", "Text.A,5,INVALID,,false", "the map \"INVALID\""},
                      RowCase{"NegativeExtraPrison", "Text.A,5,-3,,false", "the map \"-3\""},
                      RowCase{"BlankAfterTheRecipe", "Text.A,5,Vulmo,Rope ,false", "the recipe \"Rope \""},
                      RowCase{"BadFlag", "Text.A,5,Vulmo,,yes", "hideInJournal \"yes\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HintTable, ARowIsReadIntoItsHintAndARepeatedKeyWarnsAndKeepsTheFirst) {
    const std::string text =
        std::string(HintManager::kHintHeader) +
        "\nText.Rope,10,Brinot,Rope,true\r\n\nText.Far,3,4021,,false\nText.Rope,1,Vulmo,,false\n";
    const HintManager::HintTable table = HintManager::ReadHintTable(text, "H.csv");
    EXPECT_TRUE(table.errors.empty());
    ASSERT_EQ(table.warnings.size(), 1u);
    EXPECT_EQ(table.warnings[0].ToString(), "H.csv:5: a second hint \"Text.Rope\" (line 2); line 2 is used");
    ASSERT_EQ(table.hints.size(), 2u);
    EXPECT_EQ(table.lines, (std::vector<int>{2, 4}));
    const Hint& rope = table.hints[0];
    EXPECT_EQ(rope.m_str_key, "Text.Rope");
    EXPECT_EQ(rope.m_iCost, 10);
    EXPECT_EQ(rope.m_LevelIndex, MapEnum::Brinot);
    EXPECT_EQ(rope.GetMapID(), 1);
    EXPECT_EQ(rope.m_recipe_given, "Rope");
    EXPECT_TRUE(rope.m_hide_in_journal);
    EXPECT_FALSE(rope.m_bUnlocked);
    const Hint& far = table.hints[1];
    EXPECT_EQ(far.m_LevelIndex, MapEnum::INVALID) << "an extra prison";
    EXPECT_EQ(far.GetMapID(), 4021) << "its map is the extra prison's number";
    // The bytes C2 A3 are the pound sign in UTF-8. The literal is split after them because a hex
    // escape takes in every hex digit that follows, and the 3 of the cost would become part of it.
    EXPECT_EQ(far.ToString(),
              "Text.Far \xC2\xA3"
              "3 Unlocked: False");
}

TEST(HintTable, AWrongHeaderReadsNothing) {
    for (const char* text : {"", "key,cost,map,recipe\nText.A,5,Vulmo,,false\n", "a,b\n"}) {
        const HintManager::HintTable table = HintManager::ReadHintTable(text, "H.csv");
        EXPECT_TRUE(table.hints.empty()) << text;
        ASSERT_EQ(table.errors.size(), 1u) << text;
        EXPECT_EQ(table.errors[0].ToString().rfind("H.csv:1: ", 0), 0u) << table.errors[0];
    }
}

std::string Shipped(const std::string& name) {
    // Binary mode hands the line endings over as they are in the file. A file that cannot be
    // opened gives an empty text, which the hint reader reports as a wrong header, so a missing
    // table cannot pass for a clean one.
    std::ifstream in(test::DataPath("Resources/Config/" + name + ".csv"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every prison's hints: Vulmo's sell three tiers and keep a dearest one back, half of them reveal
// recipes, and each revealed product is made by a recipe and described.
TEST(HintTable, TheShippedTableReadsCleanAndRevealsOnlyRecipesThatExist) {
    const HintManager::HintTable table = HintManager::ReadHintTable(Shipped("Hints"), "Config/Hints.csv");
    // One failure is added per message, so a single run lists all the bad rows and not just the
    // first.
    for (const auto& e : table.errors) ADD_FAILURE() << e;
    for (const auto& w : table.warnings) ADD_FAILURE() << w;
    const ItemCrafting::RecipeTable recipes =
        ItemCrafting::ReadRecipeTable(Shipped("Recipes"), "Config/Recipes.csv");
    ASSERT_TRUE(recipes.errors.empty());
    std::set<std::string> products;
    for (const auto& r : recipes.combos) products.insert(*r.finalItem);
    int vulmo = 0, revealing = 0;
    for (const Hint& hint : table.hints) {
        // The counts and the product check below are for Vulmo's hints alone, so other maps' hints
        // are passed over here.
        if (hint.m_LevelIndex != MapEnum::Vulmo) continue;
        ++vulmo;
        if (hint.m_recipe_given.empty()) continue;
        ++revealing;
        EXPECT_TRUE(products.count(hint.m_recipe_given))
            << hint.m_str_key << " reveals " << hint.m_recipe_given;
    }
    EXPECT_GE(vulmo, 9);
    // Three tiers of equal size and one hint more leave a remainder of 1, so together with the
    // bound above there are at least 10.
    EXPECT_EQ(vulmo % 3, 1) << "three full tiers and one dearest hint never offered";
    // Doubling avoids rounding when the count is odd. With 10 hints just 5 may reveal a recipe;
    // with 13 it can be 6 or 7.
    EXPECT_GE(revealing * 2, vulmo - 1) << "about half reveal recipes";
    EXPECT_LE(revealing * 2, vulmo + 1);
}

}  // namespace
