// Clicking or calling on an input button.
#include "input_ui/ActionOnInput.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "input_ui/PlatformInput.h"

// Turns a named input button into a click or a list of messages. Update polls the input; a UI
// button active in the hierarchy gets the click, and otherwise each call goes to its target, found
// by name.
ENGINE_REGISTER_COMPONENT(ActionOnInput)

void ActionOnInput::Call::DescribeFields(engine::FieldTable<Call>& f) {
    ENGINE_FIELD(f, Target);
    ENGINE_FIELD(f, Message);
    ENGINE_FIELD(f, Argument);
}

void ActionOnInput::DescribeFields(engine::FieldTable<ActionOnInput>& f) {
    ENGINE_FIELD(f, ActionName);
    ENGINE_FIELD(f, onAction);
    ENGINE_FIELD(f, button);
}

void ActionOnInput::Update() {
    if (ActionName.empty() || !PlatformInput::GetButtonDown(ActionName)) return;
    if (engine::UIButton* target = button.Get(); target && target->GetGameObject()->ActiveInHierarchy()) {
        engine::SendMessage(target->GetGameObject(), "OnClick");
        return;
    }
    // Looping over a copy keeps the loop valid when a message's receiver changes onAction.
    const std::vector<Call> calls = onAction;
    for (const Call& call : calls) {
        if (engine::GameObject* go = engine::GameObject::Find(call.Target))
            engine::SendMessage(go, call.Message, call.Argument);
    }
}
