// Running or paused: the pause counter, what follows a pause, two platform notices and the way out.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/GameState.h"

// The first instance survives scene loads; a later one (its scene entered again) is not the
// instance and stays inert. Game time itself is stopped by the panel stack, not here.
//
// Pauses and resumes are counted: only the pause that finds the game running and the resume that
// brings the count back to 0 change the state; every other call only counts. The count is never
// below 0 (a resume while running is ignored) and is 0 exactly while the game runs, so a stray
// resume cannot leave pausing broken. The count lives as long as the instance, across scenes.
// The game runs from the instance's start, unless a pause came first (an instance made on demand
// by that pause): then it stays paused until the matching resume.
//
// A state change is where the game's sounds pause and resume (SoundManager), the player's name
// labels are switched off and the listed objects (HUD parts) are hidden and shown again: an
// object is hidden only when it was itself active at the pause, and shown again only when the
// pause hid it and it still exists.
class GameStateManager : public engine::Component {
public:
    using UpdateFunc = std::function<void()>;

    static constexpr const char* kSignedOutMessage = "Text.Platform.XB1.SignedOutMessage";
    static constexpr const char* kControllerDisconnectedMessage =
        "Text.Platform.XB1.ControllerDisconnectedMessage";

    // The instance; when there is none, a new object "GameStateManager" with one. Null without a
    // running application.
    static GameStateManager* theInstance();
    // The instance without creating one.
    static GameStateManager* GetInstanceIfAny() { return m_theInstance.Get(); }

    GameState GetGameState() const { return eGameState; }
    bool IsGamePaused() const { return eGameState == GameState::Paused; }
    // True only when this call paused the game.
    bool PauseGame();
    // True only when this call resumed the game.
    bool ResumeGame();
    int GetPausedCounter() const { return m_PausedCounter; }
    // Loads "TitleScene".
    void Quit();

    // Platform notices, each ignored while its own message box shows. Signed out: an Okay box,
    // the profile store loses its user, and the answer returns to the title screen's press-start
    // page. Lost controller: an Okay box; the answer reopens the pause menu's page when the pause
    // menu is the top panel.
    void OnActiveUserSignedOut(int userId);
    void OnControllerDisconnected(int controllerId);
    bool IsSignedOutMessageShowing() const { return m_bSignedOutMsgBoxActive; }
    bool IsControllerMessageShowing() const { return m_bControllerMsgBoxActive; }
    bool HasUpdateFunc() const { return static_cast<bool>(m_updateFunc); }

    static void DescribeFields(engine::FieldTable<GameStateManager>& f);

    void Awake() override;
    void Start() override;
    // Once loading has finished, runs the per-frame notice step when one is set.
    void Update() override;
    void OnDestroy() override;

    // Scene data: objects hidden while paused (may be empty).
    std::vector<engine::Ref<engine::GameObject>> ObjectsHiddenOnPause;

    // State.
    GameState eGameState = GameState::Running;
    int m_PausedCounter = 0;
    UpdateFunc m_updateFunc;
    bool m_bSignedOutMsgBoxActive = false;
    bool m_bControllerMsgBoxActive = false;
    bool m_bHideGameUI = false;
    // Per listed object: the last pause hid it.
    std::vector<bool> m_bObjectsHiddenActive;

private:
    void WaitForUserEngagement();
    void SignedOutAnswered(int response);
    void ControllerMessageAnswered(int response);

    static engine::Ref<GameStateManager> m_theInstance;
};
