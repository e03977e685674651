// The register of knocked-out guards.
#include "characters/KOManager.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

// Keeps the list of knocked-out guards, reachable through one static instance that Awake sets and
// OnDestroy clears.
ENGINE_REGISTER_COMPONENT(KOManager)

KOManager* KOManager::s_Instance = nullptr;

void KOManager::Awake() {
    s_Instance = this;
}

void KOManager::OnDestroy() {
    // A manager destroyed after its successor's Awake must not clear the successor's pointer.
    if (s_Instance == this) s_Instance = nullptr;
}

void KOManager::AddKOedGuard(engine::GameObject* guardObj) {
    KOedGuards.emplace_back(guardObj);
}

void KOManager::RemoveKOedGuard(engine::GameObject* guardObj) {
    auto it = std::find_if(KOedGuards.begin(), KOedGuards.end(),
                           [&](const auto& g) { return g.Raw() == guardObj; });
    // Removes the first match only; a guard added twice stays listed once.
    if (it != KOedGuards.end()) KOedGuards.erase(it);
}
