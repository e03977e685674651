// Pause, resume, the menu shortcuts and the equip shortcut.
#include "input_ui/GameInputSystem.h"

#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "framework/FadeIn.h"
#include "framework/GameStateManager.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/UIInventoryView.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "hud/UIWorkoutController.h"
#include "input_ui/ControllerMapping.h"
#include "input_ui/GamePad.h"
#include "input_ui/MessageBox.h"
#include "input_ui/PlatformInput.h"
#include "input_ui/QuitButton.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemInventory.h"
#include "items/ItemObject.h"
#include "world/CameraFade.h"
#include "world/MainCamera.h"

// Routes each frame's input by game state. While paused, only resuming and, on a TV box, the equip
// shortcut are handled. In play the back key comes first, then the menu and equip shortcuts, which
// also need an input-ready panel stack and finished fades. The back key and the equip shortcut
// carry flags from frame to frame, so the order of the steps matters. The play shortcuts depend on
// the camera fade that StartManager looks up.
ENGINE_REGISTER_COMPONENT(GameInputSystem)

namespace {

// Without a mapping instance the device counts as no TV box.
bool RunningOnTVBox() {
    const ControllerMapping* mapping = ControllerMapping::instance();
    return mapping && mapping->isRunningFireTV();
}

}  // namespace

void GameInputSystem::DescribeFields(engine::FieldTable<GameInputSystem>& f) {
    ENGINE_FIELD(f, pauseMenu);
    ENGINE_FIELD(f, m_DebugOption);
    ENGINE_FIELD(f, open);
    ENGINE_FIELD(f, close);
    ENGINE_FIELD(f, m_camera_fade);
}

void GameInputSystem::StartManager() {
    if (engine::GameObject* debug = m_DebugOption.Get()) debug->SetActive(false);
    // With a main camera, its own fade replaces the one from the data fields, even when that
    // lookup finds none.
    if (engine::Camera* main = MainCamera::TheCamera)
        m_camera_fade = main->GetGameObject()->GetComponent<CameraFade>();
    if (!m_camera_fade) {
        engine::Log::Error(kMissingFadeError, GetName());
        return;
    }
    UnlockInput(true);
}

void GameInputSystem::UnlockInput(bool enableInput) {
    const std::vector<engine::UICamera*> cameras = engine::FindObjectsOfType<engine::UICamera>(true);
    if (cameras.empty()) return;
    for (engine::UICamera* camera : cameras) {
        camera->m_UseTouch = enableInput;
        camera->m_UseController = enableInput;
    }
    engine::Log::Info(std::string("Camera input has been: ") + (enableInput ? "Enabled" : "Disabled"),
                      GetName());
}

void GameInputSystem::UpdateManager() {
    GameStateManager* state = GameStateManager::theInstance();
    if (!state) return;
    if (state->IsGamePaused()) {
        // Each paused frame blocks the back key, so the Escape press that resumes the game cannot
        // also act in play. If frame 100 is the last paused one, frame 101 cannot arm the key (100
        // < 100 fails), but frame 102 can (100 < 101).
        m_bBackKeyArmed = false;
        m_BackKeyBlockedFrame = engine::Time::FrameCount();
        ProcessPausedInput();
        return;
    }
    ProcessBackKey();
    const UIPanelManager* stack = UIPanelManager::Instance();
    const CameraFade* fade = m_camera_fade.Get();
    const FadeIn* intro = FadeIn::GetInstance();
    if (stack && stack->IsGameInputActive() && fade && fade->currentFade() <= 0.0f && intro &&
        intro->isFadeOver())
        ProcessGameInput();
}

void GameInputSystem::ProcessBackKey() {
    UIPanelManager* stack = UIPanelManager::Instance();
    const MainPauseMenuPanel* menu = pauseMenu.Get();
    const int frame = engine::Time::FrameCount();
    // These cases block the key just as a paused frame does.
    if (!stack || RunningOnTVBox() || (menu && stack->IsPanelOnStack(menu))) {
        m_bBackKeyArmed = false;
        m_BackKeyBlockedFrame = frame;
        return;
    }
    // Only a press that began in play: the one that closes the pause menu (it may have left the
    // stack earlier in this frame) is not one.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && m_BackKeyBlockedFrame < frame - 1)
        m_bBackKeyArmed = true;
    // The action waits for the release, and a release without an armed press is ignored.
    if (!m_bBackKeyArmed || !engine::Input::GetKeyUp(engine::KeyCode::Escape)) return;
    m_bBackKeyArmed = false;
    BasePanel* top = stack->GetTopPanel();
    if (dynamic_cast<MessageBox*>(top)) return;
    // A running workout asks to quit instead: its panel is not closed by the back key.
    const UIWorkoutController* workout = UIWorkoutController::Instance();
    const bool workingOut = workout && workout->GetCurrentWorkout().has_value();
    // The last panel is not popped: with two on the stack the top one goes, with one the quit
    // question comes up. An inventory bar on top also leads to the question.
    if (stack->GetStackCount() >= 2 && !dynamic_cast<UIPlayersInventoryPanel*>(top) && !workingOut) {
        stack->PopPanel();
        return;
    }
    // Set until the box reports a response, so pressing back again does not stack a second
    // question.
    if (m_bQuitQuestionUp) return;
    m_bQuitQuestionUp = true;
    // The box may answer after this component is gone; the reference guards the flag, while a Yes
    // still quits.
    engine::Ref<GameInputSystem> self(this);
    MessageBox::ShowSmall(MessageBoxButtons::YesNo_Buttons, kQuitQuestion, [self](int32_t response) {
        if (GameInputSystem* input = self.Get()) input->m_bQuitQuestionUp = false;
        if (response == static_cast<int32_t>(MessageBox::Response::Yes)) QuitButton::QuitToTitle();
    });
}

