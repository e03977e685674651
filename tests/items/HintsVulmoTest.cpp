// The payphone's hints on the first prison: the shipped hints and their texts, the three tiers and
// their turns, maps with few hints, an extra prison's hints, buying and its refusals, and the
// "HintManager" record in both save formats with what a load may change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ToolRun.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "framework/Localization.h"
#include "framework/SaveGame.h"
#include "items/CraftedItemTracking.h"
#include "items/HintManager.h"
#include "world/MapsConfiguration.h"

namespace {

using Result = HintManager::PurchaseResult;

// Builds an unsaved hint and writes the map twice, as the enum and as its number. Tests about an
// extra prison pass MapEnum::INVALID and then overwrite the number alone. An empty recipe makes a
// plain tip that names no item.
Hint Made(const std::string& key, int cost, MapEnum map = MapEnum::Vulmo, const std::string& recipe = "") {
    Hint h;
    h.m_str_key = key;
    h.m_iCost = cost;
    h.m_LevelIndex = map;
    h.m_LevelIndexInt = static_cast<int>(map);
    h.m_recipe_given = recipe;
    return h;
}

// Swaps the first occurrence only. The ASSERT ends this helper and not the calling test, so after
// a miss the test goes on with the text unchanged and the failure already recorded.
void Replace(std::string& text, const std::string& what, const std::string& with) {
    const size_t at = text.find(what);
    ASSERT_NE(at, std::string::npos) << what;
    text.replace(at, what.size(), with);
}

// Every test loads the prison afresh and starts from the shipped hints. Tests that need other
// hints call SetHints and then usually PopulateHintLists, because the offers are made from the
// built lists. The hint manager and the stats are borrowed pointers into the running level.
class VulmoHints : public ::testing::Test {
protected:
    test::FirstPrisonLevel level{0.02};
    HintManager* hints = nullptr;
    CharacterStats* stats = nullptr;

    void SetUp() override {
        // A failed ASSERT in SetUp keeps the test body from running, so the tests may use hints
        // and stats without checking them.
        ASSERT_TRUE(level.Start(500)) << "the first prison did not finish loading";
        level.Frames(2);
        hints = HintManager::Instance();
        ASSERT_NE(hints, nullptr) << "MainScene's managers have no hint manager";
        Player* player = Player::GetInstance();
        ASSERT_TRUE(player && player->character && player->character->stats);
        stats = player->character->stats.Get();
    }

