// The step runner: runs a list of steps in order, spread over frames as the steps ask.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/EventDelegateSequenced.h"

// Each frame while m_Run is set, runs steps from m_DelegateIndex on: Continue runs the same
// step again next frame; WaitAFrame moves on and runs the next step next frame; Finished and
// FAILED move on within the same frame (a failed step does not stop the list). Past the last
// step the list is Finished, m_Run is cleared and, with m_DisableOnCompletion, the component
// switches itself off. The index only grows: a list runs once.
class SequentialDelegates : public engine::Component {
public:
    using EventDelegateReturn = EventDelegateSequenced::EventDelegateReturn;

    bool m_Run = false;
    bool m_DisableOnCompletion = true;
    EventDelegateSequenced::List Delegates;
    int m_DelegateIndex = 0;

    void Update() override;
    EventDelegateReturn ProcessDelegates();

    // Steps for scene lists. Each does nothing when its argument is missing and returns
    // Finished, except WaitAFrame.
    EventDelegateReturn DisableScript(engine::Component* script);
    EventDelegateReturn EnableScript(engine::Component* script);
    // Every component of the object but its transform.
    EventDelegateReturn EnableAllScripts(engine::GameObject* obj);
    EventDelegateReturn DisableAllScripts(engine::GameObject* obj);
    EventDelegateReturn ActivateObject(engine::GameObject* obj);
    EventDelegateReturn DeactivateObject(engine::GameObject* obj);
    EventDelegateReturn WaitAFrame();
};
