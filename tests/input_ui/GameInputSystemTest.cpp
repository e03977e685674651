// The game's own buttons: pausing into the menu and out again, the menu shortcuts, and the equip
// shortcut with its latch.
#include <gtest/gtest.h>

#include <string>

#include "InputUiFixture.h"
#include "QuietLog.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "framework/AIWorldEventMan.h"
#include "framework/FadeIn.h"
#include "framework/GameStateManager.h"
#include "framework/LoadingManager.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/GameInputSystem.h"
#include "input_ui/QuitButton.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "world/CameraFade.h"
#include "world/MainCamera.h"

namespace {

using Page = MainPauseMenuPanel::EPanelType;

// Runs a small level frame by frame and checks how GameInputSystem turns buttons into pausing,
// menu pages and equipping. Build sets up the camera, intro, input system and pause menu, then
// starts the managers; Tap gives a button its press and its release in separate frames, because
// the two can have different effects. Results are read from the pause counter, the panel stack and
// the static page fields of MainPauseMenuPanel. Equip adds a player with an inventory and HUD
// slots, and PausedEquip adds a device model to that.
class GameInput : public inputui::InputUiTest {
protected:
    // The level as the manager sees it once loaded: a clear fade on the main camera, the intro
    // over, the game running. The menu is made after the manager, so its frame step runs after
    // the manager's in the same frame.
    void Build(bool withFade = true) {
        auto* camera = engine::GameObject::Create("Main Camera");
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<MainCamera>();
        // Without this component the input system logs an error and does not process running game
        // input, which one test asks for with withFade set to false.
        if (withFade) camera->AddComponent<CameraFade>()->bEnableLoadingFadeIn = false;
        auto* intro = engine::GameObject::Create("FadeIn")->AddComponent<FadeIn>();
        // The component is switched off and its result set by hand, so no test has to wait for the
        // intro to play.
        intro->SetEnabled(false);
        intro->m_bFadeOver = true;
        input = engine::GameObject::Create("GameInputSystem")->AddComponent<GameInputSystem>();
        auto* menuObject = engine::GameObject::Create("PauseMenu");
        menuObject->AddComponent<engine::UIPanel>();
        menu = menuObject->AddComponent<MainPauseMenuPanel>();
        // The menu starts inactive, as it is before the player opens it; the input system holds it
        // through pauseMenu.
        menuObject->SetActive(false);
        input->pauseMenu = menu;
        // Both values are static and outlive a test, so they are reset here. None of the shortcuts
        // opens Audio, so finding it afterwards means that the page was not changed.
        MainPauseMenuPanel::SetPanelToOpen(Page::Audio);
        MainPauseMenuPanel::m_bOpenedFromQuickSelect = false;
        Frame();
        // Loading is reported finished only after a frame has run with the objects in place. The
        // last Frame of Build then lets the input system see a loaded, running level.
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
        state = GameStateManager::theInstance();
        Frame();
    }

    // A key tapped: down in one frame, up in the next.
    void Tap(SDL_Keycode key) {
        Key(key, true);
        Frame();
        Key(key, false);
        Frame();
    }
    // Asks the panel stack and not whether the object is active, because the stack is what blocks
    // game input.
    bool MenuStacked() const { return UIPanelManager::Instance()->IsPanelOnStack(menu); }

