// The hint manager's instance and pending hints.
#include "tutorial/TutorialManager.h"

#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(TutorialManager)

TutorialManager* TutorialManager::s_Instance = nullptr;

bool TutorialManager::GetTutorialPending(Tutorials id) const {
    return m_Done.count(static_cast<int32_t>(id)) == 0;
}

void TutorialManager::SetTutorialPending(Tutorials id, bool pending) {
    if (pending) {
        m_Done.erase(static_cast<int32_t>(id));
    } else {
        m_Done.insert(static_cast<int32_t>(id));
    }
}

engine::Component* TutorialManager::GetTutorial(Tutorials id) const {
    if (!GetTutorialPending(id)) return nullptr;
    const auto it = m_Hints.find(static_cast<int32_t>(id));
    return it == m_Hints.end() ? nullptr : it->second.Get();
}

void TutorialManager::SetTutorial(Tutorials id, engine::Component* hint) {
    m_Hints[static_cast<int32_t>(id)] = hint;
}

void TutorialManager::Awake() {
    s_Instance = this;
}

void TutorialManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}
