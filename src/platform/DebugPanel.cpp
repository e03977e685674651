// The in-level developer panel.
#include "platform/DebugPanel.h"

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/GameStateManager.h"
#include "frontend/LoadingScreen.h"
#include "input_ui/UIPanelManager.h"
#include "input_ui/VirtualInputs.h"
#include "platform/AchievementsDebugPanel.h"
#include "platform/TestScreen.h"
#include "regime/EscapeDetection.h"
#include "regime/GuardTowersManager.h"
#include "world/MapsConfiguration.h"

// Wires the developer buttons to their actions and builds the toggles that switch guards, input
// scheme and camera debugging. Awake hooks up the plain buttons; Start then finds the scene
// objects and sets up the toggles. The toggle actions run later, on the guard list and camera
// reference that Start filled. HideHUD and ShowHUD share m_IsHidingHUD, so a repeated press of
// either does nothing.
ENGINE_REGISTER_COMPONENT(DebugPanel)

void DebugPanel::DescribeFields(engine::FieldTable<DebugPanel>& f) {
    f.Inherit<SimplePanel>();
    // Only the references are described here; m_Guards and m_IsHidingHUD are left out because they
    // are run-time state.
    ENGINE_FIELD(f, m_UICamera);
    ENGINE_FIELD(f, m_ToggleGuards);
    ENGINE_FIELD(f, m_ToggleInputMode);
    ENGINE_FIELD(f, m_ToggleInteractMode);
    ENGINE_FIELD(f, m_ToggleCameraDebug);
    ENGINE_FIELD(f, m_SkipTutorial);
    ENGINE_FIELD(f, m_TestScreen);
    ENGINE_FIELD(f, m_AchievementsScreen);
    ENGINE_FIELD(f, m_EscapeButton);
    ENGINE_FIELD(f, m_TestScreenButton);
    ENGINE_FIELD(f, m_MoneyButton);
    ENGINE_FIELD(f, m_HideHUDButton);
    ENGINE_FIELD(f, m_ShowHUDButton);
    ENGINE_FIELD(f, m_AchievementsButton);
}

void DebugPanel::Awake() {
    SimplePanel::Awake();
    // Takes a member pointer so that one lambda serves all the plain buttons. The click handler
    // copies this and op, since bind's own parameters are gone by the time of a click.
    auto bind = [this](const engine::Ref<engine::UIButton>& button, void (DebugPanel::*op)()) {
        if (engine::UIButton* b = button.Get()) b->AddOnClick([this, op] { (this->*op)(); }, this);
    };
    bind(m_SkipTutorial, &DebugPanel::OnSkipTutorial);
    bind(m_EscapeButton, &DebugPanel::EscapePressed);
    bind(m_TestScreenButton, &DebugPanel::ShowTestHUD);
    bind(m_MoneyButton, &DebugPanel::GivePlayerMoney);
    bind(m_HideHUDButton, &DebugPanel::HideHUD);
    bind(m_ShowHUDButton, &DebugPanel::ShowHUD);
    bind(m_AchievementsButton, &DebugPanel::ShowAchievements);
}

void DebugPanel::Start() {
    // The panel comes in the HUD strip's template, which cannot name the scene's objects: the
    // UI camera, the test screen and the achievements tester are found once here.
    if (!m_UICamera) m_UICamera = engine::UICamera::FindCameraForLayer(GetGameObject()->GetLayer());
    // A reference that is already set is kept; the search runs only for an empty one.
    if (!m_TestScreen) m_TestScreen = engine::FindObjectOfType<TestScreen>(true);
    if (!m_AchievementsScreen) m_AchievementsScreen = engine::FindObjectOfType<AchievementsDebugPanel>(true);
    // These run after the searches above because SetUpCameraDebug reads m_UICamera to pick its
    // starting state.
    SetUpGuards();
    SetUpInputMode();
    SetUpInteractMode();
    SetUpCameraDebug();
    // The button is only greyed out here; OnSkipTutorial tests the map again for itself.
    if (engine::UIButton* skip = m_SkipTutorial.Get(); skip && !OnTutorialMap()) skip->SetIsEnabled(false);
}

void DebugPanel::SetUpGuards() {
    // This is a snapshot: a guard added to allCharacters later is not switched by the toggle. The
    // list is filled even when the toggle is missing.
    for (Character* c : Character::allCharacters)
        if (c && c->role == Character::eRole::Guard) m_Guards.emplace_back(c);
    ToggleTextButton* toggle = m_ToggleGuards.Get();
    if (!toggle) return;
    // Developers only: the takeover flag is cleared even when a real takeover set it.
    toggle->AddState("[00FF00]On", false, [this] {
        // Reactivates the whole list, including a guard that was already inactive before Off was
        // chosen.
        for (const auto& guard : m_Guards)
            if (Character* g = guard.Get()) g->GetGameObject()->SetActive(true);
        if (GuardTowersManager* towers = GuardTowersManager::GetInstance())
            towers->IsPrisonInTakeover = false;
    });
    toggle->AddState("[FF0000]Off", false, [this] {
        for (const auto& guard : m_Guards)
            if (Character* g = guard.Get()) g->GetGameObject()->SetActive(false);
        // The flag goes up together with the guards' removal, and the On state takes it down
        // again, so the two states must stay a matching pair.
        if (GuardTowersManager* towers = GuardTowersManager::GetInstance()) towers->IsPrisonInTakeover = true;
    });
    // States are numbered in the order they were added, so 0 is On. Swapping the AddState calls
    // would change what this selects.
    toggle->SetState(0, false);
}

