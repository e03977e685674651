// Opening a notice.
#include "regime/CustomMessageInteraction.h"

#include <string>

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "hud/UICustomMessageController.h"
#include "regime/CustomMessageState.h"
#include "regime/ObjectInteraction.h"

// Hands the use of the object over to the message panel. Start installs ShowMessage as the
// callback of the ObjectInteraction beside it. ShowMessage checks that the page exists, then
// selects it and opens the panel; failing that, it ends the caller's CustomMessageState itself.
ENGINE_REGISTER_COMPONENT(CustomMessageInteraction)

void CustomMessageInteraction::DescribeFields(engine::FieldTable<CustomMessageInteraction>& f) {
    ENGINE_FIELD(f, m_iCustomMessageIndex);
}

void CustomMessageInteraction::Start() {
    auto* interaction = GetComponent<ObjectInteraction>();
    if (!interaction) return;
    // The callback holds a Ref instead of a raw pointer, so a use after this component is gone
    // does nothing.
    engine::Ref<CustomMessageInteraction> self(this);
    interaction->interactCallback = [self](Character* caller) {
        if (CustomMessageInteraction* me = self.Get()) me->ShowMessage(caller);
    };
}

void CustomMessageInteraction::ShowMessage(Character* caller) {
    UICustomMessageController* panel = UICustomMessageController::Find();
    if (!panel || !panel->Page(m_iCustomMessageIndex)) {
        engine::Log::Error(std::string(panel ? "no message page " + std::to_string(m_iCustomMessageIndex)
                                             : std::string("no \"UI Root/UI Custom Message\"")) +
                               "; nothing shows",
                           GetName());
        // No panel opens on this path, so none will close and call CloseMessage; without this call
        // the reader would stay in the state.
        if (auto* state = caller ? caller->GetComponent<CustomMessageState>() : nullptr)
            state->CloseMessage();
        return;
    }
    panel->m_iMessageIndex = m_iCustomMessageIndex;
    panel->Show(GetGameObject());
}
