// Event listener components.
#include "engine/ui/UIEventListener.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

// Registers the listener component and finds or adds it on demand, so that repeated calls for one
// object share one listener.
ENGINE_REGISTER_COMPONENT(UIEventListener)

UIEventListener* UIEventListener::Get(GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<UIEventListener>()) return l;
    return go->AddComponent<UIEventListener>();
}

}  // namespace engine
