// Breakable props (their record id, the wiring to the health component, the sound sources) and the
// festive tree's message (a stage's recipe override, the blank line a hidden hint drops). The tree
// runs on a fixture object on the first prison: no built-in prison has one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/ChristmasTreeState.h"
#include "characters/GenericDamageableObject.h"
#include "characters/Player.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "framework/Localization.h"
#include "items/Hint.h"
#include "items/ItemCrafting.h"
#include "regime/DamageableItem.h"
#include "regime/MissionObject.h"

namespace {

// Makes a clip of 441 zero samples. The test owns it through the returned pointer and hands the
// prop only a raw one, so the clip has to stay in a local until the test is done.
std::unique_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioClip::Create(name, std::vector<int16_t>(441, 0), 1);
}

// Runs props without a level: each test builds its object by hand and lets the app's frames start
// the components on it.
class Props : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    test::TestApp app{0.02};
};

TEST_F(Props, TheIdHasNoSeparatorAfterTheNameAndRoundsDown) {
    engine::GameObject* go = engine::GameObject::Create("Crate");
    // Both coordinates have a fraction and y is negative, so flooring and truncating give
    // different ids: 12.7 becomes 12 either way, but -3.2 becomes -4 by flooring and would be -3
    // by truncation.
    go->GetTransform()->SetPosition({12.7f, -3.2f, 0.0f});
    auto* prop = go->AddComponent<GenericDamageableObject>();
    EXPECT_EQ(prop->GetSID(), "Crate12_-4");
}

TEST_F(Props, AuthoredListsAreKeptAndASecondBreakOnlySounds) {
    auto damaged = Clip("hit");
    auto destroyed = Clip("crash");
    engine::GameObject* go = engine::GameObject::Create("Crate");
    auto* health = go->AddComponent<DamageableItem>();
    // Has to include the function used for the blow further down, or that blow would not count as
    // damage.
    health->m_WhatCanDamageMe = {ItemFunctionEnum::VentBreaking};
    // Wired by the map's authors: the damage list; the zero-health one is left to the prop.
    health->m_OnDamage = {"OnDamage"};
    // Added ahead of the prop, so that when the prop looks for sources it finds this one for its
    // damaged clip and has to add another for the destroyed clip.
    engine::AudioSource* only = go->AddComponent<engine::AudioSource>();
    auto* prop = go->AddComponent<GenericDamageableObject>();
    prop->m_DamagedClip = damaged.get();
    prop->m_DestroyedClip = destroyed.get();
    // The prop does its wiring in this frame, so the clips and the authored list must be set
    // before it.
    app.Frames(1);
    EXPECT_TRUE(health->m_OnDamageCallbacks.empty()) << "the authored damage list is kept";
    // The zero-health list was left empty, so the prop registers one callback of its own there;
    // that callback is what breaks it below.
    EXPECT_EQ(health->m_OnZeroHealthCallbacks.size(), 1u);
    std::vector<engine::AudioSource*> sources;
    go->GetComponents(sources);
    ASSERT_EQ(sources.size(), 2u) << "one existing source and two clips: a second source";
    EXPECT_EQ(prop->m_DamagedSource.Get(), only);
    EXPECT_EQ(prop->m_DestroyedSource.Get(), sources[1]);

    // One blow of 100 takes the health to zero, and the state changes within the call, with no
    // frame in between.
    ASSERT_TRUE(health->DamageBeingDone(ItemFunctionEnum::VentBreaking, 100, false));
    EXPECT_EQ(prop->m_State, GenericDamageableObject::GenericDamageableStateEnum::Destroyed);
    // Once broken a further zero-health call only sounds.
    prop->m_NormalSprite.clear();
    // Called directly, so the second break reaches the prop without going through the health
    // component again.
    prop->OnZeroHealth();
    EXPECT_EQ(prop->m_State, GenericDamageableObject::GenericDamageableStateEnum::Destroyed);
}

// Needs a started level because the message is built from the real player's crafting recipes. A
// failed assertion in SetUp keeps the test body from running, so the tests can use crafting
// without checking it.
class Tree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(level.Start(500));
        crafting = Player::GetInstance()->GetGameObject()->GetComponent<ItemCrafting>();
        ASSERT_NE(crafting, nullptr);
        ASSERT_TRUE(crafting->GetItemComboFromProductName("Shovel")) << "the recipe the fixture asks for";
    }
    // The two hints differ in the hidden flag alone, so a difference in layout between their
    // messages comes from that flag.
    static Hint ShovelHint(bool hidden) {
        Hint hint;
        hint.m_recipe_given = "Shovel";
        hint.m_hide_in_journal = hidden;
        return hint;
    }
    test::FirstPrisonLevel level{0.02};
    ItemCrafting* crafting = nullptr;
};

