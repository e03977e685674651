// The HUD's save and illegal-activity icons.
#include "hud/ActivityIndicators.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "framework/SaveGame.h"
#include "hud/UIIllegalActivityInfo.h"
#include "regime/IllegalActivityMonitor.h"

// Runs two HUD icons that give way to each other: the save icon for a fixed time after a save
// event, and otherwise the warning icon, which follows the illegal-activity monitor. The save
// event is listened to only while the component is enabled. It starts a coroutine that swaps the
// icons and waits on m_SaveTimer, which Update advances. Update leaves the warning alone while the
// save icon is active, so the two do not undo each other.
ENGINE_REGISTER_COMPONENT(ActivityIndicators)

namespace {
bool MonitorHasFinding() {
    const IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
    return monitor && monitor->HasPerformedIllegalActivity();
}

// Update calls this every frame, so SetActive is reached only when the state really changes. A
// null object is ignored.
void Show(engine::GameObject* go, bool show) {
    if (go && go->ActiveSelf() != show) go->SetActive(show);
}
}  // namespace

void ActivityIndicators::DescribeFields(engine::FieldTable<ActivityIndicators>& f) {
    ENGINE_FIELD(f, m_IllegalActivityIndicator);
    ENGINE_FIELD(f, m_SaveIndicator);
    ENGINE_FIELD(f, m_IllegalActivityInfoPanel);
}

void ActivityIndicators::Awake() {
    Show(m_IllegalActivityIndicator.Get(), false);
    Show(m_SaveIndicator.Get(), false);
}

void ActivityIndicators::Start() {
    engine::GameObject* warning = m_IllegalActivityIndicator.Get();
    if (auto* button = warning ? warning->GetComponent<engine::UIButton>() : nullptr)
        button->AddOnClick([this] { OnIllegalActivityInteract(); }, this);
    // A panel set in the scene data takes precedence; the search by name is only the fallback.
    if (m_IllegalActivityInfoPanel) return;
    // The panel is a sibling of the HUD under the UI root.
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    engine::Transform* panel = root ? root->GetTransform()->Find(kPanelName) : nullptr;
    m_IllegalActivityInfoPanel =
        panel ? panel->GetGameObject()->GetComponent<UIIllegalActivityInfo>() : nullptr;
    if (!m_IllegalActivityInfoPanel)
        engine::Log::Warning(std::string("no \"UI Root/") + kPanelName + "\"; the warning icon opens nothing",
                             GetName());
}

void ActivityIndicators::OnEnable() {
    SaveGame::m_SaveGameEvent.Add(this, &ActivityIndicators::OnSaveGame);
}

void ActivityIndicators::OnDisable() {
    SaveGame::m_SaveGameEvent.Remove(this, &ActivityIndicators::OnSaveGame);
}

void ActivityIndicators::Update() {
    // Counts all the time, not just during a save, and in unscaled time, so a changed time scale
    // does not stretch the icon's stay.
    m_SaveTimer += engine::Time::UnscaledDeltaTime();
    const engine::GameObject* save = m_SaveIndicator.Get();
    if (!save || !save->ActiveSelf()) Show(m_IllegalActivityIndicator.Get(), MonitorHasFinding());
}

void ActivityIndicators::OnSaveGame(RoutineManager::RoutineSubTypes /*eWhen*/) {
    const engine::GameObject* save = m_SaveIndicator.Get();
    // The icon's own active state is the guard: a save 1 second into the display starts nothing,
    // and the icon still goes after 3 seconds in total.
    if (save && !save->ActiveSelf()) StartCoroutine(ShowSaveIndicator(kSaveIndicatorDuration));
}

engine::Routine ActivityIndicators::ShowSaveIndicator(float /*duration*/) {
    Show(m_IllegalActivityIndicator.Get(), false);
    Show(m_SaveIndicator.Get(), true);
    // Needed because the timer has been running since before the save; at 50 seconds, for example,
    // the loop below would end at once and the icon would vanish.
    m_SaveTimer = 0.0f;
    while (m_SaveTimer < kSaveIndicatorDuration) co_await engine::NextFrame{};
    Show(m_SaveIndicator.Get(), false);
}

void ActivityIndicators::OnIllegalActivityInteract() {
    const IllegalActivityMonitor* monitor = IllegalActivityMonitor::Find();
    UIIllegalActivityInfo* panel = m_IllegalActivityInfoPanel.Get();
    // The finding is read afresh at the press and may be gone by then, so it is tested before
    // being dereferenced.
    if (!monitor || !panel || !monitor->IllegalActivityInfo()) return;
    panel->Show(*monitor->IllegalActivityInfo());
}