    test::QuietLog m_Quiet;
    GameInputSystem* input = nullptr;
    MainPauseMenuPanel* menu = nullptr;
    GameStateManager* state = nullptr;
};

TEST_F(GameInput, PauseOpensTheMenuAndTheSameButtonLeavesIt) {
    Build();
    ASSERT_FALSE(state->IsGamePaused());
    Tap(SDLK_p);
    EXPECT_TRUE(MenuStacked()) << "the release that opened the menu does not also close it";
    EXPECT_TRUE(state->IsGamePaused());
    // A count of exactly 1 shows that the press and the release did not both pause.
    EXPECT_EQ(state->GetPausedCounter(), 1);
    // Further frames without input would reveal a menu that closes by itself a little later.
    Frame(3);
    EXPECT_TRUE(MenuStacked());

    Tap(SDLK_p);
    EXPECT_FALSE(MenuStacked());
    EXPECT_FALSE(state->IsGamePaused());
    // Gives the closed menu time to go before the button is pressed again.
    Frame(2);
    Tap(SDLK_p);
    EXPECT_TRUE(state->IsGamePaused()) << "the game pauses again once the menu has gone";
}

TEST_F(GameInput, EscapeResumesOnItsWayDownAndTheMenuClosesOnItsWayUp) {
    Build();
    Tap(SDLK_p);
    ASSERT_TRUE(state->IsGamePaused());
    // Press and release are split here instead of using Tap, because the state between them is the
    // point: the game already runs while the menu is still stacked.
    Key(SDLK_ESCAPE, true);
    Frame();
    EXPECT_FALSE(state->IsGamePaused());
    EXPECT_TRUE(MenuStacked());
    Key(SDLK_ESCAPE, false);
    Frame();
    EXPECT_FALSE(MenuStacked());
    EXPECT_EQ(state->GetPausedCounter(), 0);
}

TEST_F(GameInput, CancellingTheMenuLeavesThePause) {
    Build();
    Tap(SDLK_p);
    ASSERT_TRUE(state->IsGamePaused());
    // Backspace closes the menu without the pause button, so the pause has to be lifted on this
    // way out as well.
    Tap(SDLK_BACKSPACE);
    EXPECT_FALSE(MenuStacked());
    EXPECT_FALSE(state->IsGamePaused()) << "no way out of the menu may leave the game paused";
}

TEST_F(GameInput, QuittingFromTheMenuLeavesNoPauseForTheNextLevel) {
    Build();
    Tap(SDLK_p);
    ASSERT_TRUE(state->IsGamePaused());
    auto* quit = engine::GameObject::Create("Quit")->AddComponent<QuitButton>();
    quit->Quit();
    // The title scene is active after this frame. The state pointer stays usable because the game
    // state is not destroyed with the level.
    Frame();
    EXPECT_EQ(engine::SceneManager::GetActiveSceneName(), "TitleScene");
    EXPECT_FALSE(state->IsGamePaused()) << "the game state survives the level";
}

TEST_F(GameInput, PauseAndCraftInOneFrameOpenThePlainPause) {
    Build();
    // Both presses reach the same frame. Pause wins, and the counter of 1 below shows that Craft
    // did not add a second pause.
    Key(SDLK_p, true);
    Key(SDLK_c, true);
    Frame();
    Key(SDLK_p, false);
    Key(SDLK_c, false);
    Frame();
    EXPECT_TRUE(MenuStacked());
    EXPECT_EQ(MainPauseMenuPanel::GetPanelToOpen(), Page::Audio) << "Craft is lost";
    EXPECT_FALSE(MainPauseMenuPanel::m_bOpenedFromQuickSelect);
    EXPECT_EQ(state->GetPausedCounter(), 1);
}

// One menu shortcut: its key, the page it must choose and whether the menu counts as opened from
// quick select, which holds for Craft alone.
struct ShortcutCase {
    const char* name;
    SDL_Keycode key;
    Page page;
    bool quickSelect;
};
void PrintTo(const ShortcutCase& c, std::ostream* os) {
    *os << c.name;
}
class Shortcut : public GameInput, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(Shortcut, OpensTheMenuOnItsPage) {
    const ShortcutCase& c = GetParam();
    Build();
    // The press and the release are both needed before the menu can be expected on the stack.
    Tap(c.key);
    EXPECT_TRUE(MenuStacked());
    EXPECT_TRUE(state->IsGamePaused());
    EXPECT_EQ(MainPauseMenuPanel::GetPanelToOpen(), c.page);
    EXPECT_EQ(MainPauseMenuPanel::m_bOpenedFromQuickSelect, c.quickSelect);
}
INSTANTIATE_TEST_SUITE_P(Pages, Shortcut,
                         ::testing::Values(ShortcutCase{"Craft", SDLK_c, Page::Crafting, true},
                                           ShortcutCase{"Journal", SDLK_j, Page::Journal, false},
                                           ShortcutCase{"Profile", SDLK_i, Page::Profile, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameInput, AShortcutWhileTheMenuIsStackedNeitherPausesNorChangesThePage) {
    Build();
    // Stacked directly, so the game is not paused and the counter starts at 0; any pause counted
    // later would come from the shortcut.
    UIPanelManager::Instance()->PushPanel(menu);
    Frame();
    Key(SDLK_c, true);
    Frame();
    Key(SDLK_c, false);
    Frame();
    // Game input is blocked while the menu is stacked; asked anyway, the release of "Craft" finds
    // the menu already there.
    input->ProcessGameInput();
    EXPECT_EQ(state->GetPausedCounter(), 0) << "the press did not stack the menu";
    EXPECT_EQ(MainPauseMenuPanel::GetPanelToOpen(), Page::Audio);
    EXPECT_TRUE(MenuStacked());
}

TEST_F(GameInput, WithoutAFadeTheErrorIsLoggedAndOnlyResumingWorks) {
    // Created before Build, because the error is logged while the level is being set up.
    engine::MemoryLogSink log;
    Build(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, GameInputSystem::kMissingFadeError));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Camera input has been"));
    Tap(SDLK_p);
    EXPECT_FALSE(state->IsGamePaused()) << "running game input is never processed";
    // Paused by a direct call, since the button cannot do it here; the same button must still be
    // able to resume.
    state->PauseGame();
    Tap(SDLK_p);
    EXPECT_FALSE(state->IsGamePaused()) << "resuming still works";
}

// ---------------------------------------------------------------- the equip shortcut

class Equip : public GameInput {
protected:
    // The item registry is loaded and the player assembled before Build, so they exist when the
    // managers start. The HUD bar is made afterwards and linked to the player by hand.
    void SetUp() override {
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        registry->LoadItemPrefabs();
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->AddComponent<CharacterStats>();
        go->AddComponent<Combat>();
        character = go->AddComponent<Character>();
        character->role = Character::eRole::Player;
        player = go->AddComponent<Player>();
        Build();
        auto* barObject = engine::GameObject::Create("InventoryUI");
        bar = barObject->AddComponent<UIPlayersInventoryPanel>();
        bar->WeaponSlot = engine::GameObject::Create("HUD weapon")->AddComponent<UIInventoryItem>();
        bar->OutfitSlot = engine::GameObject::Create("HUD outfit")->AddComponent<UIInventoryItem>();
        player->m_InventoryPanel = bar;
        // Starts as false, so a true after the shortcut shows that it fell back to the hand.
        player->bFistSelected = false;
        inventory = player->playersInventory.Get();
        ASSERT_NE(inventory, nullptr);
        engine::UICamera::SetCurrentScheme(engine::UICamera::ControlScheme::Controller);
    }

    // The item put into slot 0 and selected there.
    ItemObject* Select(const std::string& name) {
        engine::GameObject* item = registry->InstantiateItemByName(name, false);
        // An EXPECT, because googletest's fatal asserts cannot be used in a function that returns
        // a value; the null check below then ends the helper.
        EXPECT_NE(item, nullptr) << name;
        if (!item) return nullptr;
        EXPECT_TRUE(inventory->AddItemToSlot(item, 0));
        inventory->SetCurrentIndex(0);
        return item->GetComponent<ItemObject>();
    }
    // Gives the object name of the worn outfit, or "-" for none. Names are compared because a swap
    // exchanges whole item objects.
    std::string Worn() const {
        const ItemObject* outfit = character->outfit();
        return outfit ? outfit->GetGameObject()->GetName() : "-";
    }
    // Reads the HUD slot and not the character, so a slot that was not redrawn differs from Worn.
    std::string HudOutfit() const {
        const ItemObject* shown = bar->OutfitSlot->GetItemObject();
        return shown ? shown->GetGameObject()->GetName() : "-";
    }

    ItemManager* registry = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;
    UIPlayersInventoryPanel* bar = nullptr;
    ItemInventory* inventory = nullptr;
};

TEST_F(Equip, AnEmptySlotSelectsTheHand) {
    // Nothing has been put into the inventory, so slot 2 is empty and there is nothing to equip.
    inventory->SetCurrentIndex(2);
    Tap(SDLK_z);
    EXPECT_TRUE(player->bFistSelected);
    EXPECT_FALSE(input->m_bFistSelectedPressed) << "the release that ran it cleared the latch";
}

TEST_F(Equip, SwappingOutfitsPutsTheOldOneInTheFirstFreeSlot) {
    ASSERT_TRUE(character->GiveOutfit(Character::eOutfit::Guard));
    // Remembered before the swap; afterwards Worn names the new outfit.
    const std::string guards = Worn();
    Select("Inmates outfit");
    // With slot 1 filled, the old outfit can land in slot 0 only if the new one has left it first.
    ASSERT_TRUE(inventory->AddItemToSlot(registry->InstantiateItemByName("Sock", false), 1));
    Tap(SDLK_z);
    EXPECT_EQ(character->currentOutfit, Character::eOutfit::Inmate);
    engine::GameObject* first = inventory->GetItemAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), guards) << "the guard outfit went into the emptied first slot";
    EXPECT_EQ(HudOutfit(), Worn()) << "the HUD outfit slot is redrawn";
}

