// The payphone and the recipe letter on the first prison: the letter's layouts, slots, title and
// description and its first second; phoning, which hangs up only once the panel has closed; and the
// panel's offers: bought, heard again, refused, and buttons without an offer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"
#include "items/CraftedItemTracking.h"
#include "items/HintManager.h"
#include "items/PayphonePanel.h"
#include "items/PayphoneState.h"
#include "items/UICraftingHint.h"

namespace {

// Frames of one real second at the test's frame time.
constexpr int kSecond = 50;

// Drives the payphone panel and the recipe letter on the loaded first prison, calling the panels'
// own methods instead of sending input. A test sets the player's money, opens the panel or shows a
// letter, clicks an offer, and then reads the labels, the panel stack, the money and the playing
// sounds. Panels stack: a bought recipe's letter lies over the payphone panel and has to be closed
// before the panel is on top again. Changes show after a frame, so the helpers that click and
// close step the level once themselves. Hints, stats and panels belong to the running level, so
// edits made to them last through the test.
class VulmoPayphone : public ::testing::Test {
protected:
    // One frame is 1/50 = 0.02 s, so Frames(kSecond) lets one second of game time pass.
    test::FirstPrisonLevel level{1.0 / kSecond};
    UIPanelManager* stack = nullptr;
    UICraftingHint* letter = nullptr;
    PayphonePanel* panel = nullptr;
    HintManager* hints = nullptr;
    Character* me = nullptr;