    // Ten hints of this map, keys T.a .. T.j, with the costs of the tiers' example.
    void TenHints() {
        // Already in rising order. Ten hints make three tiers of 10 / 3 = 3, which leaves the
        // tenth, at 60, in no tier.
        const int costs[] = {5, 5, 10, 15, 20, 25, 30, 40, 50, 60};
        std::vector<Hint> made;
        // The cast keeps 'a' + i a character, as the sum alone is an int. The last one, i = 9,
        // gives "T.j".
        for (int i = 0; i < 10; ++i) made.push_back(Made(std::string("T.") + char('a' + i), costs[i]));
        hints->SetHints(made);
        hints->PopulateHintLists();
    }
    std::string Offers() const {
        std::string keys;
        // Joins the keys in the order they are offered, so a comparison checks the order of the
        // tiers as well as their content. No offers give an empty string.
        for (const Hint* h : hints->GetPayphoneHints()) keys += (keys.empty() ? "" : " ") + h->m_str_key;
        return keys;
    }
    Result Buy(const std::string& key, int money) {
        // Sets the money outright before each purchase, so what an earlier purchase left over
        // never counts. A test can then read the exact change from stats->money.
        stats->money = money;
        return hints->TryPurchaseHint(key);
    }
};

TEST_F(VulmoHints, TheShippedHintsAreOfferedByTierAndEveryTextIsThere) {
    EXPECT_FALSE(hints->ListsPending()) << "built once loading finished and the recipes were ready";
    // One hint from each of the three tiers, the cheap tier first. The trowel is missing because
    // it is already unlocked, and a tier offers a locked hint while it has one.
    EXPECT_EQ(Offers(),
              "Text.Payphone.Vulmo.Rope Text.Payphone.Vulmo.WireCutters Text.Payphone.Vulmo.FakeWall");
    const Hint* trowel = hints->FindHint("Text.Payphone.Vulmo.Trowel");
    ASSERT_NE(trowel, nullptr);
    EXPECT_TRUE(trowel->GetUnlocked()) << "the trowel is a recipe every player knows";
    ASSERT_EQ(hints->GetUnlockedHints().size(), 1u);
    EXPECT_EQ(hints->GetUnlockedHints()[0], trowel);
    // Goes through the whole table and not just the three offers, so a missing text is found even
    // for a hint that no tier shows yet.
    for (const auto& hint : hints->GetHints()) {
        EXPECT_TRUE(Localization::Exists(hint->m_str_key)) << hint->m_str_key;
        // A hint without a recipe is a tip and has no item description to look up.
        if (hint->m_recipe_given.empty()) continue;
        std::string key = "Text.Item." + hint->m_recipe_given + ".Desc";
        // Item names may hold spaces but text keys do not: "Bed Sheet" would become
        // "Text.Item.BedSheet.Desc".
        std::erase(key, ' ');
        EXPECT_TRUE(Localization::Exists(key)) << key;
    }
    for (const char* key : {"Text.Locked", "Text.Unlocked", "Text.Payphone.NotEnoughMoney",
                            "Text.UI.CraftingHintTitle", "Text.Payphone.Title", "Text.Payphone.Prompt"})
        EXPECT_TRUE(Localization::Exists(key)) << key;
}

TEST_F(VulmoHints, AHintRevealingAProductNoRecipeMakesIsWarnedOfOnceAndSoldAsATip) {
    // The sink has to exist before the lists are built, since the warning is logged during that
    // work.
    engine::MemoryLogSink log;
    hints->SetHints({Made("T.x", 5, MapEnum::Vulmo, "Golden Key"), Made("T.y", 6, MapEnum::Vulmo, "Rope")});
    hints->PopulateHintLists();
    level.Frames(2);
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "\"T.x\" reveals \"Golden Key\", which no recipe makes"));
    // The second hint reveals a product that does have a recipe, so the warning depends on the
    // product and not on naming one.
    EXPECT_FALSE(log.Contains("\"T.y\""));
    // Counts all entries and not just this warning, so building the lists again must log nothing
    // whatever.
    const size_t warnings = log.Entries().size();
    hints->PopulateHintLists();
    EXPECT_EQ(log.Entries().size(), warnings) << "once a level";
    CraftedItemTracking* tracker = CraftedItemTracking::Instance();
    // Taken before the purchase, so that the comparison below shows whether the sale added a
    // record.
    const size_t known = tracker->GetCraftedItems().size();
    EXPECT_EQ(Buy("T.x", 5), Result::Bought) << "bought and unlocked all the same";
    EXPECT_EQ(tracker->GetCraftedItems().size(), known) << "no recipe to record";
}

