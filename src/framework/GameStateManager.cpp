// The pause counter and what follows a change of state; the platform notices; quitting to the title.
#include "framework/GameStateManager.h"

#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/SceneManager.h"
#include "framework/ExtendedSave.h"
#include "framework/LoadingManager.h"
#include "framework/SoundManager.h"
#include "frontend/TitleScreen.h"
#include "hud/MainPauseMenuPanel.h"
#include "input_ui/MessageBox.h"
#include "input_ui/UIPanelManager.h"

// Keeps one manager alive across scenes and switches the game between running and paused through a
// counter. PauseGame and ResumeGame apply their side effects only on a real change of state, and
// what the pause hid is recorded so that the resume can bring back just that. The platform notices
// each show a message box, guarded by a flag that the answer clears. Update runs an optional step
// held in m_updateFunc.
ENGINE_REGISTER_COMPONENT(GameStateManager)

engine::Ref<GameStateManager> GameStateManager::m_theInstance;

void GameStateManager::DescribeFields(engine::FieldTable<GameStateManager>& f) {
    ENGINE_FIELD(f, ObjectsHiddenOnPause);
}

GameStateManager* GameStateManager::theInstance() {
    if (GameStateManager* m = m_theInstance.Get()) return m;
    if (!engine::Application::CurrentOrNull()) return nullptr;
    auto* created = engine::GameObject::Create("GameStateManager")->AddComponent<GameStateManager>();
    // The registered instance is preferred; the new component is returned only if none has been
    // registered.
    return m_theInstance.Get() ? m_theInstance.Get() : created;
}

void GameStateManager::Awake() {
    // A later instance returns before DontDestroyOnLoad, so it goes away with its scene.
    if (m_theInstance) return;
    m_theInstance = this;
    engine::Application::Current().DontDestroyOnLoad(GetGameObject());
    m_PausedCounter = 0;
}

void GameStateManager::Start() {
    // An instance made on demand by a pause starts after that pause: keep it paused.
    if (m_PausedCounter > 0) return;
    eGameState = GameState::Running;
    // One flag per listed object, matched by index.
    m_bObjectsHiddenActive.assign(ObjectsHiddenOnPause.size(), false);
}

void GameStateManager::OnDestroy() {
    // A later instance being destroyed must not unregister the real one.
    if (m_theInstance.Get() == this) m_theInstance.Reset();
}

// Two pauses and two resumes take the counter through 1, 2, 1, 0 and return true, false, false,
// true.
bool GameStateManager::PauseGame() {
    // Running means nothing is counted, so this is the first pause; while paused it only counts.
    if (eGameState != GameState::Running) {
        ++m_PausedCounter;
        return false;
    }
    m_PausedCounter = 1;
    eGameState = GameState::Paused;
    if (SoundManager* sound = SoundManager::Instance()) sound->Pause();
    if (Player* player = Player::GetInstance()) player->ForceShowNamesOff();
    m_bHideGameUI = false;
    // Cleared at each pause, so an object hidden by an earlier pause is not shown again by
    // mistake.
    m_bObjectsHiddenActive.assign(ObjectsHiddenOnPause.size(), false);
    for (size_t i = 0; i < ObjectsHiddenOnPause.size(); ++i) {
        engine::GameObject* go = ObjectsHiddenOnPause[i].Get();
        // An object that was already inactive keeps its flag false, so the resume leaves it off.
        if (go && go->ActiveSelf()) {
            go->SetActive(false);
            m_bHideGameUI = true;
            m_bObjectsHiddenActive[i] = true;
        }
    }
    return true;
}

bool GameStateManager::ResumeGame() {
    if (m_PausedCounter > 0) --m_PausedCounter;
    // The state test covers a resume while the game is running: the counter is 0 then too, but
    // nothing may be resumed.
    if (m_PausedCounter != 0 || eGameState != GameState::Paused) return false;
    eGameState = GameState::Running;
    if (SoundManager* sound = SoundManager::Instance()) sound->Unpause();
    if (m_bHideGameUI) {
        // Both lengths are checked because the list is public and may have changed size since the
        // pause.
        for (size_t i = 0; i < ObjectsHiddenOnPause.size() && i < m_bObjectsHiddenActive.size(); ++i) {
            engine::GameObject* go = ObjectsHiddenOnPause[i].Get();
            if (go && m_bObjectsHiddenActive[i]) go->SetActive(true);
        }
    }
    return true;
}

void GameStateManager::Quit() {
    engine::SceneManager::LoadScene("TitleScene");
}

void GameStateManager::OnActiveUserSignedOut(int /*userId*/) {
    if (m_bSignedOutMsgBoxActive) return;
    // The box may outlast this manager, so the callback holds a reference it can test instead of a
    // bare pointer.
    engine::Ref<GameStateManager> self(this);
    MessageBox::Show(
        MessageBoxButtons::Okay_Button, kSignedOutMessage,
        [self](int32_t response) {
            if (GameStateManager* m = self.Get()) m->SignedOutAnswered(response);
        },
        nullptr, true, true);
    m_bSignedOutMsgBoxActive = true;
    if (ExtendedSave* profile = ExtendedSave::Instance()) profile->UserRemoved();
}

void GameStateManager::SignedOutAnswered(int /*response*/) {
    m_bSignedOutMsgBoxActive = false;
    // Set before the load is requested, so the title scene finds it.
    TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PressA;
    engine::SceneManager::LoadScene("TitleScene");
}

void GameStateManager::OnControllerDisconnected(int /*controllerId*/) {
    if (m_bControllerMsgBoxActive) return;
    engine::Ref<GameStateManager> self(this);
    MessageBox::Show(
        MessageBoxButtons::Okay_Button, kControllerDisconnectedMessage,
        [self](int32_t response) {
            if (GameStateManager* m = self.Get()) m->ControllerMessageAnswered(response);
        },
        nullptr, true, true);
    m_bControllerMsgBoxActive = true;
    // Update runs this step once loading has finished. WaitForUserEngagement clears m_updateFunc,
    // so it runs once for each notice.
    m_updateFunc = [this] { WaitForUserEngagement(); };
}

void GameStateManager::WaitForUserEngagement() {
    m_updateFunc = nullptr;
}

void GameStateManager::ControllerMessageAnswered(int /*response*/) {
    m_bControllerMsgBoxActive = false;
    UIPanelManager* stack = UIPanelManager::Instance();
    if (!stack) return;
    // The cast gives null both for an empty stack and for another kind of panel, and then nothing
    // is reopened.
    if (auto* menu = dynamic_cast<MainPauseMenuPanel*>(stack->GetTopPanel())) menu->OpenSelectedPanel();
}

void GameStateManager::Update() {
    if (!LoadingManager::IsLoadingFinished() || !m_updateFunc) return;
    // The step may clear or replace itself.
    UpdateFunc step = m_updateFunc;
    // Calling the copy keeps the callable alive while the step empties m_updateFunc; otherwise it
    // would destroy itself while running.
    step();
}
