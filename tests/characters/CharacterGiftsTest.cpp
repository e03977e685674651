// Money and items given to a character: the opinion they buy, the lines said to the giver, the
// gift limiter, and the draw of the inmate vendors.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "../ai/ChatTestUtil.h"
#include "characters/CharacterStats.h"
#include "engine/core/Random.h"
#include "framework/Localization.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"

namespace {

using Role = Character::eRole;

// Shared set-up for the gift tests. A test builds a recipient, notes his opinion, hands something
// over with GiveMoney or GiveItem, then compares the opinion and asks LastLine what was said.
// LastLine empties the chat as it reads, so several gifts can be checked in turn without an
// earlier line being taken for a later one.
class Gifts : public chattest::ChatLevel {
protected:
    // An NPC with stats holding that much money.
    Character* Recipient(const std::string& id, const std::string& tag, Role role, int money) {
        Character* c = Npc(id, tag, role);
        c->GetGameObject()->AddComponent<CharacterStats>()->money = money;
        // The component is added after Npc has built the character, so the pointer is set by hand;
        // MoneyGifts reads the balance back through it.
        c->stats = c->GetComponent<CharacterStats>();
        return c;
    }
    // Builds a fresh item for one gift. The value decides opinion and line, contraband matters to
    // guards, and reservedFor is the id of the character the item is meant for, who may be someone
    // other than the receiver.
    static engine::GameObject* Item(const std::string& name, GiftValueEnum value, bool contraband = false,
                                    const std::string& reservedFor = "") {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag("GameItem");
        auto* item = go->AddComponent<ItemObject>();
        item->sName = name;
        item->eGiftValue = value;
        item->bContraband = contraband;
        item->characterId = reservedFor;
        return go;
    }
    // The last line the character said, "" for none; the chat is quiet again afterwards, as it is
    // once a bubble has gone.
    static std::string LastLine(Character* c, Character* expectedTarget) {
        AIChat* chat = ChatOf(c);
        // Leaves before the target check: with nothing said there is no target to compare.
        if (chat->saidLines.empty()) return "";
        // A copy, because clearing saidLines on the next line would leave a reference dangling.
        const AIChat::SaidLine line = chat->saidLines.back();
        chat->saidLines.clear();
        chat->resetChat();
        // A wrong target is a non-fatal failure, so the key still goes back and the caller's own
        // comparison is reported too.
        EXPECT_EQ(line.target.Get(), expectedTarget) << "said to the giver: " << line.key;
        return line.key;
    }
};

// One row of the money table: who receives, what he holds and is offered, and what must follow.
struct MoneyCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold
    // letters, digits or underscores.
    const char* name;
    // Picks the role as well: "Guard" makes a guard, any other tag an inmate.
    const char* tag;
    int held;
    int amount;
    bool fromPlayer;
    // The difference from the opinion before the gift, not the opinion reached.
    float opinionChange;
    const char* line;  // "" for none
};
// gtest finds this by argument type and prints the row's name in a failure; otherwise it would
// dump the struct's bytes.
void PrintTo(const MoneyCase& c, std::ostream* os) {
    *os << c.name;
}

// Gifts is already a gtest fixture, so the row comes in through WithParamInterface; TestWithParam
// would bring in a second testing::Test base.
class MoneyGifts : public Gifts, public testing::WithParamInterface<MoneyCase> {};

TEST_P(MoneyGifts, ChangeMoneyOpinionAndLine) {
    const MoneyCase& m = GetParam();
    const bool guard = std::string(m.tag) == "Guard";
    Character* recipient = Recipient("Someone01", m.tag, guard ? Role::Guard : Role::Inmate, m.held);
    Character* giver = m.fromPlayer ? scene.player : Npc("Prisoner09", "Inmate", Role::Inmate);
    // Read beforehand so that the check does not depend on the opinion an NPC starts with.
    const float before = OpinionOf(recipient)->GetOpinion();

    recipient->GiveMoney(m.amount, giver);

    // A positive amount is added in full even where the opinion is capped: 5 held and 30 given
    // make 35. Zero and negative amounts leave the balance alone, so -5 offered to a holder of 40
    // still leaves 40.
    EXPECT_EQ(recipient->stats->money, m.amount > 0 ? m.held + m.amount : m.held);
    EXPECT_NEAR(OpinionOf(recipient)->GetOpinion() - before, m.opinionChange, 1e-4f);
    EXPECT_EQ(LastLine(recipient, giver), m.line);
}

