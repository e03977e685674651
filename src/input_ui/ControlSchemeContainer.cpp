// Hiding the scheme choice on a TV box.
#include "input_ui/ControlSchemeContainer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "input_ui/InputSchemeListener.h"

ENGINE_REGISTER_COMPONENT(ControlSchemeContainer)

void ControlSchemeContainer::Start() {
    if (InputSchemeListener::TVBox()) GetGameObject()->SetActive(false);
}
