// The step runner's per-frame pass and its general scene steps.
#include "framework/SequentialDelegates.h"

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "framework/StepMethodRegistry.h"
#include "framework/TypeName.h"

// Scene-authored steps become delegates in Awake, and Update feeds them to ProcessDelegates, which
// keeps its place in m_DelegateIndex between frames. An authored step looks up its target,
// component and argument by name on its first run and then calls the bound method directly. The
// step methods at the end are ordinary entries for such lists; registering them above is what lets
// a scene name them.
ENGINE_REGISTER_COMPONENT(SequentialDelegates)
REGISTER_STEP_METHOD(SequentialDelegates, DisableScript)
REGISTER_STEP_METHOD(SequentialDelegates, EnableScript)
REGISTER_STEP_METHOD(SequentialDelegates, EnableAllScripts)
REGISTER_STEP_METHOD(SequentialDelegates, DisableAllScripts)
REGISTER_STEP_METHOD(SequentialDelegates, ActivateObject)
REGISTER_STEP_METHOD(SequentialDelegates, DeactivateObject)
REGISTER_STEP_METHOD(SequentialDelegates, WaitAFrame)

using Return = EventDelegateSequenced::EventDelegateReturn;

void SequentialDelegates::Step::DescribeFields(engine::FieldTable<Step>& f) {
    ENGINE_FIELD(f, Target);
    ENGINE_FIELD(f, Component);
    ENGINE_FIELD(f, Method);
    ENGINE_FIELD(f, Argument);
}

void SequentialDelegates::DescribeFields(engine::FieldTable<SequentialDelegates>& f) {
    ENGINE_FIELD(f, m_Run);
    ENGINE_FIELD(f, m_DisableOnCompletion);
    ENGINE_FIELD(f, Steps);
}

// Splits at the first slash: "UI Root/Camera" looks for a root named "UI Root" and then asks its
// transform for "Camera". Without a slash the root itself is the answer.
engine::GameObject* SequentialDelegates::FindByPath(const std::string& path) {
    engine::Application* app = engine::Application::CurrentOrNull();
    if (!app || path.empty()) return nullptr;
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (auto& scene : app->GetScenes()) {
        for (engine::GameObject* root : scene->GetRootGameObjects()) {
            if (root->GetName() != rootName) continue;
            if (slash == std::string::npos) return root;
            // A root with the right name but without the child does not end the search; a later
            // root of the same name may still have it.
            if (engine::Transform* t = root->GetTransform()->Find(path.substr(slash + 1)))
                return t->GetGameObject();
        }
    }
    return nullptr;
}

namespace {
// An authored step: finds its target and argument when it first runs, then runs as a named step.
class AuthoredStep {
public:
    explicit AuthoredStep(SequentialDelegates::Step step) : m_Step(std::move(step)) {}

    Return operator()() {
        // A failed lookup leaves m_Resolved false, so running the step again would search again.
        if (!m_Resolved && !Resolve()) return EventDelegateSequenced::FAILED;
        return m_Delegate->Execute();
    }

private:
    // Finds the target, then the component, then the argument, and sets m_Resolved only when all
    // of them fit. Every failure is logged with the step's full name, such as
    // "MapLoader:SomeClass/SomeMethod", so that the scene entry can be found.
    bool Resolve() {
        const std::string name = m_Step.Target + ":" + m_Step.Component + "/" + m_Step.Method;
        engine::GameObject* target = SequentialDelegates::FindByPath(m_Step.Target);
        engine::Component* component = nullptr;
        if (target) {
            for (engine::Component* c : target->GetComponentList()) {
                const engine::ComponentRegistry::Entry* entry =
                    engine::ComponentRegistry::FindByType(typeid(*c));
                // The registered name is preferred; a component class without a registry entry is
                // matched by its short type name. The first match in component order wins.
                const std::string className = entry ? entry->name : ShortTypeName(TypeNameOf(c));
                if (className == m_Step.Component) {
                    component = c;
                    break;
                }
            }
        }
        if (!component) {
            engine::Log::Error("step " + name + ": no object with that component", "SequentialDelegates");
            return false;
        }
        m_Delegate = std::make_shared<EventDelegateSequenced>(component, m_Step.Method);
        if (!m_Step.Argument.empty()) {
            engine::GameObject* arg = SequentialDelegates::FindByPath(m_Step.Argument);
            if (!arg) {
                engine::Log::Error(
                    "step " + name + ": no object \"" + m_Step.Argument + "\" for its argument",
                    "SequentialDelegates");
                return false;
            }
            auto& params = m_Delegate->parameters();
            // An authored step can carry just one argument, so the method must take exactly one
            // parameter. A method that needs an argument but was authored without one skips this
            // check, since the whole block depends on Argument being set.
            if (params.size() != 1) {
                engine::Log::Error(
                    "step " + name + " takes " + std::to_string(params.size()) + " arguments; one was given",
                    "SequentialDelegates");
                return false;
            }
            // The argument is always handed over as a game object.
            params[0].obj = arg;
        }
        m_Resolved = true;
        return true;
    }

