// Registering an indoor box with the location manager.
#include "world/IndoorTriggerArea.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "world/LocationManager.h"

// Turns a map marker's box into an indoor area; the manager stores plain corner values, so the
// marker can be destroyed right afterwards.
ENGINE_REGISTER_COMPONENT(IndoorTriggerArea)

void IndoorTriggerArea::Start() {
    if (LocationManager* locations = LocationManager::GetInstance())
        locations->RegisterIndoorArea(GetComponent<engine::BoxCollider2D>());
    engine::Destroy(GetGameObject());
}