    // The pointers can be looked up only once loading has finished. A failed ASSERT here makes
    // GoogleTest skip the test body, so the tests use these members without checking them for null
    // again.
    void SetUp() override {
        ASSERT_TRUE(level.Start(500)) << "the first prison did not finish loading";
        level.Frames(2);
        stack = UIPanelManager::Instance();
        letter = UICraftingHint::Instance();
        engine::GameObject* phone = Under("UI Payphone");
        // A missing phone object gives a null panel, which the combined ASSERT below reports,
        // instead of a crash here.
        panel = phone ? phone->GetComponent<PayphonePanel>() : nullptr;
        hints = HintManager::Instance();
        Player* player = Player::GetInstance();
        me = player ? player->character.Get() : nullptr;
        ASSERT_TRUE(stack && letter && panel && hints && me && me->stats)
            << "the level's UI root holds both panels";
    }
    // An object under "UI Root" by its path, active or not.
    static engine::GameObject* Under(const std::string& path) {
        // The search by name finds just the root; the path is then walked through transforms,
        // which also reaches panels that are switched off, as closed ones can be.
        engine::GameObject* root = engine::GameObject::Find("UI Root");
        engine::Transform* t = root ? root->GetTransform()->Find(path) : nullptr;
        return t ? t->GetGameObject() : nullptr;
    }
    // A wrong path is reported here with its name, and null is handed on; LabelOf and PictureShown
    // turn that null into a plain mismatch.
    engine::GameObject* Part(const std::string& path) const {
        engine::GameObject* go = Under("UI Crafting Hint/Letter/" + path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }
    // The placeholder keeps a missing label apart from an empty one, which is what the letter
    // shows for a product without a description.
    std::string LabelOf(const std::string& path) const {
        engine::GameObject* go = Part(path);
        const auto* label = go ? go->GetComponentInChildren<engine::UILabel>(true) : nullptr;
        return label ? label->GetText() : "(no label)";
    }
    // A sprite component alone is not enough: without a sprite assigned to it the picture counts
    // as not shown.
    bool PictureShown(const std::string& path) const {
        engine::GameObject* go = Part(path);
        const auto* picture = go ? go->GetComponentInChildren<engine::UI2DSprite>(true) : nullptr;
        return picture && picture->GetSprite2D();
    }
    engine::GameObject* Button(int i) const { return panel->m_buttons[static_cast<size_t>(i)].Get(); }
    std::string ButtonText(int i) const {
        const auto* label = Button(i)->GetComponentInChildren<engine::UILabel>(true);
        return label ? label->GetText() : "(no label)";
    }
    // Callback takes no argument, so the selection has to be set first to tell the panel which
    // button was meant. This goes past the button's own state: a button that is switched off can
    // be clicked here too.
    void Click(int i) {
        engine::UICamera::SetSelectedObject(Button(i));
        panel->Callback();
        level.Frames(1);
    }
    // Gives an empty string when no message box is found, so comparing it with an expected text
    // fails instead of reading a missing box.
    std::string MessageShown() const {
        const auto boxes = engine::FindObjectsOfType<MessageBox>(false);
        return boxes.empty() ? "" : boxes[0]->m_label_message->GetText();
    }
    // Pops whatever lies on top, so tests assert GetTopPanel first where it matters which panel
    // goes.
    void CloseTop() {
        stack->PopPanel();
        level.Frames(1);
    }
    // Looks through the voices in the mixer at this moment, so a clip has to be checked within its
    // playing time. Voices without samples are passed over.
    static bool Sounding(const std::string& clip) {
        for (const auto& v : engine::AudioModule::Get()->GetMixer().GetVoices())
            if (v.samples && v.samples->name == clip) return true;
        return false;
    }
    void SetMoney(int money) { me->stats->money = money; }
};

// Rope takes two ingredients and Wire Cutters three, so the two recipes between them exercise both
// layouts, of which just one may be active at a time.
TEST_F(VulmoPayphone, TheLetterShowsTwoOrThreeIngredientsWithTheirPicturesAndTheProductsDescription) {
    letter->ShowRecipe("Rope");
    level.Frames(1);
    ASSERT_EQ(stack->GetTopPanel(), letter);
    EXPECT_TRUE(Part("TwoItems")->ActiveSelf()) << "no third ingredient: the two-item layout";
    EXPECT_FALSE(Part("ThreeItems")->ActiveSelf());
    EXPECT_EQ(LabelOf("TwoItems/Item1"), "Bed Sheet");
    EXPECT_EQ(LabelOf("TwoItems/Item2"), "Bed Sheet");
    EXPECT_TRUE(PictureShown("TwoItems/Item1"));
    EXPECT_EQ(LabelOf("Result"), "Rope");
    EXPECT_TRUE(PictureShown("Result"));
    EXPECT_EQ(LabelOf("Title"), Localization::Get("Text.UI.CraftingHintTitle") + " Rope");
    EXPECT_EQ(LabelOf("Description"), Localization::Get("Text.Item.Rope.Desc"));
    EXPECT_FALSE(letter->ShowsPlayersInventory());
    // Recipes are appended as they are learnt, so the one just read is the last entry, behind the
    // profile's default.
    const CraftedItemTracking::ItemCombo& read = CraftedItemTracking::Instance()->GetCraftedItems().back();
    EXPECT_EQ(read.finalItem, "Rope") << "a letter read is a recipe known";
    EXPECT_TRUE(hints->FindHint("Text.Payphone.Vulmo.Rope")->GetUnlocked())
        << "and its hint unlocked for free";
    CloseTop();

    // A product named with blanks takes its description from its name without them.
    EXPECT_EQ(UICraftingHint::DescriptionKey("Bar Of Soap"), "Text.Item.BarOfSoap.Desc");
    letter->ShowRecipe("Wire Cutters");
    level.Frames(1);
    EXPECT_FALSE(Part("TwoItems")->ActiveSelf());
    EXPECT_TRUE(Part("ThreeItems")->ActiveSelf());
    EXPECT_EQ(LabelOf("ThreeItems/Item1"), "Plastic Fork");
    EXPECT_EQ(LabelOf("ThreeItems/Item3"), "Duct Tape");
    EXPECT_EQ(LabelOf("Description"), Localization::Get("Text.Item.WireCutters.Desc"));
    // If a lookup without a text gave back its key, the comparison above would hold for a missing
    // description as well; this rules that case out.
    EXPECT_NE(LabelOf("Description"), "Text.Item.WireCutters.Desc");
    CloseTop();
    letter->ShowRecipe("Heavy Chisel");
    level.Frames(1);
    EXPECT_EQ(LabelOf("Description"), "") << "a product without a description text has none";
    CloseTop();

    // No recipe (or no product): no letter.
    for (const char* product : {"Bar Of Soap", ""}) {
        // The soap has a valid description key, as checked above, but no recipe, so a description
        // alone does not bring up a letter.
        letter->ShowRecipe(product);
        level.Frames(1);
        EXPECT_FALSE(stack->IsPanelOnStack(letter)) << product;
    }
}

// Counted from ShowRecipe, the first select comes after 25 frames (0.5 s) and is ignored. The
// second comes after 25 + 1 + 30 = 56 frames (1.12 s) and closes the letter; the 5 extra frames
// keep it clear of the one-second limit.
TEST_F(VulmoPayphone, SelectLeavesTheLetterUpForItsFirstSecond) {
    letter->ShowRecipe("Rope");
    level.Frames(kSecond / 2);
    letter->OnSelect();
    level.Frames(1);
    EXPECT_TRUE(stack->IsPanelOnStack(letter)) << "half a second in";
    level.Frames(kSecond / 2 + 5);
    letter->OnSelect();
    level.Frames(1);
    EXPECT_FALSE(stack->IsPanelOnStack(letter)) << "after a second";
    // Back closes it at once.
    letter->ShowRecipe("Rope");
    level.Frames(1);
    // One frame in, select would still be ignored; cancel has no such delay.
    letter->OnCancel();
    level.Frames(1);
    EXPECT_FALSE(stack->IsPanelOnStack(letter));
}

TEST_F(VulmoPayphone, PhoningHangsUpAndEndsOnlyOnceThePanelHasClosed) {
    engine::GameObject* phone = engine::GameObject::Find("Payphone");
    ASSERT_NE(phone, nullptr) << "Vulmo's map places the payphone";
    // The handler names the state by a string, and Interact then starts it, which is why the cast
    // below has to confirm the type.
    ASSERT_TRUE(me->SetObjectInteractionHandler(phone, "PayphoneState", {}, {}));
    ASSERT_TRUE(me->Interact(false));
    level.Frames(2);
    auto* state = dynamic_cast<PayphoneState*>(me->state.Get());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->CurrentStep(), PayphoneState::Step::WaitforClosePayphone);
    EXPECT_TRUE(stack->IsPanelOnStack(panel));
    EXPECT_TRUE(Sounding(PayphoneState::kOpenSound));
    EXPECT_EQ(state->Walk({1.0f, 0.0f}), engine::Vector2::zero()) << "he stands still while phoning";
    // The request is followed by a full second, so an end that was merely delayed by some frames
    // would be noticed too.
    me->RequestEndInteraction(false, false);
    level.Frames(kSecond);
    EXPECT_TRUE(me->isInteracting()) << "nothing but the panel ends the call";
    EXPECT_FALSE(Sounding(PayphoneState::kCloseSound));

