// One step of a step list: a registered step method of a component, or a plain callback.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/StepValue.h"

struct StepMethod;
struct StepValueGetter;

// A step names its target component and a method of it. The method is found by name in
// StepMethodRegistry (REGISTER_STEP_METHOD), never by reflection, so scene and map data can
// only reach registered methods. Resolution happens on first use and again after the target
// or the name changes.
class EventDelegateSequenced {
public:
    // The result of a step. Continue: run the same step again next frame; WaitAFrame: go on
    // with the next step next frame; Finished and FAILED: go on with the next step at once.
    enum EventDelegateReturn : int { FAILED = 0, WaitAFrame = 1, Continue = 2, Finished = 3 };

    // What a step calls: a plain function ("raw", compared by identity: copies are equal), or
    // a component and the name of one of its registered step methods (compared by both).
    class Callback {
    public:
        using Function = std::function<EventDelegateReturn()>;

        Callback() = default;
        template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                                    std::is_invocable_r_v<EventDelegateReturn, F&>>>
        Callback(F&& fn) : m_Fn(std::make_shared<const Function>(std::forward<F>(fn))) {}  // NOLINT
        // The registered step method methodName of target.
        Callback(engine::Component* target, std::string methodName);

        // A raw callback with a function, or a named one.
        explicit operator bool() const;
        bool IsNamed() const { return m_Named; }
        engine::Component* GetTarget() const { return m_Target.Get(); }
        const std::string& GetMethodName() const { return m_MethodName; }
        // FAILED when there is nothing to call (a named callback before resolution, or one
        // whose target is gone).
        EventDelegateReturn operator()() const;

        friend bool operator==(const Callback& a, const Callback& b);

    private:
        friend class EventDelegateSequenced;
        std::shared_ptr<const Function> m_Fn;
        engine::Ref<engine::Component> m_Target;
        std::string m_MethodName;
        bool m_Named = false;
    };

    // Where one argument of a step method comes from: the value named field of obj (a value
    // registered with REGISTER_STEP_VALUE), or obj itself when field is empty or unknown.
    class Parameter {
    public:
        Parameter() = default;
        explicit Parameter(engine::Object* source, std::string fieldName = {})
            : obj(source), field(std::move(fieldName)) {}

        engine::Ref<engine::Object> obj;
        std::string field;
        // The method's declared argument type; nothing until the step is resolved.
        StepArgType expectedType;

        // The named value is looked up once, on the first call.
        StepValue value();
        // The type name of obj, or "nothing" when it is missing.
        std::string type() const;

    private:
        bool cached = false;
        const StepValueGetter* fieldInfo = nullptr;
    };

    // Entries may be null (skipped by the runner and the list utilities).
    using List = std::vector<std::shared_ptr<EventDelegateSequenced>>;

    // For the list utilities: remove the step after it has run once.
    bool oneShot = false;

    EventDelegateSequenced() = default;
    explicit EventDelegateSequenced(Callback call) { Set(std::move(call)); }
    EventDelegateSequenced(engine::Component* target, std::string methodName) {
        Set(target, std::move(methodName));
    }

    engine::Component* target() const { return mTarget.Get(); }
    // Writing the target or the name drops the resolution and the argument sources.
    void SetTarget(engine::Component* value);
    const std::string& methodName() const { return mMethodName; }
    void SetMethodName(std::string value);
    // The argument sources, one per argument of the resolved method (resolves first).
    std::vector<Parameter>& parameters();

    // A raw step with its callback, or a step with a target and a name (resolves first).
    bool isValid();
    // A raw step is enabled; a step without target is not; otherwise the target's own flag.
    bool isEnabled();

    // Clears the step, then takes a named callback's target and name (resolved later) or
    // holds a raw callback itself.
    void Set(Callback call);
    void Set(engine::Component* target, std::string methodName);
    void Clear();

    // Resolves on first use and runs the step. FAILED when nothing resolved, when the
    // method's result is not a step result, or when the arguments do not fit (logged).
    EventDelegateReturn Execute();

    // A callback equals the step when it is the step's resolved callback, or when it names
    // the step's target and method.
    bool Equals(const Callback& call) const;
    // Same target and same name; against null: true exactly when the step is not valid.
    bool Equals(const EventDelegateSequenced* other);
    // "Type/Method", "Type/[delegate]" with an empty name, "[delegate]" for a raw step, or "".
    std::string ToString() const;
    // Every step has the same hash: the string hash of "EventDelegateSequenced".
    static int GetHashCode();

    // The callback exists and names an operation.
    static bool IsValid(const Callback& call);
    // A named callback's method name; "" for a raw one.
    static std::string GetMethodName(const Callback& call);

    // List utilities; a null list is ignored.
    // Runs every step once in order; a oneShot step still at its place afterwards is removed.
    static void Execute(List* list);
    // At least one step is valid.
    static bool IsValid(List* list);
    // Replaces the contents by one new step made from the callback and returns it.
    static std::shared_ptr<EventDelegateSequenced> Set(List* list, Callback call);
    static void Set(List* list, std::shared_ptr<EventDelegateSequenced> del);
    // The existing equal step, or a new one appended. A null list logs a warning.
    static std::shared_ptr<EventDelegateSequenced> Add(List* list, Callback call, bool oneShot = false);
    // A raw or incomplete step is added through its callback; otherwise, unless an equal step
    // is present, a copy with the same target, name and argument sources is appended.
    static void Add(List* list, const EventDelegateSequenced& ev, bool oneShot = false);
    // Removes the first equal step; true when one was removed.
    static bool Remove(List* list, const Callback& call);
    static bool Remove(List* list, const EventDelegateSequenced& ev);

private:
    void Cache();
    void LogArgumentMismatch(const std::string& reason) const;

    engine::Ref<engine::Component> mTarget;
    std::string mMethodName;
    std::vector<Parameter> mParameters;
    Callback mCachedCallback;
    bool mRawDelegate = false;
    bool mCached = false;
    const StepMethod* mMethod = nullptr;
    std::vector<StepValue> mArgs;
};