TEST_F(Equip, AnOutfitIsNotPutOnWhileAsleep) {
    ASSERT_TRUE(character->GiveOutfit(Character::eOutfit::Inmate));
    const std::string worn = Worn();
    Select("Guards Outfit");
    // Set after the outfits are in place, so that sleep affects the shortcut and not the
    // preparation.
    character->isAsleep = true;
    Tap(SDLK_z);
    EXPECT_EQ(Worn(), worn);
    EXPECT_NE(inventory->GetItemAtIndex(0), nullptr) << "the guard outfit stays in the pocket";
    EXPECT_TRUE(player->bFistSelected);
}

TEST_F(Equip, ARefusedOutfitLeavesTheOldOneWorn) {
    ASSERT_TRUE(character->GiveOutfit(Character::eOutfit::Inmate));
    const std::string worn = Worn();
    // Without an outfit type the character refuses the item. The shortcut has taken the old outfit
    // off by then, so it must put it back on, and it selects the hand instead.
    Select("Guards Outfit")->eOutfitType = OutfitEnum::None;
    Tap(SDLK_z);
    EXPECT_EQ(Worn(), worn) << "the outfit taken off is put back on";
    EXPECT_EQ(character->currentOutfit, Character::eOutfit::Inmate);
    EXPECT_TRUE(player->bFistSelected);
}

