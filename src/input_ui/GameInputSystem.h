// The level's buttons that act on the game as a whole: pause and resume, the pause menu's
// shortcuts and the equip shortcut.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"

class CameraFade;
class MainPauseMenuPanel;

// Running, with game input let through by the panel stack, the fade clear and the intro over, the
// first of these released buttons is taken each frame: "Pause" (the plain menu), "Craft",
// "ShowJournal", "ShowCharacterStats" (the menu on that page), "SelectFist" (the equip
// shortcut). A button opens the menu and pauses the game only when the press stacks the menu, so
// one resume always undoes one pause. Paused, "Resume" released or Escape down resume the game;
// on a TV box the equip shortcut also works while paused, once the player has a profile panel.
//
// Equip shortcut: with the HUD item bar there, not on a TV box (paused: with a profile panel), the
// UI selection on the bar or the UI in the controller scheme, and an item slot selected: an empty
// slot selects the hand; a wearable outfit is swapped for the worn one, a weapon for the held one
// (the old item goes into the first free slot, both worn slots are redrawn); anything else, or an
// outfit that cannot be worn now (shower, asleep, fighting, working out, attacking), only selects
// the hand. A swap the character refuses puts the old item back on.
//
// The latch: the shortcut sets it and a release of "SelectFist" clears it, in the same frame when
// that release started the shortcut. A shortcut asked for through m_Equip leaves it set, so the
// next release of "SelectFist" only clears it.
class GameInputSystem : public BaseManager {
public:
    static constexpr const char* kMissingFadeError =
        "ERROR! NO CAMERAFADE SCRIPT FOUND IN THE GAMEINPUTSYSTEM. INPUT WILL NOT WORK";

    // Takes the main camera's fade (the scene's one when there is no main camera) and switches the
    // UI camera's input on; without a fade it logs kMissingFadeError and leaves the input alone.
    void StartManager() override;
    void UpdateManager() override;
    // Switches the touch and controller input of the scene's UI cameras; nothing without one.
    void UnlockInput(bool enableInput);
    void ProcessPausedInput();
    void ProcessGameInput();
    // The back key during play (Escape, not on a TV box), pressed and released while the game runs
    // and the pause menu is not stacked: closes the top panel when one is stacked above the item
    // bar, else asks kQuitQuestion once (Yes saves and leaves for the title). A message box on top
    // answers the key itself.
    void ProcessBackKey();
    static constexpr const char* kQuitQuestion = "Text.Exit.New";

    static void DescribeFields(engine::FieldTable<GameInputSystem>& f);

    // Scene data.
    engine::Ref<MainPauseMenuPanel> pauseMenu;
    engine::Ref<engine::GameObject> m_DebugOption;
    engine::AudioClip* open = nullptr;
    engine::AudioClip* close = nullptr;

    // State; never saved.
    // Runs the equip shortcut in the next running frame, as if "SelectFist" had been released.
    bool m_Equip = false;
    bool m_bFistSelectedPressed = false;
    engine::Ref<CameraFade> m_camera_fade;

private:
    bool m_bBackKeyArmed = false;
    // The last frame the game was paused or the pause menu stacked.
    int m_BackKeyBlockedFrame = -1;
    bool m_bQuitQuestionUp = false;
    // Opens the pause menu on its current page; true when this press stacked it.
    bool OpenPauseMenu();
    void EquipShortcut(bool paused);
    void PlayClip(engine::AudioClip* clip);
};
