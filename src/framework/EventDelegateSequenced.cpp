// Step resolution through the step registry, running, equality and the list utilities.
#include "framework/EventDelegateSequenced.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/StepMethodRegistry.h"
#include "framework/TypeName.h"

using Return = EventDelegateSequenced::EventDelegateReturn;

// ---------------------------------------------------------------- Callback

EventDelegateSequenced::Callback::Callback(engine::Component* target, std::string methodName)
    : m_Target(target), m_MethodName(std::move(methodName)), m_Named(true) {}

EventDelegateSequenced::Callback::operator bool() const {
    // A named callback counts as true even before a function is bound to it, so this test alone
    // does not mean that calling it will succeed. The second check on m_Fn is needed because a
    // callback built from an empty std::function holds a pointer to nothing callable.
    return m_Named || (m_Fn && *m_Fn);
}

Return EventDelegateSequenced::Callback::operator()() const {
    if (!m_Fn || !*m_Fn) return FAILED;
    if (m_Named && !m_Target) return FAILED;
    return (*m_Fn)();
}

bool operator==(const EventDelegateSequenced::Callback& a, const EventDelegateSequenced::Callback& b) {
    if (a.m_Named != b.m_Named) return false;
    // The bound function plays no part for named callbacks, so a resolved and an unresolved
    // callback for the same target and name are equal. Raw ones compare the shared pointer: two
    // callbacks built separately from the same lambda differ.
    if (a.m_Named) return a.m_Target.Raw() == b.m_Target.Raw() && a.m_MethodName == b.m_MethodName;
    return a.m_Fn == b.m_Fn;
}

// ---------------------------------------------------------------- Parameter

StepValue EventDelegateSequenced::Parameter::value() {
    engine::Object* source = obj.Get();
    // The lookup waits until there is both an object and a field name, so an early call with a
    // missing obj does not use it up. After that it is never repeated, even when the name was not
    // found; value() then keeps returning the object itself.
    if (!cached && source && !field.empty()) {
        cached = true;
        fieldInfo = StepMethodRegistry::FindValue(source, field);
    }
    if (fieldInfo && source) return fieldInfo->get(source);
    if (!source) return StepValue{};
    return engine::Ref<engine::Object>(source);
}

std::string EventDelegateSequenced::Parameter::type() const {
    return TypeNameOf(obj.Get());
}

// ---------------------------------------------------------------- the step

void EventDelegateSequenced::SetTarget(engine::Component* value) {
    mTarget = value;
    mCachedCallback = {};
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
    // Argument sources belong to the old method's signature, so they go with the resolution. Set
    // new ones through parameters() after the target and the name are final.
    mParameters.clear();
}

void EventDelegateSequenced::SetMethodName(std::string value) {
    mMethodName = std::move(value);
    mCachedCallback = {};
    mRawDelegate = false;
    mCached = false;
    mMethod = nullptr;
    mParameters.clear();
}

std::vector<EventDelegateSequenced::Parameter>& EventDelegateSequenced::parameters() {
    // Resolving first gives the vector one entry per argument. Callers may fill the entries, but
    // must keep their number: Execute rejects a different count for a method that takes arguments.
    if (!mCached) Cache();
    return mParameters;
}

bool EventDelegateSequenced::isValid() {
    if (!mCached) Cache();
    // A named step is valid without its method having been found, so a misspelt name still passes
    // here and fails in Execute.
    return (mRawDelegate && mCachedCallback) || (mTarget && !mMethodName.empty());
}

bool EventDelegateSequenced::isEnabled() {
    if (!mCached) Cache();
    if (mRawDelegate && mCachedCallback) return true;
    if (!mTarget) return false;
    return mTarget->IsEnabled();
}

void EventDelegateSequenced::Set(Callback call) {
    // The callback was taken by value, so clearing cannot destroy it even when it came from this
    // same step. An invalid callback leaves the step empty. Clear does not touch oneShot.
    Clear();
    if (!call || !IsValid(call)) return;
    if (call.m_Named) {
        mTarget = call.m_Target;
        mMethodName = call.m_MethodName;
        mRawDelegate = false;
    } else {
        mRawDelegate = true;
        mCachedCallback = std::move(call);
    }
}

void EventDelegateSequenced::Set(engine::Component* target, std::string methodName) {
    Clear();
    mTarget = target;
    mMethodName = std::move(methodName);
}

void EventDelegateSequenced::Clear() {
    mTarget.Reset();
    mMethodName.clear();
    mRawDelegate = false;
    mCachedCallback = {};
    mParameters.clear();
    mCached = false;
    mMethod = nullptr;
    mArgs.clear();
}

