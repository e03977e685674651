// The step runner's per-frame pass and its general scene steps.
#include "framework/SequentialDelegates.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/StepMethodRegistry.h"

ENGINE_REGISTER_COMPONENT(SequentialDelegates)
REGISTER_STEP_METHOD(SequentialDelegates, DisableScript)
REGISTER_STEP_METHOD(SequentialDelegates, EnableScript)
REGISTER_STEP_METHOD(SequentialDelegates, EnableAllScripts)
REGISTER_STEP_METHOD(SequentialDelegates, DisableAllScripts)
REGISTER_STEP_METHOD(SequentialDelegates, ActivateObject)
REGISTER_STEP_METHOD(SequentialDelegates, DeactivateObject)
REGISTER_STEP_METHOD(SequentialDelegates, WaitAFrame)

using Return = EventDelegateSequenced::EventDelegateReturn;

void SequentialDelegates::Update() {
    if (!m_Run) return;
    if (ProcessDelegates() == EventDelegateSequenced::Finished) m_Run = false;
}

Return SequentialDelegates::ProcessDelegates() {
    // A step may destroy this runner at once; stop touching it then.
    engine::Ref<SequentialDelegates> self(this);
    while (m_DelegateIndex < static_cast<int>(Delegates.size())) {
        std::shared_ptr<EventDelegateSequenced> step = Delegates[static_cast<size_t>(m_DelegateIndex)];
        if (!step) {
            ++m_DelegateIndex;
            continue;
        }
        const Return result = step->Execute();
        if (!self) return EventDelegateSequenced::FAILED;
        switch (result) {
            case EventDelegateSequenced::Continue:
                return EventDelegateSequenced::Continue;
            case EventDelegateSequenced::WaitAFrame:
                ++m_DelegateIndex;
                return EventDelegateSequenced::Continue;
            default:
                ++m_DelegateIndex;
                break;
        }
    }
    if (m_DisableOnCompletion) SetEnabled(false);
    return EventDelegateSequenced::Finished;
}

Return SequentialDelegates::DisableScript(engine::Component* script) {
    if (script) script->SetEnabled(false);
    return EventDelegateSequenced::Finished;
}

Return SequentialDelegates::EnableScript(engine::Component* script) {
    if (script) script->SetEnabled(true);
    return EventDelegateSequenced::Finished;
}

namespace {
void SetAllEnabled(engine::GameObject* obj, bool enabled) {
    // Handles: the hooks that enabling or disabling runs may add or destroy components.
    std::vector<engine::Ref<engine::Component>> components(obj->GetComponentList().begin(),
                                                           obj->GetComponentList().end());
    for (auto& ref : components) {
        engine::Component* c = ref.Get();
        if (c && c != obj->GetTransform()) c->SetEnabled(enabled);
    }
}
}  // namespace

Return SequentialDelegates::EnableAllScripts(engine::GameObject* obj) {
    if (obj) SetAllEnabled(obj, true);
    return EventDelegateSequenced::Finished;
}

Return SequentialDelegates::DisableAllScripts(engine::GameObject* obj) {
    if (obj) SetAllEnabled(obj, false);
    return EventDelegateSequenced::Finished;
}

Return SequentialDelegates::ActivateObject(engine::GameObject* obj) {
    if (obj) obj->SetActive(true);
    return EventDelegateSequenced::Finished;
}

Return SequentialDelegates::DeactivateObject(engine::GameObject* obj) {
    if (obj) obj->SetActive(false);
    return EventDelegateSequenced::Finished;
}

Return SequentialDelegates::WaitAFrame() {
    return EventDelegateSequenced::WaitAFrame;
}
