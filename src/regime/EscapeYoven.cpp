// The mission objects' escapes.
#include "regime/EscapeYoven.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/LoadingManager.h"
#include "regime/MissionObject.h"

// Turns finished missions into a delayed call of Escaped. A single mission object asks for it
// directly, while the panels' mission gathers its objects in a shared list, recounts them on each
// progress report and starts the delay when none is left open.
ENGINE_REGISTER_COMPONENT(EscapeYoven)
ENGINE_REGISTER_COMPONENT(EscapeWrenmoor)

void EscapeYoven::EscapeYovenSuccess() {
    ++m_EscapesStarted;
    StartCoroutine(EscapeAfter(EscapeYoven::kEscapeDelay));
}

void EscapeWrenmoor::AddMissionObject(MissionObject* mission) {
    if (!mission) return;
    // Registering twice must not add a second entry, since Update waits for a size of exactly
    // kPanels.
    for (const auto& m : m_MissionObjects)
        if (m.Get() == mission) return;
    m_MissionObjects.emplace_back(mission);
}

void EscapeWrenmoor::Awake() {
    m_theInstance = this;
}

void EscapeWrenmoor::OnDestroy() {
    // An older instance destroyed after a newer one has awoken must not clear the newer one's
    // reference.
    if (m_theInstance.Get() == this) m_theInstance = nullptr;
}

void EscapeWrenmoor::Update() {
    EscapeDetection::Update();
    // After a load too: the saved stages are in place once loading has finished.
    if (m_bFirstCountDone || m_MissionObjects.size() != kPanels || !LoadingManager::IsLoadingFinished())
        return;
    m_bFirstCountDone = true;
    MissionProgressed();
}

void EscapeWrenmoor::MissionProgressed() {
    int complete = 0;
    bool all = true;
    for (const auto& m : m_MissionObjects) {
        const MissionObject* mission = m.Get();
        if (mission && mission->CheckMissionOjectWinState()) {
            ++complete;
        } else {
            // An entry whose mission object is gone also counts as not complete, so it holds back
            // the escape.
            all = false;
        }
    }
    // With two of three panels complete this gives "Stage2"; that child is switched on and every
    // other child off.
    const std::string shown = "Stage" + std::to_string(complete);
    for (engine::Transform* child : GetTransform()->GetChildren()) {
        engine::GameObject* go = child->GetGameObject();
        go->SetActive(go->GetName() == shown);
    }
    // With an empty list all would still be true, hence the second test.
    if (all && !m_MissionObjects.empty()) EscapeWrenmoorSuccess();
}

void EscapeWrenmoor::EscapeWrenmoorSuccess() {
    StartCoroutine(EscapeAfter(EscapeYoven::kEscapeDelay));
}