void DebugPanel::SetUpInputMode() {
    ToggleTextButton* toggle = m_ToggleInputMode.Get();
    if (!toggle) return;
    // The order of the two AddState calls fixes the indexes used in the switch below: 0 is Touch,
    // 1 is Virtual Buttons.
    toggle->AddState("[00FFFF]Touch", false, [] {
        VirtualInputs::SetCurrentControlScheme(static_cast<int>(VirtualInputs::ControlScheme::Touch), true);
    });
    toggle->AddState("[00FFFF]Virtual Buttons", false, [] {
        VirtualInputs::SetCurrentControlScheme(static_cast<int>(VirtualInputs::ControlScheme::VirtualButtons),
                                               true);
    });
    const VirtualInputs* inputs = VirtualInputs::Instance();
    // By now both states exist, so without an instance the toggle keeps its choices but has no
    // starting state selected here.
    if (!inputs) return;
    // Several input modes share one state: Touch and TouchWithAnalog both select 0, while Analog
    // selects 1. Any other mode leaves the toggle's state alone.
    switch (inputs->GetInputMode()) {
        case VirtualInputs::DirectionInputs::Touch:
        case VirtualInputs::DirectionInputs::TouchWithAnalog:
            toggle->SetState(0, false);
            break;
        case VirtualInputs::DirectionInputs::Analog:
            toggle->SetState(1, false);
            break;
        default:
            break;
    }
}

// Gives the toggle a blank label and a single blank state with no action, so it offers no choice.
// This happens only when a button is found from the toggle's object through its parents.
void DebugPanel::SetUpInteractMode() {
    ToggleTextButton* toggle = m_ToggleInteractMode.Get();
    if (!toggle || !toggle->GetGameObject()->GetComponentInParent<engine::UIButton>()) return;
    toggle->SetLabel("", false);
    toggle->AddState("", false, nullptr);
}

// Sets the camera's own flag and the static raycast flag together so that they agree; without a
// camera neither changes.
void DebugPanel::SetCameraDebug(bool on) {
    engine::UICamera* camera = m_UICamera.Get();
    if (!camera) return;
    camera->m_Debug = on;
    engine::UICamera::SetRaycastDebug(on);
}

void DebugPanel::SetUpCameraDebug() {
    ToggleTextButton* toggle = m_ToggleCameraDebug.Get();
    if (!toggle) return;
    toggle->AddState("[00FF00]On", false, [this] { SetCameraDebug(true); });
    toggle->AddState("[FF0000]Off", false, [this] { SetCameraDebug(false); });
    // The starting state follows the camera's present flag: m_Debug true selects 0 (On), false
    // selects 1 (Off). Without a camera no state is selected.
    if (const engine::UICamera* camera = m_UICamera.Get()) toggle->SetState(camera->m_Debug ? 0 : 1, false);
}

// A missing configuration or current map counts as not being on the tutorial, so the skip stays
// unavailable in those cases.
bool DebugPanel::OnTutorialMap() {
    MapsConfiguration* maps = MapsConfiguration::GetInstance();
    const MapData* map = maps ? maps->GetCurrentMapInfo() : nullptr;
    return map && map->IsTutorial;
}

void DebugPanel::OnSkipTutorial() {
    if (!OnTutorialMap()) return;
    // Resuming comes before the load so that the loading scene is not entered with the game still
    // paused.
    if (GameStateManager* state = GameStateManager::theInstance()) state->ResumeGame();
    engine::SceneManager::LoadScene(LoadingScreen::kLoadingScene);
}

void DebugPanel::EscapePressed() {
    EscapeDetection::DebugEscaped();
}

void DebugPanel::ShowTestHUD() {
    if (TestScreen* screen = m_TestScreen.Get()) screen->ActivateScreen();
}

// Adds 200 on each press, so 50 becomes 250 and then 450. Without a player, or without stats on
// the player's object, nothing happens.
void DebugPanel::GivePlayerMoney() {
    Player* player = Player::GetInstance();
    CharacterStats* stats = player ? player->GetGameObject()->GetComponent<CharacterStats>() : nullptr;
    if (stats) stats->money += 200;
}

void DebugPanel::HideHUD() {
    if (m_IsHidingHUD) return;
    if (engine::Transform* parent = GetTransform()->GetParent()) parent->GetGameObject()->SetActive(false);
    // Set even when there is no parent to deactivate, so the flag records the request and ShowHUD
    // can still clear it.
    m_IsHidingHUD = true;
}

// Undoes only HideHUD: a parent deactivated by other code stays inactive, because the flag is then
// still false.
void DebugPanel::ShowHUD() {
    if (!m_IsHidingHUD) return;
    if (engine::Transform* parent = GetTransform()->GetParent()) parent->GetGameObject()->SetActive(true);
    m_IsHidingHUD = false;
}

void DebugPanel::ShowAchievements() {
    AchievementsDebugPanel* panel = m_AchievementsScreen.Get();
    UIPanelManager* manager = UIPanelManager::Instance();
    // The stack test keeps a second press from pushing the same panel twice.
    if (!panel || !manager || manager->IsPanelOnStack(panel)) return;
    manager->PushPanel(panel);
}
