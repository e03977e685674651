// The level's contraband detectors: the list and the power switch.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

namespace engine {
class GameObject;
}

// One per level, on the "Managers" object; does nothing when started. Detectors register when
// they start and are never forgotten; the generator switches them all.
class ContrabandDetectorManager : public BaseManagerNoUpdate {
public:
    static ContrabandDetectorManager* GetInstance() { return TheInstance; }

    std::vector<engine::Ref<engine::GameObject>> m_lContrabandDetectorsList;

    // False for a detector already listed (or null).
    bool AddContrabandDetector(engine::GameObject* contrabandDetector);
    // Every listed detector powered or not; its animator's "Disabled" the opposite.
    void ToggleContrabandDetectors(bool toggleOn);

    void StartManager() override {}
    void Awake() override;
    void OnDestroy() override;

private:
    static ContrabandDetectorManager* TheInstance;
};