    // A letter over the panel keeps the call going.
    SetMoney(5);
    // The first offer costs 5, exactly the money he has, so the purchase goes through and its
    // letter covers the panel.
    Click(0);
    ASSERT_EQ(stack->GetTopPanel(), letter);
    level.Frames(2);
    EXPECT_TRUE(me->isInteracting());
    CloseTop();
    ASSERT_EQ(stack->GetTopPanel(), panel);
    // The first close took away the letter, this one the panel. Hanging up and ending the
    // interaction follow within the two frames stepped after it.
    CloseTop();
    level.Frames(1);
    EXPECT_TRUE(Sounding(PayphoneState::kCloseSound));
    EXPECT_FALSE(me->isInteracting());
    // The character has let go of the state, so the raw pointer taken above must not be used from
    // here on.
    EXPECT_EQ(me->state.Get(), nullptr);
}

// Money runs 40 - 5 = 35 for the rope recipe, then 35 - 10 = 25 for the tip that takes its place
// on the same button.
TEST_F(VulmoPayphone, ABoughtOffersButtonTakesTheTiersNextHintOnceTheLetterCloses) {
    SetMoney(40);
    panel->Show(nullptr);
    level.Frames(1);
    // The pound sign is written as its two UTF-8 bytes. The literal is split after it because a
    // hex escape takes in every hex digit that follows: joined, the 5 would become part of the
    // escape.
    const std::string five = Localization::Get("Text.Locked") +
                             " (\xC2\xA3"
                             "5)";
    EXPECT_EQ(ButtonText(0), five);
    EXPECT_EQ(ButtonText(1), Localization::Get("Text.Locked") +
                                 " (\xC2\xA3"
                                 "15)");
    EXPECT_EQ(ButtonText(2), Localization::Get("Text.Locked") +
                                 " (\xC2\xA3"
                                 "30)");
    EXPECT_EQ(engine::UICamera::GetSelectedObject(), Button(0));
    Click(0);
    EXPECT_EQ(me->stats->money, 35);
    ASSERT_EQ(stack->GetTopPanel(), letter) << "the bought recipe's letter";
    EXPECT_EQ(LabelOf("Result"), "Rope");
    CloseTop();
    ASSERT_EQ(stack->GetTopPanel(), panel);
    EXPECT_EQ(ButtonText(0), Localization::Get("Text.Locked") +
                                 " (\xC2\xA3"
                                 "10)")
        << "the tier's next locked hint";
    // Closing the letter returns the selection to the button that was clicked, so the player can
    // go on from there.
    EXPECT_EQ(engine::UICamera::GetSelectedObject(), Button(0));

    // A plain tip has no letter: its text is the answer.
    Click(0);
    EXPECT_EQ(me->stats->money, 25);
    EXPECT_EQ(MessageShown(), Localization::Get("Text.Payphone.Vulmo.RollCall"));
}

// Both hints belong to the first button's tier. With them unlocked, the button offers them in turn
// and charges nothing.
TEST_F(VulmoPayphone, AnUnlockedOfferIsHeardAgainForNothingAndTakesTurns) {
    for (const char* key : {"Text.Payphone.Vulmo.Rope", "Text.Payphone.Vulmo.RollCall"})
        hints->FindHint(key)->Unlock();
    // Unlocking changes the hints themselves; the offers are drawn up again here so that the panel
    // opens with the new state.
    hints->RePopulatePayphoneHints();
    // Less than the 5 the rope hint costs while locked, so the click could not succeed if the
    // offer were still charged for.
    SetMoney(3);
    panel->Show(nullptr);
    level.Frames(1);
    EXPECT_EQ(ButtonText(0), Localization::Get("Text.Unlocked"));
    // Copied before the click, because afterwards this slot holds the tier's next hint.
    const std::string first = panel->m_payphoneHints[0]->m_recipe_given;
    Click(0);
    EXPECT_EQ(me->stats->money, 3) << "free";
    ASSERT_EQ(stack->GetTopPanel(), letter);
    EXPECT_EQ(LabelOf("Result"), first);
    CloseTop();
    EXPECT_EQ(ButtonText(0), Localization::Get("Text.Unlocked"));
    EXPECT_NE(panel->m_payphoneHints[0]->m_recipe_given, first) << "the tier's next hint in turn";
}

TEST_F(VulmoPayphone, OnlyAShortfallSaysSoAndAButtonWithoutAnOfferIsOff) {
    SetMoney(10);
    panel->Show(nullptr);
    level.Frames(1);
    Click(1);
    EXPECT_EQ(MessageShown(), Localization::Get("Text.Payphone.NotEnoughMoney")) << "10 against 15";
    EXPECT_EQ(me->stats->money, 10);
    // A refusal changes neither side: the money stays at 10 and the hint stays locked.
    EXPECT_FALSE(hints->FindHint("Text.Payphone.Vulmo.WireCutters")->GetUnlocked());
    CloseTop();
    ASSERT_EQ(stack->GetTopPanel(), panel);

    // Refused for another reason: logged, no message.
    engine::MemoryLogSink log;
    // A price of -1 cannot be a shortfall against 10, so the click takes the other refusal, which
    // logs a warning and puts no message box over the panel.
    panel->m_payphoneHints[2]->m_iCost = -1;
    Click(2);
    EXPECT_EQ(stack->GetTopPanel(), panel);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "could not be bought"));

    // One hint on the map: the other buttons are off and do nothing.
    CloseTop();
    Hint only;
    only.m_str_key = "T.only";
    only.m_iCost = 1;
    only.m_LevelIndex = MapEnum::Vulmo;
    // This replaces the game's hints; the lists have to be rebuilt from them before the panel is
    // shown. The hint's map must be the current one for it to be offered.
    hints->SetHints({only});
    hints->PopulateHintLists();
    panel->Show(nullptr);
    level.Frames(1);
    EXPECT_TRUE(Button(0)->ActiveSelf());
    EXPECT_FALSE(Button(1)->ActiveSelf());
    EXPECT_FALSE(Button(2)->ActiveSelf());
    Click(2);
    EXPECT_EQ(stack->GetTopPanel(), panel);
    // Still 10 also shows that the offer priced at -1 was not charged, which would have made it
    // 11.
    EXPECT_EQ(me->stats->money, 10);
}

}  // namespace