void GameInputSystem::ProcessPausedInput() {
    if (PlatformInput::GetButtonUp("Resume") || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        GamePad::SetVibrationOn(true);
        PlayClip(close);
        if (GameStateManager* state = GameStateManager::theInstance()) state->ResumeGame();
    }
    if (!RunningOnTVBox()) return;
    // EquipShortcut sets m_bFistSelectedPressed, and the next line clears it if this same frame
    // holds the release. When m_Equip was the trigger without a release, the flag stays set and
    // the next release is swallowed, only clearing it.
    if (m_Equip || (PlatformInput::GetButtonUp("SelectFist") && !m_bFistSelectedPressed)) EquipShortcut(true);
    if (m_bFistSelectedPressed && PlatformInput::GetButtonUp("SelectFist")) m_bFistSelectedPressed = false;
}

void GameInputSystem::ProcessGameInput() {
    GameStateManager* state = GameStateManager::theInstance();
    struct Shortcut {
        const char* button;
        MainPauseMenuPanel::EPanelType page;
    };
    static constexpr Shortcut kShortcuts[] = {
        {"Craft", MainPauseMenuPanel::EPanelType::Crafting},
        {"ShowJournal", MainPauseMenuPanel::EPanelType::Journal},
        {"ShowCharacterStats", MainPauseMenuPanel::EPanelType::Profile},
    };
    // One action a frame: pause wins over the shortcuts, an earlier table entry over a later one,
    // and all of them over equipping.
    bool handled = false;
    if (PlatformInput::GetButtonUp("Pause")) {
        handled = true;
        PlayClip(open);
        // The game is paused only when the menu really opened, so a failed opening does not leave
        // play frozen without a menu.
        if (OpenPauseMenu()) {
            GamePad::SetVibrationOn(false);
            if (state) state->PauseGame();
        }
    }
    for (const Shortcut& shortcut : kShortcuts) {
        if (handled || !PlatformInput::GetButtonUp(shortcut.button)) continue;
        handled = true;
        PlayClip(open);
        const MainPauseMenuPanel* menu = pauseMenu.Get();
        const UIPanelManager* stack = UIPanelManager::Instance();
        // The page must be chosen before OpenPauseMenu pushes the panel; a menu already on the
        // stack keeps its page.
        if (menu && stack && !stack->IsPanelOnStack(menu)) {
            if (shortcut.page == MainPauseMenuPanel::EPanelType::Crafting)
                MainPauseMenuPanel::m_bOpenedFromQuickSelect = true;
            MainPauseMenuPanel::SetPanelToOpen(shortcut.page);
        }
        if (OpenPauseMenu() && state) state->PauseGame();
    }
    if (!handled && ((PlatformInput::GetButtonUp("SelectFist") && !m_bFistSelectedPressed) || m_Equip))
        EquipShortcut(false);
    if (m_bFistSelectedPressed && PlatformInput::GetButtonUp("SelectFist")) m_bFistSelectedPressed = false;
}

bool GameInputSystem::OpenPauseMenu() {
    MainPauseMenuPanel* menu = pauseMenu.Get();
    UIPanelManager* stack = UIPanelManager::Instance();
    if (!menu || !stack) {
        engine::Log::Warning("No pause menu to open", GetName());
        return false;
    }
    // False here keeps callers from pausing again for a menu that is already up.
    if (stack->IsPanelOnStack(menu)) return false;
    stack->PushPanel(menu);
    // The stack is asked again after the push, so the result tells whether the menu is really
    // there.
    return stack->IsPanelOnStack(menu);
}

void GameInputSystem::EquipShortcut(bool paused) {
    // Both flags change before the early returns, so a request is used up even when nothing can be
    // equipped.
    m_Equip = false;
    m_bFistSelectedPressed = true;

    Player* player = Player::GetInstance();
    auto* bar = player ? dynamic_cast<UIPlayersInventoryPanel*>(player->InventoryPanel()) : nullptr;
    if (!bar) return;
    // While paused the player's profile panel is required; in play a TV box is refused.
    if (paused ? !player->ProfilePanel : RunningOnTVBox()) return;
    const UIInventoryView* view = bar->GetGameObject()->GetComponent<UIInventoryView>();
    const bool selectionOnBar = view && view->CheckUICameraSelected();
    // With any scheme but Controller, the shortcut works only while the selection is on the bar.
    if (!selectionOnBar &&
        engine::UICamera::GetCurrentScheme() != engine::UICamera::ControlScheme::Controller)
        return;
    if (player->bFistSelected) return;

    ItemInventory* inventory = player->playersInventory.Get();
    Character* character = player->character.Get();
    if (!inventory || !character) return;
    if (inventory->IsCurrentSelectionEmpty()) {
        bar->SelectFist();
        return;
    }
    const Player::PutOnResult result = player->PutOnSelectedItem(true);
    // An outfit leaves the bar's selection alone; any other result moves it to the fist. Nothing
    // then stops before the refreshes and the sound.
    if (result != Player::PutOnResult::Outfit) bar->SelectFist();
    if (result == Player::PutOnResult::Nothing) return;
    bar->RefreshWeaponSlot();
    bar->RefreshOutfitSlot();
    if (player->OutfitEquipSound) UIPlayersInventoryPanel::PlayUISound(player->OutfitEquipSound);
}

void GameInputSystem::PlayClip(engine::AudioClip* clip) {
    if (!clip) return;
    // The source is added for the first clip played and found again by later calls.
    auto* source = GetComponent<engine::AudioSource>();
    if (!source) source = GetGameObject()->AddComponent<engine::AudioSource>();
    source->PlayOneShot(clip, 1.0f);
}
