// Contraband detector manager: registration and switching.
#include "regime/ContrabandDetectorManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "regime/DetectContraband.h"

// Holds the running manager in TheInstance from Awake to OnDestroy, collects detectors through
// AddContrabandDetector and passes one power setting to those that still exist. Entries are not
// taken out of the list, so each toggle skips those whose object has gone. A detector that
// registers later keeps its own setting until the next toggle.
ENGINE_REGISTER_COMPONENT(ContrabandDetectorManager)

ContrabandDetectorManager* ContrabandDetectorManager::TheInstance = nullptr;

void ContrabandDetectorManager::Awake() {
    TheInstance = this;
}

void ContrabandDetectorManager::OnDestroy() {
    // A newer manager may have taken the slot in its own Awake; its pointer must survive the end
    // of this one.
    if (TheInstance == this) TheInstance = nullptr;
}

bool ContrabandDetectorManager::AddContrabandDetector(engine::GameObject* contrabandDetector) {
    if (!contrabandDetector) return false;
    const bool listed = std::any_of(m_lContrabandDetectorsList.begin(), m_lContrabandDetectorsList.end(),
                                    [&](const auto& d) { return d.Get() == contrabandDetector; });
    if (listed) return false;
    m_lContrabandDetectorsList.emplace_back(contrabandDetector);
    return true;
}

void ContrabandDetectorManager::ToggleContrabandDetectors(bool toggleOn) {
    for (const auto& ref : m_lContrabandDetectorsList) {
        engine::GameObject* detector = ref.Get();
        if (!detector) continue;
        if (auto* detect = detector->GetComponent<DetectContraband>()) detect->detectorActive = toggleOn;
        if (auto* animator = detector->GetComponent<engine::Animator>())
            animator->SetBool("Disabled", !toggleOn);
    }
}