TEST_F(VulmoHints, TenHintsMakeThreeTiersThatTakeTurnsOnOneCounter) {
    TenHints();
    EXPECT_EQ(Offers(), "T.a T.d T.g") << "{5, 5, 10}, {15, 20, 25}, {30, 40, 50}: the cheapest of each";
    EXPECT_EQ(Buy("T.a", 5), Result::Bought);
    EXPECT_EQ(stats->money, 0) << "money equal to the cost leaves 0";
    EXPECT_EQ(Offers(), "T.b T.d T.g") << "the tier's next locked hint takes its place";
    EXPECT_EQ(Buy("T.b", 5), Result::Bought);
    // This purchase unlocks the last hint of the first tier, and the offers are chosen again
    // straight away. That choice takes the first turn, counter 0, which is why T.a comes back
    // below.
    EXPECT_EQ(Buy("T.c", 10), Result::Bought);
    // The first tier is all unlocked: it offers its hints in turn, each time the offers are chosen.
    EXPECT_EQ(Offers(), "T.a T.d T.g");
    hints->RePopulatePayphoneHints();
    EXPECT_EQ(Offers(), "T.b T.d T.g");
    // One counter for the three tiers: with the second tier unlocked too, both move on it.
    for (const char* key : {"T.d", "T.e", "T.f"}) hints->FindHint(key)->Unlock();
    hints->RePopulatePayphoneHints();
    // A tier with all its hints unlocked picks by the counter modulo 3 and then moves it on. The
    // first tier takes 2 % 3 = 2, T.c, and the second takes 3 % 3 = 0, T.d. The third tier still
    // has a locked hint, so it takes no turn.
    EXPECT_EQ(Offers(), "T.c T.d T.g") << "counter 2, then 3";
    hints->RePopulatePayphoneHints();
    // 4 % 3 = 1 gives T.b and 5 % 3 = 2 gives T.f. With two tiers sharing the counter, each moves
    // two places per choice instead of one.
    EXPECT_EQ(Offers(), "T.b T.f T.g") << "counter 4, then 5";
    for (const char* key : {"T.g", "T.h", "T.i"}) hints->FindHint(key)->Unlock();
    // Now all three tiers take turns, so six choices move the counter on by eighteen. The hint
    // outside the tiers must stay out of every one of them, although it is the last one still
    // locked.
    for (int i = 0; i < 6; ++i) {
        hints->RePopulatePayphoneHints();
        EXPECT_EQ(Offers().find("T.j"), std::string::npos) << "the dearest (60) is never offered";
        EXPECT_EQ(hints->GetPayphoneHints().size(), 3u);
    }
}