TEST_F(Tree, AStageOverrideChangesTheShownRecipeOnlyAndAHiddenHintDropsTheBlankLine) {
    // Only the second ingredient is set. The empty fields leave the recipe as it is: Rake takes
    // the place of Floor Mop, while Trowel is still listed.
    ItemCrafting::ItemCombo only2;
    only2.itemIn2 = "Rake";
    const auto shown =
        ChristmasTreeState::BuildMessage(ShovelHint(false), "Text.Hint.Recipe", only2, crafting);
    const std::string progress = "[FFFFFF]" + Localization::Get("Text.Hint.Recipe");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    ASSERT_EQ(shown.text.rfind(progress, 0), 0u) << shown.text;
    EXPECT_EQ(shown.text.substr(progress.size(), 2), "\n\n");
    EXPECT_NE(shown.text.find("\n\t" + Localization::GetItem("Rake", true)), std::string::npos) << shown.text;
    EXPECT_EQ(shown.text.find(Localization::GetItem("Floor Mop", true)), std::string::npos) << "replaced";
    EXPECT_NE(shown.text.find("\n\t" + Localization::GetItem("Trowel", true)), std::string::npos);
    EXPECT_TRUE(shown.shadow);
    EXPECT_EQ(shown.text.substr(shown.text.size() - 3), "[-]");
    // The override must go into a copy: the recipe is shared with crafting, and changing it here
    // would change what the player can really make.
    EXPECT_EQ(crafting->GetItemComboFromProductName("Shovel")->itemIn2, "Floor Mop")
        << "the recipe is intact";

    const auto hidden =
        ChristmasTreeState::BuildMessage(ShovelHint(true), "Text.Hint.Recipe", std::nullopt, crafting);
    EXPECT_NE(hidden.text.substr(progress.size(), 2), "\n\n");
    std::string recipeHead = Localization::Get("Text.Hint.Recipe");
    // The message has the product's name in place of %name%, so only the text in front of the
    // placeholder can be compared.
    recipeHead = recipeHead.substr(0, recipeHead.find("%name%"));
    // The progress text uses the same key as the recipe line, so a search from the start would
    // match at index 8, right after [FFFFFF]. Starting at the end of the progress finds the recipe
    // line itself.
    EXPECT_EQ(hidden.text.find(recipeHead, progress.size()), progress.size())
        << "the recipe right after the progress";

    // No hint: the progress text alone, no picture.
    const auto plain =
        ChristmasTreeState::BuildMessage(std::nullopt, "Text.Hint.Recipe", std::nullopt, crafting);
    EXPECT_EQ(plain.text, progress + "[-]");
    EXPECT_EQ(plain.picture, nullptr);
}

TEST_F(Tree, UsingTheTreeShowsItsStageAndEndsAtOnce) {
    engine::GameObject* tree = engine::GameObject::Create(ChristmasTreeState::kTreeName);
    auto* mission = tree->AddComponent<MissionObject>();
    MissionObject::Objective stage;
    stage.progressText = "Text.Hint.Recipe";
    stage.hintRecipe = "Shovel";
    stage.craftItemIn2 = "Rake";
    // With a single stage, progress 0 shows that stage and progress 1 is past the last one, which
    // counts as complete.
    mission->objectives = {stage};
    ASSERT_TRUE(mission->GetProgressHint());
    EXPECT_EQ(mission->GetProgressCraftItem()->itemIn2, "Rake");
    EXPECT_FALSE(mission->GetProgressCraftItem()->itemIn1);
    Character* me = Player::GetInstance()->character.Get();
    // Clears any offer the level has already made him, so that the tree is the one he uses.
    me->ClearObjectInteractionHandler(nullptr);
    ASSERT_TRUE(me->SetObjectInteractionHandler(tree, "ChristmasTreeState", nullptr, nullptr));
    ASSERT_TRUE(me->Interact(false));
    level.Frames(3);
    EXPECT_FALSE(me->isInteracting()) << "one step, then done";
    // Complete: no message, the state ends all the same.
    mission->progress = 1;
    EXPECT_TRUE(mission->CheckMissionOjectWinState());
    EXPECT_FALSE(mission->GetProgressHint());
}

}  // namespace