    SequentialDelegates::Step m_Step;
    std::shared_ptr<EventDelegateSequenced> m_Delegate;
    bool m_Resolved = false;
};
}  // namespace

void SequentialDelegates::Awake() {
    for (const Step& step : Steps) {
        // Shared, so copies of the callback use the same AuthoredStep and keep what it resolved on
        // its first run. The steps go behind delegates already in the list.
        auto authored = std::make_shared<AuthoredStep>(step);
        Delegates.push_back(std::make_shared<EventDelegateSequenced>(
            EventDelegateSequenced::Callback([authored] { return (*authored)(); })));
    }
}

void SequentialDelegates::Update() {
    if (!m_Run) return;
    if (ProcessDelegates() == EventDelegateSequenced::Finished) m_Run = false;
}

// Runs steps until one asks for another frame, one stops the runner, or the list ends. With steps
// returning Finished, WaitAFrame and Finished, the first call runs two of them and leaves the
// index at 2; the next call runs the third and returns Finished.
Return SequentialDelegates::ProcessDelegates() {
    // A step may destroy this runner at once; stop touching it then.
    engine::Ref<SequentialDelegates> self(this);
    // Remembered so that only a change from set to cleared counts as a stop; a direct call made
    // while m_Run is already false still goes through the list.
    const bool running = m_Run;
    while (m_DelegateIndex < static_cast<int>(Delegates.size())) {
        // A copy of the pointer keeps the step alive while it executes, even if it changes the
        // Delegates list.
        std::shared_ptr<EventDelegateSequenced> step = Delegates[static_cast<size_t>(m_DelegateIndex)];
        if (!step) {
            ++m_DelegateIndex;
            continue;
        }
        const Return result = step->Execute();
        if (!self) return EventDelegateSequenced::FAILED;
        // The step stopped the runner (a level that cannot start does): nothing after it runs.
        if (running && !m_Run) {
            // Moves past the stopping step, so a runner started again goes on with the one after
            // it.
            ++m_DelegateIndex;
            return EventDelegateSequenced::FAILED;
        }
        switch (result) {
            case EventDelegateSequenced::Continue:
                // The index stays where it is, which makes the same step run again on the next
                // call.
                return EventDelegateSequenced::Continue;
            case EventDelegateSequenced::WaitAFrame:
                ++m_DelegateIndex;
                return EventDelegateSequenced::Continue;
            // Finished and FAILED both land here and go straight on to the next step.
            default:
                ++m_DelegateIndex;
                break;
        }
    }
    // Also reached by an empty list, or by a call made after the last step has run.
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
// Works from a snapshot of the component list, so changes made by the hooks cannot upset the loop.
// Components added meanwhile are not touched, and destroyed ones are skipped through their
// handles.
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
    // ProcessDelegates turns this into Continue for its caller after advancing the index.
    return EventDelegateSequenced::WaitAFrame;
}
