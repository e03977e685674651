// The names registry: lookups, renames and random draws.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "ai/NamesManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace {

// Works on a registry of three inmates, two guards and the player, seeded so that its draws
// repeat. The log silencer is declared before the app, so it is built first and destroyed last and
// covers the app's whole life.
class NamesTest : public testing::Test {
protected:
    void SetUp() override {
        names = engine::GameObject::Create("Level")->AddComponent<NamesManager>();
        for (const char* id : {"I1", "I2", "I3"}) names->AddName(id, std::string("Inmate ") + id, "Inmate");
        for (const char* id : {"G1", "G2"}) names->AddName(id, std::string("Guard ") + id, "Guard");
        names->AddName("P", "Kit", "Player");
        // Added like the others, but its tag has no list to go into, so lookups by id and the slot
        // counts of the draws must not see it.
        names->AddName("Warden", "The Warden", "Visitor");
        engine::Random::InitState(5);
    }
    test::QuietLog quiet;
    test::TestApp app;
    NamesManager* names = nullptr;
};

TEST_F(NamesTest, LookupsAndRenames) {
    EXPECT_EQ(names->GetNameByID("I2"), "Inmate I2");
    EXPECT_EQ(names->GetNameByID("G1"), "Guard G1");
    EXPECT_EQ(names->GetNameByID("P"), "Kit");
    EXPECT_EQ(names->GetNameByID(""), std::nullopt);
    EXPECT_EQ(names->GetNameByID("Warden"), std::nullopt) << "visitors and staff are not registered";

    // A rename needs an id that is already listed under the given tag. Otherwise it returns false
    // and changes nothing.
    EXPECT_TRUE(names->UpdateName("I2", "Lefty", "Inmate"));
    EXPECT_EQ(names->GetNameByID("I2"), "Lefty");
    EXPECT_FALSE(names->UpdateName("I9", "Nobody", "Inmate"));
    EXPECT_FALSE(names->UpdateName("I2", "Guardy", "Guard")) << "the id is no guard";
    EXPECT_FALSE(names->UpdateName("I2", "Who", "Visitor"));
    EXPECT_EQ(names->InmateNames.size(), 3u) << "an unknown id adds nothing";
    // The player is the exception: there is one player entry, so an id never added before is
    // accepted and replaces Kit with Max.
    EXPECT_TRUE(names->UpdateName("P2", "Max", "Player"));
    EXPECT_EQ(names->GetNameByID("P2"), "Max");

    EXPECT_EQ(names->GetName("Player"), "Max");
    EXPECT_EQ(names->GetName("Visitor"), std::nullopt);
    // An empty tag is not the same as no tag: it matches nobody and gives the empty pair, while a
    // call without an argument draws from all the slots.
    EXPECT_EQ(names->GetRandomIDAndNamePair(""), NamesManager::IdAndName{});
    EXPECT_EQ(names->GetRandomIDAndNamePair("Guard").first[0], 'G');
}

TEST_F(NamesTest, TaglessDrawsGiveEverySlotIncludingTheEmptyOne) {
    constexpr int kDraws = 6000;
    std::map<std::string, int> pairs, randomNames;
    // Six equally likely slots should get about 1000 draws each. The standard deviation is about
    // 29, so a margin of 150 is roughly five of them: wide enough for chance, narrow enough to
    // catch a slot with a different weight.
    for (int i = 0; i < kDraws; ++i) {
        ++pairs[names->GetRandomIDAndNamePair().first];
        ++randomNames[names->GetRandomName()];
    }
    ASSERT_EQ(pairs.size(), 6u) << "three inmates, two guards and the empty pair";
    for (const auto& [id, count] : pairs) EXPECT_NEAR(count, kDraws / 6, 150) << "slot \"" << id << "\"";
    EXPECT_NEAR(randomNames["Kit"], kDraws / 6, 150) << "the extra slot gives the player's name";

    // Creating a second registry is enough to make it the current one. It holds no names, so each
    // draw must give an empty result instead of picking from an empty list.
    NamesManager* empty = engine::GameObject::Create("Other")->AddComponent<NamesManager>();
    EXPECT_EQ(NamesManager::GetInstance(), empty) << "the latest registry is the level's";
    EXPECT_EQ(empty->GetRandomIDAndNamePair(), NamesManager::IdAndName{});
    EXPECT_EQ(empty->GetName("Inmate"), std::nullopt);
    EXPECT_EQ(empty->GetRandomName(), "");
}

}  // namespace
