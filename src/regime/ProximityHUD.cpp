// Names shown inside an area.
#include "regime/ProximityHUD.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "hud/UIItemBuilder.h"

namespace {

// Shows a person's name label when their collider enters the area and hides it when it leaves,
// both handlers using one tag test.
engine::GameObject* Person(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->GetGameObject() : nullptr;
    if (!go) return nullptr;
    // The whole or-chain is the condition of the ?:, so one matching tag is enough to return the
    // object.
    return go->CompareTag("Guard") || go->CompareTag("Inmate") || go->CompareTag("Visitor") ? go : nullptr;
}

}  // namespace

void ProximityHUD::OnTriggerEnter2D(engine::Collider2D* other) {
    if (engine::GameObject* go = Person(other)) UIItemBuilder::ShowCharacterName(go);
}

void ProximityHUD::OnTriggerExit2D(engine::Collider2D* other) {
    if (engine::GameObject* go = Person(other)) UIItemBuilder::HideCharacterName(go);
}

void ProximityHUD::DescribeFields(engine::FieldTable<ProximityHUD>& /*f*/) {}

ENGINE_REGISTER_COMPONENT(ProximityHUD)
