// Inmates in a lockdown.
#include "ai/AILockdown_Inmates.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "items/GenericItemContainerManager.h"

ENGINE_REGISTER_COMPONENT(AILockdown_Inmates)

void AILockdown_Inmates::DescribeFields(engine::FieldTable<AILockdown_Inmates>& f) {
    f.Inherit<AIInmateRoutine>();
    ENGINE_FIELD(f, MinChatTime);
    ENGINE_FIELD(f, MaxChatTime);
}

void AILockdown_Inmates::Start() {
    AIInmateRoutine::Start();
    cells = GenericItemContainerManager::GetInstance();
}

bool AILockdown_Inmates::ChooseTarget() {
    if (!cells) cells = GenericItemContainerManager::GetInstance();
    const GenericItemContainerManager* manager = cells.Get();
    const std::string id = CharacterId();
    if (!manager || id.empty()) return false;
    const auto owned = manager->GetObjectsByOwnerID(id);
    if (!owned) return false;
    for (engine::GameObject* obj : *owned) {
        if (obj && obj->GetName() == "Bed") {
            bed = obj;
            const engine::Vector3 p = obj->GetTransform()->GetPosition();
            targPosition = {p.x, p.y};
            return true;
        }
    }
    return false;
}

void AILockdown_Inmates::Arrived() {
    chatTimer = Draw(MinChatTime, MaxChatTime);
}

void AILockdown_Inmates::IdleActions() {
    chatTimer -= engine::Time::DeltaTime();
    if (chatTimer >= 0.0f) return;
    Say("Text.Lockdown");
    chatTimer = Draw(MinChatTime, MaxChatTime);
}

void AILockdown_Inmates::PeriodEnded() {
    if (!bed) return;
    if (Character* c = character.Get()) c->autoClearInteractionHandler = true;
    bed = nullptr;
}