// With nothing held, an inmate's opinion rises by the amount itself, 12 for 12 and 17 for 17. With
// 200 held, 5 buys a quarter point. The line follows the gain: 0.25 gives Rank0, 12 Rank1, 17
// Rank2 and the capped 25 Rank3. A guard's opinion falls instead, by 13 for a gift of 10.
INSTANTIATE_TEST_SUITE_P(
    Table, MoneyGifts,
    testing::Values(
        MoneyCase{"FiveToARichInmateIsWorthAQuarter", "Inmate", 200, 5, true, 0.25f,
                  "Text.Inmates.Gift.Rank0"},
        MoneyCase{"ThirtyToAPoorInmateIsCappedAt25", "Inmate", 5, 30, true, 25.0f, "Text.Inmates.Gift.Rank3"},
        MoneyCase{"TwelveToAPennilessInmate", "Inmate", 0, 12, true, 12.0f, "Text.Inmates.Gift.Rank1"},
        MoneyCase{"SeventeenToAPennilessInmate", "Inmate", 0, 17, true, 17.0f, "Text.Inmates.Gift.Rank2"},
        MoneyCase{"ABribedGuardThinksLessOfThePlayer", "Guard", 0, 10, true, -13.0f, "Text.Guard.Bribe"},
        MoneyCase{"MoneyFromAnNPCIsMoneyOnly", "Inmate", 0, 12, false, 0.0f, ""},
        MoneyCase{"NothingGivenChangesNothing", "Inmate", 40, 0, true, 0.0f, ""},
        MoneyCase{"ANegativeGiftIsRefused", "Inmate", 40, -5, true, 0.0f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gifts, AFullInventoryRefusesAGiftWithoutEventOrOpinion) {
    Character* inmate = Recipient("Prisoner01", "Inmate", Role::Inmate, 0);
    int events = 0;
    // The event is static and outlives the test, while the handler holds a reference to a local;
    // the key is kept to take it off again at the end.
    const auto key =
        Character::itemGivenEvent.Add([&](engine::GameObject*, Character*, Character*) { ++events; });
    // Filled directly through the inventory, so the chocolate below is the first thing to go
    // through GiveItem.
    for (int i = 0; i < Character::kInventoryCapacity; ++i)
        ASSERT_TRUE(inmate->item_inventory->AddItem(Item("Sock", GiftValueEnum::None)));
    const float before = OpinionOf(inmate)->GetOpinion();

    EXPECT_FALSE(inmate->GiveItem(Item("Chocolate", GiftValueEnum::Medium), scene.player));
    EXPECT_EQ(events, 0);
    EXPECT_EQ(OpinionOf(inmate)->GetOpinion(), before);
    EXPECT_EQ(LastLine(inmate, scene.player), "");
    // A null item is answered with false as well.
    EXPECT_FALSE(inmate->GiveItem(nullptr, scene.player));
    Character::itemGivenEvent.Remove(key);
}

TEST_F(Gifts, EveryItemReceivedIsAnnouncedFromAIGiversToo) {
    Character* inmate = Recipient("Prisoner01", "Inmate", Role::Inmate, 0);
    Character* worker = Npc("Prisoner02", "Inmate", Role::Inmate);
    std::vector<std::pair<Character*, Character*>> seen;
    const auto key =
        Character::itemGivenEvent.Add([&](engine::GameObject*, Character* giver, Character* recipient) {
            // Stored as giver, then recipient, the order in which the event passes them.
            seen.emplace_back(giver, recipient);
        });
    const float before = OpinionOf(inmate)->GetOpinion();

    ASSERT_TRUE(inmate->GiveItem(Item("Parcel", GiftValueEnum::Medium), worker));
    ASSERT_TRUE(inmate->GiveItem(Item("Chocolate", GiftValueEnum::Medium), scene.player));
    EXPECT_EQ(seen,
              (std::vector<std::pair<Character*, Character*>>{{worker, inmate}, {scene.player, inmate}}));
    // One Medium gift is worth 20; had the worker's parcel counted too, the difference would be
    // 40.
    EXPECT_EQ(OpinionOf(inmate)->GetOpinion() - before, 20.0f) << "only the player's gift counts";
    EXPECT_EQ(inmate->item_inventory->GetItemCount(), 2);
    Character::itemGivenEvent.Remove(key);
}

// A disliked gift uses up one of the three places just as a welcome one does: the changes of +20,
// -10 and +20 fill the limiter, and the next gift finds it closed.
TEST_F(Gifts, ThreeGiftsInTenMinutesCountTheFourthHasHadEnough) {
    Character* inmate = Recipient("Prisoner01", "Inmate", Role::Inmate, 0);
    AIOpinionHandler* opinion = OpinionOf(inmate);
    struct Gift {
        GiftValueEnum value;
        float change;
        std::string line;
    };
    const Gift gifts[] = {{GiftValueEnum::Medium, 20.0f, "Text.Inmates.Gift.Rank1"},
                          {GiftValueEnum::Bad_Low, -10.0f, "Text.Inmates.Gift.Rank0"},
                          {GiftValueEnum::Medium, 20.0f, "Text.Inmates.Gift.Rank1"}};
    for (const Gift& g : gifts) {
        // Taken anew for each gift, so every row is checked by its own change and not by the
        // running sum.
        const float before = opinion->GetOpinion();
        ASSERT_TRUE(inmate->GiveItem(Item("Thing", g.value), scene.player));
        EXPECT_NEAR(opinion->GetOpinion() - before, g.change, 1e-4f);
        EXPECT_EQ(LastLine(inmate, scene.player), g.line);
    }
    const float before = opinion->GetOpinion();
    // The item itself is still accepted; the limiter withholds opinion, not the handover.
    ASSERT_TRUE(inmate->GiveItem(Item("Thing", GiftValueEnum::Medium), scene.player));
    EXPECT_EQ(opinion->GetOpinion(), before) << "the fourth changes nothing";
    // Only the start of the key is compared, since the ending is drawn among several lines.
    EXPECT_TRUE(LastLine(inmate, scene.player).starts_with("Text.Inmates.Gift.Rank.Enough"));
    EXPECT_TRUE(inmate->m_bGiftOpinionTimeout);

    // The limiter resets 600 s after the first gift; then gifts count again.
    inmate->m_GiftOpinionTimeoutprogress = inmate->m_GiveOpinionTimeouttreshold - 0.05f;
    // The progress stands 0.05 short of the threshold, so a few frames carry it over instead of
    // ten simulated minutes.
    app.Frames(6);
    EXPECT_FALSE(inmate->m_bGiftOpinionTimeout);
    // The four things given so far are still held; emptying the inventory keeps its capacity from
    // deciding the next gift.
    inmate->item_inventory->RemoveAllItems(true);
    const float later = opinion->GetOpinion();
    ASSERT_TRUE(inmate->GiveItem(Item("Thing", GiftValueEnum::Medium), scene.player));
    EXPECT_NEAR(opinion->GetOpinion() - later, 20.0f, 1e-4f);
    EXPECT_EQ(LastLine(inmate, scene.player), "Text.Inmates.Gift.Rank1");
}

TEST_F(Gifts, AnItemMeantForSomeoneElseIsNoPresentContrabandMakesAGuardTalk) {
    Character* inmate = Recipient("Prisoner01", "Inmate", Role::Inmate, 0);
    const float before = OpinionOf(inmate)->GetOpinion();
    // He takes the letter although it is meant for Prisoner07, so the return value alone does not
    // tell whether a gift counted.
    ASSERT_TRUE(inmate->GiveItem(Item("Letter", GiftValueEnum::High, false, "Prisoner07"), scene.player));
    EXPECT_EQ(OpinionOf(inmate)->GetOpinion(), before);
    EXPECT_EQ(LastLine(inmate, scene.player), "");
    EXPECT_EQ(inmate->m_CurrentOpinionGiftAmount, 0) << "not counted by the limiter";
    ASSERT_TRUE(inmate->GiveItem(Item("Letter", GiftValueEnum::High, false, "Prisoner01"), scene.player));
    EXPECT_EQ(LastLine(inmate, scene.player), "Text.Inmates.Gift.Rank2") << "his own letter is";

    Character* guard = Recipient("Guard01", "Guard", Role::Guard, 0);
    // The item's value is Low, which would give Rank0; for a guard the contraband line takes its
    // place.
    ASSERT_TRUE(guard->GiveItem(Item("Shiv", GiftValueEnum::Low, true), scene.player));
    EXPECT_EQ(LastLine(guard, scene.player), "Text.Guard.ReceiveContraband");
    // Without contraband a guard answers by value, with the same keys as the inmates.
    ASSERT_TRUE(guard->GiveItem(Item("Chocolate", GiftValueEnum::VeryHigh), scene.player));
    EXPECT_EQ(LastLine(guard, scene.player), "Text.Inmates.Gift.Rank3");
}

// Several values share a rank: Low and Bad_Extream both give Rank0, VeryHigh and Extreme both
// Rank3. A draw exactly on a boundary belongs to the upper line, so 0.33 is already the second and
// 0.66 the third.
TEST(GiftTexts, ValuesAndTheEnoughDraw) {
    EXPECT_EQ(Character::GetGiftText(GiftValueEnum::Low), "Text.Inmates.Gift.Rank0");
    EXPECT_EQ(Character::GetGiftText(GiftValueEnum::Bad_Extream), "Text.Inmates.Gift.Rank0");
    EXPECT_EQ(Character::GetGiftText(GiftValueEnum::Medium), "Text.Inmates.Gift.Rank1");
    EXPECT_EQ(Character::GetGiftText(GiftValueEnum::High), "Text.Inmates.Gift.Rank2");
    EXPECT_EQ(Character::GetGiftText(GiftValueEnum::VeryHigh), "Text.Inmates.Gift.Rank3");
    EXPECT_EQ(Character::GetGiftText(GiftValueEnum::Extreme), "Text.Inmates.Gift.Rank3");
    EXPECT_EQ(Character::EnoughGiftTextFor(0.32f), "Text.Inmates.Gift.Rank.Enough1");
    EXPECT_EQ(Character::EnoughGiftTextFor(0.33f), "Text.Inmates.Gift.Rank.Enough2") << "not the third";
    EXPECT_EQ(Character::EnoughGiftTextFor(0.65f), "Text.Inmates.Gift.Rank.Enough2");
    EXPECT_EQ(Character::EnoughGiftTextFor(0.66f), "Text.Inmates.Gift.Rank.Enough3");
}

// The gift keys end in digits but are no variants of one another: each names its own row, with
// random responses on as well.
TEST(GiftTexts, EachRankKeyNamesItsOwnRow) {
    test::QuietLog quiet;
    test::TestApp app;
    std::set<std::string> texts;
    for (const char* key : {"Text.Inmates.Gift.Rank0", "Text.Inmates.Gift.Rank1", "Text.Inmates.Gift.Rank2",
                            "Text.Inmates.Gift.Rank3"}) {
        const std::string text = Localization::Get(key);
        // A lookup that merely echoed the key would fail here.
        EXPECT_NE(text, key);
        // Were the four rows variants of one another, eight even draws would all hit the same
        // given row with a chance of 1 in 65536.
        for (int draw = 0; draw < 8; ++draw) EXPECT_EQ(Localization::GetRandomValueFromKey(key), text) << key;
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 4u);
    for (const char* key : {"Text.Guard.Bribe", "Text.Guard.ReceiveContraband"}) {
        std::set<std::string> variants;
        // Forty draws leave ample room for three different lines to turn up.
        for (int draw = 0; draw < 40; ++draw) variants.insert(Localization::GetRandomValueFromKey(key));
        EXPECT_GE(variants.size(), 3u) << key << " has several lines";
        EXPECT_EQ(variants.count(key), 0u) << key;
    }
}

// ---------------------------------------------------------------- vendors

TEST_F(Gifts, VendorsAreDrawnAmongInmatesWithoutAFavourHighHandlesFirst) {
    Character* a = Npc("Prisoner01", "Inmate", Role::Inmate);
    Character* b = Npc("Prisoner02", "Inmate", Role::Inmate);
    Character* c = Npc("Prisoner03", "Inmate", Role::Inmate);
    Character* favour = Npc("Prisoner05", "Inmate", Role::Inmate);
    Character* guard = Npc("Guard01", "Guard", Role::Guard);
    // Makes him an inmate with a favour on offer, whom the draw must pass over.
    favour->SetQuestAvailableIndicatorVisibility(true);
    ASSERT_GE(Character::allCharacters.size(), 5u);
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        engine::Random::InitState(seed);
        // Set again for every seed, so each draw has an old handle to take away from someone who
        // cannot be drawn.
        guard->SetVendorNumber(9);
        Character::MakeCharacterVendors(5);
        // Which inmate gets which handle depends on the seed, so the handles are compared as a
        // group; a multiset would also show one given twice.
        std::multiset<int> handles;
        for (Character* inmate : {a, b, c}) {
            handles.insert(inmate->GetVendorNumber());
            // Adding the Item bit changes nothing exactly when it is already set, so other
            // indicator bits may be set beside it.
            EXPECT_TRUE(inmate->m_IndicatorState ==
                        (inmate->m_IndicatorState | Character::IndicatorStatus::Item))
                << "the vendor indicator";
        }
        // Five vendors are asked for but three inmates qualify. Handles run down from 4, so 4, 3
        // and 2 are given out and 1 and 0 stay unused.
        EXPECT_EQ(handles, (std::multiset<int>{4, 3, 2})) << "seed " << seed;
        EXPECT_FALSE(favour->IsVendor()) << "a favour on offer keeps him out";
        EXPECT_FALSE(guard->IsVendor()) << "old handles go first";
        EXPECT_FALSE(guard->HasAVisibleIndicator());
        EXPECT_FALSE(scene.player->IsVendor());
    }
    // Asking for none takes the handles back, and the indicators go with them.
    Character::MakeCharacterVendors(0);
    for (Character* inmate : {a, b, c}) EXPECT_FALSE(inmate->HasAVisibleIndicator());
}

}  // namespace
