// Shakedown targets.
#include "regime/RollCallManager.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

ENGINE_REGISTER_COMPONENT(RollCallManager)

RollCallManager* RollCallManager::c_Instance = nullptr;

void RollCallManager::Awake() {
    if (c_Instance && c_Instance != this) {
        engine::Log::Warning("a second roll-call manager removes itself", "RollCallManager");
        engine::Destroy(this);
        return;
    }
    c_Instance = this;
}

void RollCallManager::OnDestroy() {
    if (c_Instance == this) c_Instance = nullptr;
}

void RollCallManager::StartManager() {
    if (!m_ShakedownTargetsArray) {
        m_ShakedownTargetsArray.emplace(2);
        return;
    }
    for (auto& list : *m_ShakedownTargetsArray) list.clear();
}

std::optional<std::string> RollCallManager::GetShakedownTargetID(int iIndex) {
    if (!m_ShakedownTargetsArray) return std::nullopt;
    auto& lists = *m_ShakedownTargetsArray;
    if (m_CurrentArrayIndex < 0 || m_CurrentArrayIndex >= static_cast<int>(lists.size()))
        m_CurrentArrayIndex = 0;
    if (lists.empty()) return std::string();
    const auto& list = lists[static_cast<size_t>(m_CurrentArrayIndex)];
    if (iIndex < 0 || iIndex >= static_cast<int>(list.size())) return std::string();
    return list[static_cast<size_t>(iIndex)];
}