void EventDelegateSequenced::Cache() {
    // Set before the lookup so that a failed resolution is logged once, not on every use. Only
    // changing or clearing the step makes it resolve again.
    mCached = true;
    if (mRawDelegate) return;
    if (mCachedCallback && mCachedCallback.m_Named && mCachedCallback.m_Target.Raw() == mTarget.Raw() &&
        mCachedCallback.m_MethodName == mMethodName)
        return;
    engine::Component* target = mTarget.Get();
    if (!target || mMethodName.empty()) return;

    const std::string typeName = TypeNameOf(target);
    mMethod = StepMethodRegistry::Find(target, mMethodName);
    if (!mMethod) {
        engine::Log::Error("Could not find method '" + mMethodName + "' on " + typeName, target->GetName());
        return;
    }
    if (!mMethod->returnsStepResult) {
        engine::Log::Error(typeName + "." + mMethodName + " must have a 'EventDelegateReturn' return type.",
                           target->GetName());
        return;
    }
    // Without arguments the call can be bound once, and Execute then takes the same short path as
    // for a raw step. The closure holds the method entry and a Ref, not this step, so copies of
    // the callback do not depend on the step's lifetime; a vanished target gives FAILED.
    if (mMethod->args.empty()) {
        const StepMethod* method = mMethod;
        engine::Ref<engine::Component> ref = mTarget;
        mCachedCallback = Callback(target, mMethodName);
        mCachedCallback.m_Fn = std::make_shared<const Callback::Function>([method, ref]() -> Return {
            engine::Component* t = ref.Get();
            if (!t) return FAILED;
            std::vector<StepValue> none;
            return method->invoke(t, none);
        });
        mArgs.clear();
        mParameters.clear();
        return;
    }
    mCachedCallback = {};
    // Sources set before resolution, such as those copied by Add, survive when their count fits.
    // Otherwise all are replaced: two sources for a three-argument method become three empty ones.
    if (mParameters.size() != mMethod->args.size()) mParameters.assign(mMethod->args.size(), Parameter());
    for (size_t i = 0; i < mParameters.size(); ++i) mParameters[i].expectedType = mMethod->args[i];
}

// Needs mMethod to be set. The received list names the types of the source objects, not of the
// field values read from them, so it can differ from the type given in the reason.
void EventDelegateSequenced::LogArgumentMismatch(const std::string& reason) const {
    std::string msg = "Error calling ";
    if (mTarget) msg += TypeNameOf(mTarget.Get()) + ".";
    msg += mMethodName + ": " + reason + "\n  Expected: ";
    if (mMethod->args.empty()) {
        msg += "no arguments";
    } else {
        for (size_t i = 0; i < mMethod->args.size(); ++i) msg += (i ? ", " : "") + mMethod->args[i].name;
    }
    msg += "\n  Received: ";
    if (mParameters.empty()) {
        msg += "no arguments";
    } else {
        for (size_t i = 0; i < mParameters.size(); ++i) msg += (i ? ", " : "") + mParameters[i].type();
    }
    msg += "\n";
    engine::Log::Error(msg, mTarget ? mTarget->GetName() : std::string());
}

Return EventDelegateSequenced::Execute() {
    if (!mCached) Cache();
    // Raw steps and resolved methods without arguments end here; Cache leaves this callback empty
    // for methods that take arguments.
    if (mCachedCallback) return mCachedCallback();
    if (!mMethod) return FAILED;
    engine::Component* target = mTarget.Get();
    if (!target) return FAILED;

    if (mArgs.size() != mParameters.size()) mArgs.assign(mParameters.size(), StepValue{});
    // Values are read anew on every run, so a step that returns Continue sees the current state of
    // its sources each time.
    for (size_t i = 0; i < mParameters.size(); ++i) mArgs[i] = mParameters[i].value();

    std::string reason;
    if (mArgs.size() != mMethod->args.size()) {
        reason = "Parameter count mismatch.";
    } else {
        for (size_t i = 0; i < mArgs.size(); ++i) {
            if (!mMethod->args[i].accepts(mArgs[i])) {
                reason = "Object of type '" + StepValueTypeName(mArgs[i]) +
                         "' cannot be converted to type '" + mMethod->args[i].name + "'.";
                break;
            }
        }
    }
    if (!reason.empty()) {
        LogArgumentMismatch(reason);
        mArgs.clear();
        // A step that could not run has not finished.
        return FAILED;
    }
    return mMethod->invoke(target, mArgs);
}

bool EventDelegateSequenced::Equals(const Callback& call) const {
    // This covers raw callbacks, which match only by their shared function. The test below matches
    // a named callback while the step is still unresolved, and nothing here triggers resolution.
    if (mCachedCallback && call == mCachedCallback) return true;
    return call.m_Named && call.m_Target.Get() == mTarget.Get() && call.m_MethodName == mMethodName;
}

bool EventDelegateSequenced::Equals(const EventDelegateSequenced* other) {
    if (!other) return !isValid();
    return mTarget.Get() == other->mTarget.Get() && mMethodName == other->mMethodName;
}