TEST_F(VulmoHints, AMapWithUnderThreeHintsOffersThemAllByCostAndOneWithNoneNothing) {
    struct Case {
        const char* name;
        std::vector<Hint> hints;
        const char* offers;
    };
    // The cheapest of its case, so it must come first. On a map this small an unlocked hint is
    // offered like a locked one.
    Hint unlocked = Made("T.u", 1);
    unlocked.Unlock();
    // Each case holds fewer than three hints of this map, too few for a tier each. The third and
    // fourth cases differ only in needing the sort by cost: 9 before 4 in the table becomes 4
    // before 9 in the offers.
    const Case cases[] = {
        {"none", {}, ""},
        {"only another prison's", {Made("T.x", 5, MapEnum::Brinot)}, ""},
        {"one", {Made("T.x", 5)}, "T.x"},
        {"two, dearer first", {Made("T.x", 9), Made("T.y", 4)}, "T.y T.x"},
        {"two, one unlocked", {Made("T.x", 9), unlocked}, "T.u T.x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hints->SetHints(c.hints);
        hints->PopulateHintLists();
        EXPECT_EQ(Offers(), c.offers);
        // Choosing again must give the same list. With tiers, an unlocked hint could have given
        // way to another here.
        hints->RePopulatePayphoneHints();
        EXPECT_EQ(Offers(), c.offers) << "no turns";
    }
}

TEST_F(VulmoHints, AnExtraPrisonsHintBelongsToItsNumber) {
    MapData* map = MapsConfiguration::GetInstance()->GetCurrentMapInfo();
    ASSERT_NE(map, nullptr);
    // Kept so that the second half can put the real number back and see the offers change with it.
    const int vulmo = map->MapID;
    map->MapID = 4021;
    // Made derives the number from INVALID, so the next line has to replace it. The hint can then
    // be matched by its number alone.
    Hint far = Made("T.far", 5, MapEnum::INVALID);
    far.m_LevelIndexInt = 4021;
    hints->SetHints({far, Made("T.here", 5)});
    // The lists are made for the map's number at the time of the call, so each change of MapID
    // needs a new build before the offers are read.
    hints->PopulateHintLists();
    EXPECT_EQ(Offers(), "T.far");
    map->MapID = vulmo;
    hints->PopulateHintLists();
    EXPECT_EQ(Offers(), "T.here");
}

TEST_F(VulmoHints, ARefusedPurchaseChangesNothingAndABoughtRecipeBecomesKnown) {
    // In no key order and not yet built: the purchase finds its hint by its exact key.
    Hint bought = Made("T.b", 3);
    bought.Unlock();
    Hint unsold = Made("T.a", -1);
    // Two hints reveal the same recipe, so that the end of the test can show that buying one
    // leaves the other locked.
    hints->SetHints({Made("T.z", 15), Made("T.n", 4, MapEnum::Vulmo, "Rope"),
                     Made("T.m", 5, MapEnum::Vulmo, "Rope"), unsold, bought});
    engine::MemoryLogSink log;
    struct Case {
        const char* key;
        int money;
        Result result;
    };
    // Each refusal that is not about money gets 50, more than any hint here costs, so a lack of
    // money cannot be the cause. T.z costs 15 against 10 and is the one case that is too dear. The
    // last key differs from it only in case.
    for (const Case& c : {Case{"T.nope", 50, Result::NoSuchHint}, Case{"T.b", 50, Result::AlreadyUnlocked},
                          Case{"T.a", 50, Result::NotForSale}, Case{"T.z", 10, Result::NotEnoughMoney},
                          Case{"t.z", 50, Result::NoSuchHint}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Buy(c.key, c.money), c.result);
        EXPECT_EQ(stats->money, c.money);
        // The second entry point gives just yes or no and must refuse in the same cases.
        EXPECT_FALSE(hints->PurchaseHint(c.key));
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"T.a\" costs -1 and is not sold"));
    EXPECT_FALSE(hints->FindHint("T.z")->GetUnlocked());
    // T.b carries the unlocked flag, but this test has not built the lists, and neither a refusal
    // nor the failed purchases may add anything to this one.
    EXPECT_TRUE(hints->GetUnlockedHints().empty());

    CraftedItemTracking* tracker = CraftedItemTracking::Instance();
    ASSERT_NE(tracker, nullptr);
    // Counted just before the sale, so the new record is known to be the last one and can be read
    // with back().
    const size_t known = tracker->GetCraftedItems().size();
    EXPECT_EQ(Buy("T.m", 10), Result::Bought);
    // 10 less the price of 5.
    EXPECT_EQ(stats->money, 5);
    ASSERT_EQ(tracker->GetCraftedItems().size(), known + 1);
    const CraftedItemTracking::ItemCombo& rope = tracker->GetCraftedItems().back();
    EXPECT_EQ(rope.finalItem, "Rope");
    EXPECT_EQ(rope.itemIn1, "Bed Sheet");
    EXPECT_EQ(rope.count, 1);
    EXPECT_FALSE(hints->FindHint("T.n")->GetUnlocked()) << "a bought recipe unlocks no second hint";
}

// Runs each test once for each save format on the same fixture; GetParam gives the format to write
// and to read back.
class VulmoHintRecord : public VulmoHints, public ::testing::WithParamInterface<SaveGame::SaveType> {};