TEST_F(Equip, AWeaponIsTakenInHandAndTheOldOneGoesToThePocket) {
    ASSERT_TRUE(character->GiveWeapon(std::string("Baton")));
    ItemObject* shiv = Select("Comb Shiv");
    ASSERT_NE(shiv, nullptr);
    Tap(SDLK_z);
    // The very object from the slot is taken in hand, not a new copy of it.
    EXPECT_EQ(character->weapon(), shiv);
    engine::GameObject* first = inventory->GetItemAtIndex(0);
    ASSERT_NE(first, nullptr);
    // The slot is filled again, but with something other than the shiv: the two weapons have
    // changed places.
    EXPECT_NE(first->GetComponent<ItemObject>(), shiv);
    EXPECT_EQ(bar->WeaponSlot->GetItemObject(), shiv);
}

TEST_F(Equip, TheRequestFlagLeavesTheLatchSetForTheNextRelease) {
    inventory->SetCurrentIndex(2);
    // Requests the equip action without a button. The action runs in the next frame and clears the
    // request, but there is no release to clear the latch it sets.
    input->m_Equip = true;
    Frame();
    EXPECT_TRUE(player->bFistSelected);
    EXPECT_FALSE(input->m_Equip);
    EXPECT_TRUE(input->m_bFistSelectedPressed);

    // Reset so that the next check can tell whether the action ran again.
    player->bFistSelected = false;
    Tap(SDLK_z);
    EXPECT_FALSE(player->bFistSelected) << "the next release only clears the latch";
    EXPECT_FALSE(input->m_bFistSelectedPressed);
    // Now the latch is clear, so this release equips. In order: the request sets the latch, the
    // first tap clears it, the second tap acts.
    Tap(SDLK_z);
    EXPECT_TRUE(player->bFistSelected);
}

// One device setup: its model, whether the player has a profile panel, and whether equipping must
// work during a pause.
struct PausedCase {
    const char* name;
    const char* model;
    bool profilePanel;
    bool equips;
};
void PrintTo(const PausedCase& c, std::ostream* os) {
    *os << c.name;
}
class PausedEquip : public Equip, public ::testing::WithParamInterface<PausedCase> {
protected:
    void SetUp() override {
        // The model must be set before the mapping is created, because the mapping decides then
        // whether it runs on a TV box.
        engine::DeviceInfo::SetModel(GetParam().model);
        engine::GameObject::Create("ControllerMapping")->AddComponent<ControllerMapping>();
        Equip::SetUp();
    }
};

TEST_P(PausedEquip, OnlyATVBoxWithAProfilePanelEquipsWhilePaused) {
    const PausedCase& c = GetParam();
    // The inventory bar stands in as the panel; the cases differ in whether one is set at all.
    if (c.profilePanel) player->ProfilePanel = bar;
    ItemObject* shiv = Select("Comb Shiv");
    // Paused directly and not with the button, so no menu lies on the stack to block the input.
    state->PauseGame();
    Frame();
    Tap(SDLK_z);
    // The shiv is in hand exactly when the case expects it. Taking away either the TV box or the
    // profile panel is enough to stop the shortcut.
    EXPECT_EQ(character->weapon() == shiv, c.equips);
    EXPECT_TRUE(state->IsGamePaused());
}
INSTANTIATE_TEST_SUITE_P(Devices, PausedEquip,
                         ::testing::Values(PausedCase{"TVBoxWithProfile", "AFTMM", true, true},
                                           PausedCase{"TVBoxWithoutProfile", "AFTMM", false, false},
                                           PausedCase{"Desktop", "", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