std::string EventDelegateSequenced::ToString() const {
    if (engine::Component* t = mTarget.Get()) {
        const std::string typeName = ShortTypeName(TypeNameOf(t));
        return typeName + "/" + (mMethodName.empty() ? std::string("[delegate]") : mMethodName);
    }
    return mRawDelegate ? "[delegate]" : "";
}

int EventDelegateSequenced::GetHashCode() {
    static const int hash = [] {
        uint32_t h = 0;
        // Unsigned arithmetic makes the overflow wrap in a defined way. The first two characters
        // give 69 * 31 + 118 = 2257.
        for (char c : std::string_view("EventDelegateSequenced")) h = h * 31u + static_cast<unsigned char>(c);
        return static_cast<int>(h);
    }();
    return hash;
}

bool EventDelegateSequenced::IsValid(const Callback& call) {
    if (!call) return false;
    return call.m_Named ? !call.m_MethodName.empty() : true;
}

std::string EventDelegateSequenced::GetMethodName(const Callback& call) {
    return call.m_Named ? call.m_MethodName : std::string();
}

// ---------------------------------------------------------------- list utilities

void EventDelegateSequenced::Execute(List* list) {
    if (!list) return;
    for (size_t i = 0; i < list->size();) {
        // The copy keeps the step alive while it runs, even if it removes itself from the list.
        std::shared_ptr<EventDelegateSequenced> del = (*list)[i];
        if (del) {
            del->Execute();
            if (i >= list->size()) break;
            // The step may have changed the list. With A, B, C, if A removes itself, B now stands
            // at index 0 and must run next, so the index stays. The bounds check above covers a
            // last step that removed itself.
            if ((*list)[i] != del) continue;
            // The result is not looked at: a oneShot step is removed even after FAILED or
            // Continue. The next step moves into its place, so the index stays here too.
            if (del->oneShot) {
                list->erase(list->begin() + static_cast<long>(i));
                continue;
            }
        }
        ++i;
    }
}

bool EventDelegateSequenced::IsValid(List* list) {
    if (!list) return false;
    for (auto& del : *list) {
        // The check resolves steps as it goes, so it can log errors for methods that are not
        // found.
        if (del && del->isValid()) return true;
    }
    return false;
}

std::shared_ptr<EventDelegateSequenced> EventDelegateSequenced::Set(List* list, Callback call) {
    if (!list) return nullptr;
    auto del = std::make_shared<EventDelegateSequenced>(std::move(call));
    list->clear();
    list->push_back(del);
    return del;
}

void EventDelegateSequenced::Set(List* list, std::shared_ptr<EventDelegateSequenced> del) {
    if (!list) return;
    // The step is held by value, so it survives the clearing even when it was an entry of this
    // list. A null pointer is stored as a null entry.
    list->clear();
    list->push_back(std::move(del));
}

std::shared_ptr<EventDelegateSequenced> EventDelegateSequenced::Add(List* list, Callback call, bool oneShot) {
    if (!list) {
        engine::Log::Warning("Attempting to add a callback to a list that's null");
        return nullptr;
    }
    for (auto& del : *list) {
        // The existing step keeps its own oneShot flag; the one passed in is ignored.
        if (del && del->Equals(call)) return del;
    }
    auto del = std::make_shared<EventDelegateSequenced>(std::move(call));
    del->oneShot = oneShot;
    list->push_back(del);
    return del;
}

void EventDelegateSequenced::Add(List* list, const EventDelegateSequenced& ev, bool oneShot) {
    if (ev.mRawDelegate || !ev.mTarget || ev.mMethodName.empty()) {
        // A raw step's callback shares its function with the new step, so adding the same raw step
        // twice leaves one entry.
        Add(list, ev.mCachedCallback, oneShot);
        return;
    }
    if (!list) {
        engine::Log::Warning("Attempting to add a callback to a list that's null");
        return;
    }
    for (auto& del : *list) {
        // Argument sources are not compared: a step with the same target and method but other
        // sources counts as present and is not added.
        if (del && del->Equals(&ev)) return;
    }
    auto copy = std::make_shared<EventDelegateSequenced>(ev.mTarget.Get(), ev.mMethodName);
    // Must follow the construction, which clears the parameters. The copy is still unresolved and
    // looks up its method on first use.
    copy->mParameters = ev.mParameters;
    copy->oneShot = oneShot;
    list->push_back(std::move(copy));
}

bool EventDelegateSequenced::Remove(List* list, const Callback& call) {
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        auto& del = (*list)[i];
        if (del && del->Equals(call)) {
            // Later equal steps stay in the list. The reference del is invalid after the erase, so
            // the function returns at once.
            list->erase(list->begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

bool EventDelegateSequenced::Remove(List* list, const EventDelegateSequenced& ev) {
    if (!list) return false;
    for (size_t i = 0; i < list->size(); ++i) {
        auto& del = (*list)[i];
        // Only target and name decide, so the removed step may have other argument sources than
        // ev.
        if (del && del->Equals(&ev)) {
            list->erase(list->begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}
