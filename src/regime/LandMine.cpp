// Land mine: hiding.
#include "regime/LandMine.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"

ENGINE_REGISTER_COMPONENT(LandMine)

void LandMine::SetNotVisible() {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}