TEST_P(VulmoHintRecord, RoundTripsAndAnAuthoredHintTakesOnlyItsFlag) {
    const bool xml = GetParam() == SaveGame::SaveType::Original;
    SaveGame* save = SaveGame::Instance();
    ASSERT_NE(save, nullptr);
    Hint* rope = hints->FindHint("Text.Payphone.Vulmo.Rope");
    ASSERT_NE(rope, nullptr);
    // Unlocked before writing, so the saved flag is True, and the edits below look for exactly
    // that text.
    rope->Unlock();
    std::string text, error;
    ASSERT_TRUE(save->WriteSaveText(GetParam(), text, error)) << error;
    // A saved price that is not the table's, and a hint of another prison.
    if (xml) {
        EXPECT_NE(text.find("<HintManager HintCount=\"10\">"), std::string::npos) << text;
        // Changes the price from 5 to 999 and adds an eleventh element right after the rope. The
        // HintCount attribute still says 10.
        Replace(
            text,
            "<Hint TextKey=\"Text.Payphone.Vulmo.Rope\" RecipeGiven=\"Rope\" Cost=\"5\" Unlocked=\"True\" "
            "LevelIndex=\"0\" HideInJournal=\"False\" LevelIndexInt=\"0\" />",
            "<Hint TextKey=\"Text.Payphone.Vulmo.Rope\" RecipeGiven=\"Rope\" Cost=\"999\" Unlocked=\"True\" "
            "LevelIndex=\"0\" HideInJournal=\"False\" LevelIndexInt=\"0\" />"
            "<Hint TextKey=\"Text.Far\" RecipeGiven=\"Rope\" Cost=\"7\" Unlocked=\"False\" LevelIndex=\"-1\" "
            "HideInJournal=\"True\" LevelIndexInt=\"4021\" />");
    } else {
        // The text searched for stops after Unlocked, so the rest of the rope's fields stay behind
        // it. The new hint therefore has to go in front as a complete entry; placed after, it
        // would land inside the rope's braces.
        Replace(text, "Hint:{TextKey:S{Text.Payphone.Vulmo.Rope}RecipeGiven:S{Rope}Cost:I{5}Unlocked:B{TRUE}",
                "Hint:{TextKey:S{Text.Far}RecipeGiven:S{Rope}Cost:I{7}Unlocked:B{FALSE}LevelIndex:I{-1}"
                "HideInJournal:B{TRUE}LevelIndexInt:I{4021}}"
                "Hint:{TextKey:S{Text.Payphone.Vulmo.Rope}RecipeGiven:S{Rope}Cost:I{999}Unlocked:B{TRUE}");
    }
    // Clears the flag in memory, so that a true value after the load must have come from the save.
    rope->m_bUnlocked = false;
    const bool loaded =
        xml ? save->LoadXmlText(text, "save.xml", error) : save->LoadBasicJSonText(text, error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(hints->ListsPending(), !xml) << "XML builds the lists at once, typed text at the next frame";
    level.Frames(1);
    EXPECT_FALSE(hints->ListsPending());
    // Looked up again so that the checks do not depend on the earlier pointer outliving the load.
    rope = hints->FindHint("Text.Payphone.Vulmo.Rope");
    EXPECT_TRUE(rope->GetUnlocked()) << "bought before the save";
    EXPECT_EQ(rope->GetCost(), 5) << "the table's price, not the save's";
    // The ten hints of the table plus the one added to the text. The rope's saved entry updated
    // the existing hint and made no second one.
    EXPECT_EQ(hints->GetHints().size(), 11u);
    const Hint* far = hints->FindHint("Text.Far");
    ASSERT_NE(far, nullptr) << "a hint of another prison is kept as saved";
    EXPECT_EQ(far->GetCost(), 7);
    EXPECT_EQ(far->m_LevelIndex, MapEnum::INVALID);
    EXPECT_EQ(far->GetMapID(), 4021);
    EXPECT_TRUE(far->m_hide_in_journal);
    EXPECT_EQ(Offers(),
              "Text.Payphone.Vulmo.RollCall Text.Payphone.Vulmo.WireCutters Text.Payphone.Vulmo.FakeWall")
        << "rope and trowel unlocked: the first tier offers its last";
}

// The two records as the save file holds them: three hints of the tiers' kinds, and the marker.
TEST_P(VulmoHintRecord, TheRecordsMatchTheGolden) {
    const bool xml = GetParam() == SaveGame::SaveType::Original;
    Hint bought = Made("Text.Tip", 5);
    bought.Unlock();
    bought.m_hide_in_journal = false;
    Hint far = Made("Text.Far", 70, MapEnum::INVALID, "Bar Of Soap");
    far.m_LevelIndexInt = 4021;
    // One unlocked tip of this map, one locked recipe of another prison and one of an extra prison
    // known by its number alone. Together they cover both values of the flag, an empty recipe and
    // a recipe with spaces.
    hints->SetHints({bought, Made("Text.Rope", 10, MapEnum::Brinot, "Rope"), far});
    hints->PopulateHintLists();
    std::string text, error;
    ASSERT_TRUE(SaveGame::Instance()->WriteSaveText(GetParam(), text, error)) << error;
    // Returns the text from the first mark through the first end mark after it, both included. If
    // either is not found it returns a short note naming the start mark, so the golden comparison
    // shows which record is absent.
    const auto cut = [&](const std::string& from, const std::string& to) {
        const size_t a = text.find(from);
        // Passes a missing start on as npos, so the one test below covers both marks.
        const size_t b = a == std::string::npos ? a : text.find(to, a);
        return b == std::string::npos ? std::string("(missing " + from + ")")
                                      : text.substr(a, b + to.size() - a);
    };
    // Each record stops at the first end mark after its start. The marks therefore have to close
    // the outermost level of their record: "]}" ends the hint array and its node, and "}}" ends
    // the marker.
    const std::string records =
        xml ? cut("<HintManager ", "</HintManager>") + "\n" + cut("<CraftedItemTracking ", "/>") + "\n"
            : cut("HintManager:{", "]}") + "\n" + cut("CraftedItemTracking:{", "}}") + "\n";
    test::ExpectGolden(xml ? "saves/hint_records.xml" : "saves/hint_records.bjsn.txt", records);
}

INSTANTIATE_TEST_SUITE_P(Formats, VulmoHintRecord,
                         ::testing::Values(SaveGame::SaveType::Original, SaveGame::SaveType::BasicJSon),
                         [](const auto& info) {
                             // The names become part of the test names, where only letters, digits
                             // and underscores are allowed, and they must differ.
                             return info.param == SaveGame::SaveType::Original ? "Xml" : "TypedText";
                         });

TEST_F(VulmoHints, ATypedHintWithoutACostIsNeverSoldAndASaveWithoutTheRecordBuildsAtOnce) {
    SaveGame* save = SaveGame::Instance();
    std::string text, error;
    ASSERT_TRUE(save->WriteSaveText(SaveGame::SaveType::BasicJSon, text, error)) << error;
    // Edits a copy, because the second half needs the text as it was written.
    std::string withStray = text;
    // Puts an entry with no Cost at the head of the array, before the shipped hints.
    Replace(withStray, "HintManager:{Hints:[",
            "HintManager:{Hints:[Hint:{TextKey:S{Text.Free}RecipeGiven:S{}Unlocked:B{FALSE}LevelIndex:I{0}}");
    ASSERT_TRUE(save->LoadBasicJSonText(withStray, error)) << error;
    EXPECT_TRUE(hints->ListsPending()) << "a typed-text load builds the lists at the next frame";
    level.Frames(1);
    EXPECT_FALSE(hints->ListsPending());
    const Hint* free = hints->FindHint("Text.Free");
    ASSERT_NE(free, nullptr);
    EXPECT_EQ(free->GetCost(), -1) << "typed text's default";
    engine::MemoryLogSink log;
    // A plain comparison would let 100 pay for a price of -1 and leave 101. The sale has to be
    // refused on the price itself, before the money is looked at.
    EXPECT_EQ(Buy("Text.Free", 100), Result::NotForSale);
    EXPECT_EQ(stats->money, 100) << "nobody is paid for a hint";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is not sold"));

    // No record at all: the lists are built during the load.
    const size_t from = text.find("HintManager:{Hints:[");
    // If the start is not found, searching from npos finds nothing either, so the check below
    // catches both.
    const size_t to = text.find("]}", from);
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos) << text;
    // The 2 is the length of "]}", so the closing marks go along with the record.
    text.erase(from, to + 2 - from);
    // Sets a hint without building the lists. That T.x is offered afterwards shows that the load
    // built them, even with no record to read.
    hints->SetHints({Made("T.x", 5)});
    ASSERT_TRUE(save->LoadBasicJSonText(text, error)) << error;
    EXPECT_FALSE(hints->ListsPending());
    EXPECT_EQ(Offers(), "T.x");
}

}  // namespace
