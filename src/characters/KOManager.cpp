// The knocked-out register.
#include "characters/KOManager.h"

#include <algorithm>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(KOManager)

void KOManager::Awake() {
    s_Instance = this;
}

void KOManager::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

namespace {
void RemoveFirst(std::vector<engine::Ref<engine::GameObject>>& list, const engine::GameObject* obj) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Raw() == obj; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void KOManager::RemoveKOedGuard(engine::GameObject* guardObj) {
    RemoveFirst(KOedGuards, guardObj);
}

void KOManager::RemoveKOedInmate(engine::GameObject* inmateObj) {
    RemoveFirst(KOedInmates, inmateObj);
}

void KOManager::ReviveAll() {
    // A copy: waking may take a guard off the list.
    const auto guards = KOedGuards;
    for (const auto& ref : guards) {
        engine::GameObject* obj = ref.Get();
        Character* c = obj ? obj->GetComponent<Character>() : nullptr;
        if (!c) continue;
        if (c->isKnockedOut) {
            c->RegainConsciousness(false);
        } else if (c->isBound) {
            c->isBound = false;
        }
    }
}
