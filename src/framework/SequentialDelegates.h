// The step runner: runs a list of steps in order, spread over frames as the steps ask.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "framework/EventDelegateSequenced.h"

// Each frame while m_Run is set, runs steps from m_DelegateIndex on: Continue runs the same
// step again next frame; WaitAFrame moves on and runs the next step next frame; Finished and
// FAILED move on within the same frame (a failed step does not stop the list), unless the step
// cleared m_Run: a runner stopped by its step runs nothing after it. Past the last
// step the list is Finished, m_Run is cleared and, with m_DisableOnCompletion, the component
// switches itself off. The index only grows: a list runs once.
//
// A scene authors its list as Steps: each names its target by an object path from a root object
// ("MapLoader", "UI Root/Camera"), a registered component class on it and a registered step
// method; an optional argument is an object path too. Authored steps are appended to Delegates
// when the runner is created and resolved when they first run, so a step may name objects of a
// scene loaded later; a target, component or argument that cannot be found then is logged and
// the step counts as FAILED. Paths find inactive objects too.
class SequentialDelegates : public engine::Component {
public:
    using EventDelegateReturn = EventDelegateSequenced::EventDelegateReturn;

    struct Step {
        std::string Target;
        std::string Component;
        std::string Method;
        // "" for a method without argument.
        std::string Argument;
        static void DescribeFields(engine::FieldTable<Step>& f);
    };

    bool m_Run = false;
    bool m_DisableOnCompletion = true;
    EventDelegateSequenced::List Delegates;
    int m_DelegateIndex = 0;
    std::vector<Step> Steps;

    // The object at a path from a root object of any loaded scene, inactive ones included; null
    // when there is none.
    static engine::GameObject* FindByPath(const std::string& path);

    void Awake() override;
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

    static void DescribeFields(engine::FieldTable<SequentialDelegates>& f);
};
