// Door: registration and the lock's plain effect on the collider.
#include "regime/Door.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

ENGINE_REGISTER_COMPONENT(Door)

void Door::Start() {
    m_DoorColliderOn = bLocked;
    std::vector<engine::Collider2D*> colliders;
    GetGameObject()->GetComponents(colliders);
    for (engine::Collider2D* c : colliders) c->SetIsTrigger(!m_DoorColliderOn);
}
