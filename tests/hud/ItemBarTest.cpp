// The player's item bar: stepping, equipping now or when game input returns, raising and
// lowering, the fist on sleep and knock-out, the invalid-use flash and the button labels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "InventoryHudFixture.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "framework/Localization.h"
#include "frontend/RunSummary.h"
#include "input_ui/ControllerUIBinding.h"

namespace hud {
namespace {

// Shared helpers for the tests below, which change the bar, the pockets or the player and then
// either look at once, to prove the change came from the call itself, or run frames first, to let
// the bar follow. A pocket cell is named by its slot from 0 to 5, and the selection -1 stands for
// the fist.
class ItemBar : public InventoryHud {
protected:
    UIInventoryItem* Cell(int i) const { return bar->GetInventorySlotByIndex(i); }
    Player* ThePlayer() const { return Player::GetInstance(); }
    // A key tapped as a player taps it, and a frame for the bar to follow.
    void Tap(SDL_Keycode key) {
        // The qualified name reaches the base's tap. Without it this method, which hides that one,
        // would call itself without end.
        InventoryHud::Tap(key);
        m_App.Frames(1);
    }
    // The one on the player's body, and the pockets untouched.
    void ExpectOutfitWorn(const engine::GameObject* outfit, const char* what) {
        // With no outfit on the left side is null, so a lost outfit fails the check instead of
        // reading through a null pointer.
        EXPECT_EQ(player->outfit() ? player->outfit()->GetGameObject() : nullptr, outfit) << what;
        // The tests that call this put a single Sock in slot 0, so slot 1 stays empty unless
        // something else has come into the pockets.
        EXPECT_EQ(pockets->GetItemAtIndex(1), nullptr) << what;
    }
    // The toolkit selects a cell's button, which sits directly under the cell, so it is the parent
    // of the selected object that is compared with the cells. A selection nested deeper would not
    // be found.
    bool SelectionOnTheBar() const {
        const engine::GameObject* selected = engine::UICamera::GetSelectedObject();
        const engine::Transform* parent = selected ? selected->GetTransform()->GetParent() : nullptr;
        // Nothing selected, or a selected object without a parent, counts as not on the bar.
        if (!parent) return false;
        for (const UIInventoryItem* cell : {bar->WeaponSlot.Get(), bar->OutfitSlot.Get()}) {
            if (cell && parent->GetGameObject() == cell->GetGameObject()) return true;
        }
        for (int i = 0; i < 6; ++i) {
            if (parent->GetGameObject() == Cell(i)->GetGameObject()) return true;
        }
        return false;
    }
};

TEST_F(ItemBar, ThePlayerPushesTheBarOnceAndItShowsTheFist) {
    EXPECT_TRUE(UIPanelManager::Instance()->IsPanelOnStack(bar));
    EXPECT_EQ(ThePlayer()->InventoryPanel(), bar);
    // The fist is a state of its own, outside the cell indexes 0 to 5.
    EXPECT_EQ(bar->GetCurrentSelection(), -1);
    ASSERT_EQ(bar->m_inventoryItems.size(), 6u);
    // Five comparisons, from cells 0 and 1 to cells 4 and 5. Each neighbour has to come strictly
    // first, so two equal cells would fail as well.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Cell(i - 1)->CompareTo(*Cell(i)), -1) << "cells run left to right";
}

// One step along the bar: the pocket slots that hold an item, the selection before and after, and
// the direction. The name becomes part of the test's name, so it has to be unique in the list and
// made of letters, digits or underscores.
struct StepCase {
    const char* name;
    std::vector<int> filled;
    int from;
    bool right;
    int expected;
};
// GoogleTest finds this through the namespace of StepCase, so it must stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class Stepping : public ItemBar, public ::testing::WithParamInterface<StepCase> {};

TEST_P(Stepping, GoesToTheNextFilledCellOrTheFist) {
    const StepCase& c = GetParam();
    // Items go into exact slots so that gaps remain: {1, 4} leaves 0, 2, 3 and 5 empty for the
    // step to skip.
    for (int slot : c.filled) ASSERT_TRUE(pockets->AddItemToSlot(Item("Sock"), slot));
    m_App.Frames(2);
    bar->SetSelected(c.from);
    // Guards the start of the step. If the bar had refused the start cell, the expected result
    // could come about by chance.
    ASSERT_EQ(bar->GetCurrentSelection(), c.from);
    if (c.right) {
        bar->MoveSelectionRight();
    } else {
        bar->MoveSelectionLeft();
    }
    // Read before a frame runs, because with empty pockets a step to the left rests on cell 0 only
    // until the next frame.
    EXPECT_EQ(bar->GetCurrentSelection(), c.expected);
    m_App.Frames(1);
    if (c.filled.empty()) {
        EXPECT_EQ(bar->GetCurrentSelection(), -1) << "an empty cell in the hand becomes the fist";
    }
}

// With slots 1 and 4 filled the steps form a ring: to the right from -1 to 1, to 4 and back to -1,
// and to the left the same ring backwards. The lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Bar, Stepping,
    ::testing::Values(
        StepCase{.name = "RightFromTheFistIsTheLeftmostFilled",
                 .filled = {1, 4},
                 .from = -1,
                 .right = true,
                 .expected = 1},
        StepCase{.name = "LeftFromTheFistIsTheRightmostFilled",
                 .filled = {1, 4},
                 .from = -1,
                 .right = false,
                 .expected = 4},
        StepCase{.name = "RightFromTheRightmostFilledIsTheFist",
                 .filled = {1, 4},
                 .from = 4,
                 .right = true,
                 .expected = -1},
        StepCase{.name = "LeftFromTheLeftmostFilledIsTheFist",
                 .filled = {1, 4},
                 .from = 1,
                 .right = false,
                 .expected = -1},
        StepCase{.name = "EmptyCellsAreSkipped", .filled = {1, 4}, .from = 1, .right = true, .expected = 4},
        StepCase{.name = "AllEmptyLeftEndsOnTheFirstCell",
                 .filled = {},
                 .from = -1,
                 .right = false,
                 .expected = 0},
        StepCase{.name = "AllEmptyRightIsTheFist", .filled = {}, .from = -1, .right = true, .expected = -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ItemBar, ASelectionEquipsAtOnceAndReselectingGoesBackToTheFist) {
    Pocket({"Sock", "PlasticFork"});
    // No frame runs between the choice and the checks, so the equipping has to happen inside
    // SetSelected.
    bar->SetSelected(1);
    EXPECT_EQ(ThePlayer()->EquippedItem.Get(), pockets->GetItemAtIndex(1));
    EXPECT_FALSE(ThePlayer()->bFistSelected);
    // Choosing the cell that is already chosen works as a toggle. Code that repeats a selection
    // therefore puts the item away.
    bar->SetSelected(1);
    EXPECT_EQ(bar->GetCurrentSelection(), -1);
    EXPECT_EQ(ThePlayer()->EquippedItem.Get(), nullptr);
    EXPECT_TRUE(ThePlayer()->bFistSelected);
    // The item is still in slot 1 after it leaves the hand, and its own equipped flag has to agree
    // with the player's.
    EXPECT_FALSE(pockets->GetItemAtIndex(1)->GetComponent<ItemObject>()->IsEquipped());
}

TEST_F(ItemBar, TheSummaryNamesTheItemInTheHandOrTheFist) {
    Pocket({"Bar Of Soap"});
    // The text searched for includes the start of the next field, so "fist" must be the whole
    // value and not just its beginning.
    EXPECT_NE(RunSummary::GameFields().find(" hand=fist inventory="), std::string::npos);
    bar->SetSelected(0);
    // Blanks in an item's name come out as underscores, which keeps a blank usable as the mark
    // between two fields.
    EXPECT_NE(RunSummary::GameFields().find(" hand=Bar_Of_Soap inventory=Bar_Of_Soap,"), std::string::npos)
        << RunSummary::GameFields();
}

TEST_F(ItemBar, AChoiceUnderAContainerViewEquipsWhenGameInputReturns) {
    Pocket({"PlasticFork"});
    view->OpenInventoryUI(Desk());
    m_App.Frames(3);
    bar->SetSelected(0);
    EXPECT_EQ(ThePlayer()->EquippedItem.Get(), nullptr) << "no equipping while the view pauses game input";
    // Nothing is selected again after this. The choice made under the view has to be kept and
    // carried out once game input is back.
    UIPanelManager::Instance()->PopPanel(view);
    m_App.Frames(3);
    EXPECT_EQ(ThePlayer()->EquippedItem.Get(), pockets->GetItemAtIndex(0));
}

TEST_F(ItemBar, RisesWithTheFirstItemAndForAContainerViewAndLowersAgain) {
    EXPECT_FALSE(bar->IsVisible());
    Pocket({"Sock"});
    EXPECT_TRUE(bar->IsVisible());
    // Emptied here so that in the second half the view alone can be the reason for the bar to
    // rise.
    pockets->RemoveAllItems(true);
    m_App.Frames(2);
    EXPECT_FALSE(bar->IsVisible()) << "lowered when the last item left";

    view->OpenInventoryUI(Desk());
    m_App.Frames(3);
    EXPECT_TRUE(bar->IsVisible()) << "raised under a view that shows the pockets";
    UIPanelManager::Instance()->PopPanel(view);
    m_App.Frames(3);
    EXPECT_FALSE(bar->IsVisible());
}

TEST_F(ItemBar, FallingAsleepOrAKnockOutReturnsToTheFist) {
    Pocket({"PlasticFork"});
    for (bool asleep : {true, false}) {
        bar->SetSelected(0);
        // Shows that the bar has left the fist, without which the -1 below would prove nothing.
        ASSERT_EQ(bar->GetCurrentSelection(), 0);
        (asleep ? player->isAsleep : player->isKnockedOut) = true;
        // The bar is updated directly, so the result comes from its own check of the two flags and
        // not from other objects in a frame.
        bar->Update();
        EXPECT_EQ(bar->GetCurrentSelection(), -1) << (asleep ? "asleep" : "knocked out");
        EXPECT_EQ(ThePlayer()->EquippedItem.Get(), nullptr);
        // Both flags go down before the next round. Otherwise sleep would still be set while the
        // knock-out is tested, and would hide a missing check.
        player->isAsleep = player->isKnockedOut = false;
    }
}

// The bar itself goes back to the fist, so the hand shown and the one used agree.
TEST_F(ItemBar, ATransferOrAFightStartPutsTheFistOnTheBar) {
    Pocket({"PlasticFork"});
    for (const char* what : {"infirmary", "solitary"}) {
        // Cleared before each transfer and once more after the loop, so that each part starts from
        // the same state.
        player->sentToSolitary = false;
        bar->SetSelected(0);
        ASSERT_EQ(bar->GetCurrentSelection(), 0);
        // Forced to false so that the check after the transfer shows the flag being set, not left
        // over.
        ThePlayer()->bFistSelected = false;
        // The conversion to a string is needed, since comparing two plain character pointers would
        // compare addresses and not text.
        if (std::string(what) == "infirmary") {
            player->SendToInfirmary();
        } else {
            player->SendToSolitary();
        }
        EXPECT_EQ(bar->GetCurrentSelection(), -1) << what;
        EXPECT_TRUE(ThePlayer()->bFistSelected) << what;
        EXPECT_EQ(ThePlayer()->EquippedItem.Get(), nullptr) << what;
        EXPECT_NE(RunSummary::GameFields().find(" hand=fist "), std::string::npos) << what;
    }
    player->sentToSolitary = false;

    // The player with his target box, picking a fight.
    engine::GameObject* fighter = engine::GameObject::Create("Fighter");
    fighter->SetTag("Player");
    fighter->AddComponent<CharacterStats>();
    Combat* fight = fighter->AddComponent<Combat>();
    // The target box and the role are in place before the first frames run, so the new player
    // starts up complete.
    fight->targetBoxPrefab = engine::Resources::Load<engine::Template>("Prefabs/UI/TargetBox");
    fighter->AddComponent<Character>()->role = Character::eRole::Player;
    fighter->AddComponent<Player>();
    Character* inmate = Person("Inmate", "Inmate", Character::eRole::Inmate);
    m_App.Frames(2);
    Player* fighterPlayer = fighter->GetComponent<Player>();
    // The second player has to share the fixture's bar, or the selection made on it below would
    // say nothing about him.
    ASSERT_EQ(fighterPlayer->InventoryPanel(), bar) << "the level's item bar";
    bar->SetSelected(0);
    ASSERT_EQ(bar->GetCurrentSelection(), 0);
    // No frame follows before the checks, so joining the fight must itself bring back the fist.
    fight->AddCombatant(inmate->GetGameObject());
    EXPECT_EQ(bar->GetCurrentSelection(), -1) << "the fight starts with the fist";
    EXPECT_TRUE(fighterPlayer->bFistSelected);
}

TEST_F(ItemBar, TheUseButtonUsesTheItemInTheHandUnlessThePlayerIsDown) {
    Pocket({"Energy Bar"});
    bar->SetSelected(0);
    engine::Transform* use = bar->m_LabelsWithButton->GetTransform()->Find("Use");
    ASSERT_NE(use, nullptr);
    auto* button = use->GetGameObject()->GetComponent<engine::UIButton>();
    ASSERT_NE(button, nullptr) << "the bar's use button";
    // The flag is up only during the click and is cleared before the frame. If it stayed up, the
    // bar's update would return to the fist, and the last click would find no item in the hand. So
    // it is the click itself that has to be refused.
    for (bool asleep : {true, false}) {
        (asleep ? player->isAsleep : player->isKnockedOut) = true;
        button->Clicked().Raise();
        player->isAsleep = player->isKnockedOut = false;
        m_App.Frames(1);
        EXPECT_NE(pockets->GetItemAtIndex(0), nullptr) << (asleep ? "asleep" : "knocked out");
    }
    // The same click with both flags down uses up the item, which shows that the refusals above
    // came from the flags and not from a dead button.
    button->Clicked().Raise();
    m_App.Frames(1);
    EXPECT_EQ(pockets->GetItemAtIndex(0), nullptr) << "eaten";
}

TEST_F(ItemBar, AKnockOutUnequipsTheItemInTheHandAtOnce) {
    Pocket({"PlasticFork"});
    bar->SetSelected(0);
    ASSERT_TRUE(ThePlayer()->IsEquippedWithItem());
    // Checked without a frame, so the item has to leave the hand within this call and not in the
    // bar's update.
    player->LoseConsciousness();
    EXPECT_TRUE(player->isKnockedOut);
    EXPECT_FALSE(ThePlayer()->IsEquippedWithItem()) << "before the bar's next frame";
}

TEST_F(ItemBar, TwoFlashesWithinTheFlashTimeKeepOneButtonRedAndRestartTheTimer) {
    Pocket({"Sock", "Comb"});
    auto button = [&](int i) {
        return Cell(i)->GetGameObject()->GetComponentInChildren<engine::UIButton>(true);
    };
    SelectButtonOf(Cell(0));
    bar->SetSelected(0);
    // Read before the first flash, as afterwards the field holds the red sprite and the way back
    // could not be checked.
    const std::string normal = button(0)->m_NormalSprite;
    bar->SetInvalidUseHighlight();
    EXPECT_EQ(button(0)->m_NormalSprite, "HighlightRed");
    m_App.Frames(3);  // 0.05 s
    bar->SetInvalidUseHighlight();
    EXPECT_FLOAT_EQ(bar->m_fInvalidUseTimer, bar->m_fInvalidUseTime) << "restarted";
    // In all 7 frames, about 0.117 s, have passed since the first flash, but only 4, about 0.067
    // s, since the second. Red at this point shows that the second flash counts anew.
    m_App.Frames(4);  // past 0.1 s after the first flash, not after the second
    EXPECT_EQ(button(0)->m_NormalSprite, "HighlightRed");

    SelectButtonOf(Cell(1));
    bar->SetSelected(1);
    bar->SetInvalidUseHighlight();
    // No frame has passed since the new flash, so the first cell gets its sprite back within that
    // call and not through the timer.
    EXPECT_EQ(button(0)->m_NormalSprite, normal) << "another cell's flash restores the first";
    EXPECT_EQ(button(1)->m_NormalSprite, "HighlightRed");
    // 8 frames are about 0.133 s, past the flash time of 0.1 s.
    m_App.Frames(8);
    EXPECT_EQ(button(1)->m_NormalSprite, normal);
}

TEST_F(ItemBar, ConsumablesShowTheirButtonTextAndToolsTheGroupWithoutButton) {
    Pocket({"Medicine", "MediKit", "PlasticFork"});
    struct Case {
        int slot;
        bool withButton;
        const char* key;
    };
    // Two consumables with different button texts and one tool. The key is not read for the tool,
    // whose group has no button.
    for (const Case& c : {Case{0, true, "Text.UI.Eat"}, Case{1, true, "Text.UI.Use"}, Case{2, false, ""}}) {
        bar->SetSelected(c.slot);
        EXPECT_TRUE(bar->m_SelectedItemRoot->ActiveSelf());
        EXPECT_EQ(bar->m_LabelsWithButton->ActiveSelf(), c.withButton) << "slot " << c.slot;
        EXPECT_EQ(bar->m_LabelsWithoutButton->ActiveSelf(), !c.withButton) << "slot " << c.slot;
        if (c.withButton) {
            // Compared with the localized text and not a fixed word, so the test does not depend
            // on the language.
            EXPECT_EQ(bar->m_ButtonLabel->GetText(), Localization::Get(c.key));
        }
        // Back to the fist after each item, so that the root is seen to switch off and the next
        // case has to switch it on again.
        bar->SetSelected(-1);
        EXPECT_FALSE(bar->m_SelectedItemRoot->ActiveSelf());
    }
}

TEST_F(ItemBar, AToolkitSelectionOnTheWeaponCellLeavesTheBarsChoice) {
    Pocket({"Sock", "Comb"});
    bar->SetSelected(0);
    engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    // The weapon cell is not one of the pocket cells, so selecting it must not replace slot 0,
    // even in the scheme where selecting a pocket cell does choose it.
    SelectButtonOf(bar->WeaponSlot.Get());
    EXPECT_EQ(bar->GetCurrentSelection(), 0);
    SelectButtonOf(Cell(1));
    EXPECT_EQ(bar->GetCurrentSelection(), 1) << "a controller's selection of a pocket cell chooses it";
}

// In play Space is the game's Action and also the stack's select, which goes to the bar while
// nothing else is on the stack: a cell chosen on the bar before must not take that select.
TEST_F(ItemBar, InPlayTheSelectKeyLeavesTheBarsCellsAlone) {
    Pocket({"Sock"});
    engine::GameObject* outfit = Item("Guards Outfit");
    ASSERT_TRUE(player->GiveOutfit(outfit));
    m_App.Frames(2);
    ASSERT_TRUE(UIPanelManager::Instance()->IsGameInputActive());
    // The outfit cell first, where a select that got through would act on the outfit, then the
    // pocket cell with the sock.
    for (UIInventoryItem* cell : {bar->OutfitSlot.Get(), Cell(0)}) {
        engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
        // Both rounds pass through the outfit cell, so in the second one the pocket cell is
        // reached from it and an outfit cell still remembered would show.
        SelectButtonOf(bar->OutfitSlot.Get());
        SelectButtonOf(cell);
        Tap(SDLK_SPACE);
        ExpectOutfitWorn(outfit, cell == Cell(0) ? "a pocket cell chosen" : "the outfit cell chosen");
        Tap(SDLK_RETURN);
        ExpectOutfitWorn(outfit, "Return, the other select key");
    }
}

// After a container view closes the arrow keys walk the player; they move no selection onto
// the bar's cells (where Space would then take the outfit off).
TEST_F(ItemBar, AfterAContainerViewClosesTheArrowKeysMoveNoSelectionOntoTheBar) {
    Pocket({"Sock"});
    engine::GameObject* outfit = Item("Guards Outfit");
    ASSERT_TRUE(player->GiveOutfit(outfit));
    view->OpenInventoryUI(Desk());
    m_App.Frames(3);
    UIPanelManager::Instance()->PopPanel(view);
    m_App.Frames(3);
    ASSERT_TRUE(UIPanelManager::Instance()->IsGameInputActive());
    // The menus' arrow binding picks a selection when there is none; stepping the bar (E) clears it.
    engine::GameObject::Create("UI Input")->AddComponent<ControllerUIBinding>();
    // The sock in slot 0 is the only item, so one step from the fist lands there.
    Tap(SDLK_e);
    ASSERT_EQ(bar->GetCurrentSelection(), 0);
    // All four directions, two of them repeated, checked after each tap, so a selection that
    // reaches the bar for just one step is caught too.
    for (SDL_Keycode key : {SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN}) {
        Tap(key);
        EXPECT_FALSE(SelectionOnTheBar()) << SDL_GetKeyName(key);
    }
    Tap(SDLK_SPACE);
    ExpectOutfitWorn(outfit, "after walking with the arrows");
    EXPECT_EQ(bar->GetCurrentSelection(), 0) << "the sock stays in the hand";

    // The view opened again gets its keys: Return takes the desk's item.
    ItemInventory* desk = Desk();
    // The comb is put in before the view opens on the desk, so the view has an item for Return to
    // act on.
    ASSERT_TRUE(desk->AddItemToSlot(Item("Comb"), 0));
    view->OpenInventoryUI(desk);
    m_App.Frames(3);
    Tap(SDLK_RETURN);
    EXPECT_EQ(desk->GetItemAtIndex(0), nullptr) << "the open view takes its select";
    UIPanelManager::Instance()->PopPanel(view);
    m_App.Frames(3);
}

}  // namespace
}  // namespace hud
