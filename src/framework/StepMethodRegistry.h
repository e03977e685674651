// The registry of named step methods and named argument values that step lists may use.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/EventDelegateSequenced.h"
#include "framework/StepValue.h"
#include "framework/TypeName.h"

// A method that a step can name: declared on className, with its argument types.
struct StepMethod {
    std::string className;
    std::string name;
    std::type_index type = typeid(void);
    // False for a method registered with another result (it runs, but the step reports FAILED).
    bool returnsStepResult = false;
    std::vector<StepArgType> args;
    bool (*isInstance)(const engine::Component*) = nullptr;
    // Calls the method on target with arguments that fit args; FAILED for another result.
    std::function<EventDelegateSequenced::EventDelegateReturn(engine::Component*, std::vector<StepValue>&)>
        invoke;
};

// A named value of a class that an argument source can read (a field or a getter).
struct StepValueGetter {
    std::string className;
    std::string name;
    std::type_index type = typeid(void);
    bool (*isInstance)(const engine::Object*) = nullptr;
    std::function<StepValue(engine::Object*)> get;
};

namespace step_detail {

template <class A, class = void>
struct Arg;

// Engine objects and components, passed as pointers; a missing or destroyed object is null.
template <class P>
struct Arg<P*, std::enable_if_t<std::is_base_of_v<engine::Object, P>>> {
    static std::string Name() { return TypeName(typeid(P)); }
    static bool Accepts(const StepValue& v) {
        if (std::holds_alternative<std::monostate>(v)) return true;
        const auto* r = std::get_if<engine::Ref<engine::Object>>(&v);
        if (!r) return false;
        engine::Object* o = r->Get();
        return !o || dynamic_cast<P*>(o) != nullptr;
    }
    static P* Get(const StepValue& v) {
        const auto* r = std::get_if<engine::Ref<engine::Object>>(&v);
        return r ? dynamic_cast<P*>(r->Get()) : nullptr;
    }
};

template <class V>
struct PlainArg {
    static bool Accepts(const StepValue& v) { return std::holds_alternative<V>(v); }
    static const V& Get(const StepValue& v) { return std::get<V>(v); }
};
template <>
struct Arg<bool> : PlainArg<bool> {
    static std::string Name() { return "bool"; }
};
template <>
struct Arg<int> : PlainArg<int> {
    static std::string Name() { return "int"; }
};
template <>
struct Arg<float> : PlainArg<float> {
    static std::string Name() { return "float"; }
};
template <>
struct Arg<std::string> : PlainArg<std::string> {
    static std::string Name() { return "string"; }
};

template <class A>
StepArgType ArgType() {
    using D = std::decay_t<A>;
    return StepArgType{Arg<D>::Name(), &Arg<D>::Accepts};
}

template <class V>
StepValue ToValue(const V& v) {
    if constexpr (std::is_pointer_v<V>) {
        static_assert(std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<V>>>,
                      "a step value pointer must point to an engine object");
        return engine::Ref<engine::Object>(
            const_cast<engine::Object*>(static_cast<const engine::Object*>(v)));
    } else if constexpr (requires { v.Get(); }) {
        return ToValue(v.Get());
    } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> ||
                         std::is_same_v<V, std::string>) {
        return v;
    } else {
        static_assert(sizeof(V) == 0, "step values are engine objects, bool, int, float or std::string");
    }
}

template <class T>
bool IsInstance(const engine::Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}
template <class T>
bool IsObjectOf(const engine::Object* o) {
    return dynamic_cast<const T*>(o) != nullptr;
}

template <class T, class M, class R, class... A, size_t... I>
EventDelegateSequenced::EventDelegateReturn Call(T* t, M method, std::vector<StepValue>& args,
                                                 std::index_sequence<I...>) {
    if constexpr (std::is_same_v<R, EventDelegateSequenced::EventDelegateReturn>) {
        return (t->*method)(Arg<std::decay_t<A>>::Get(args[I])...);
    } else {
        (t->*method)(Arg<std::decay_t<A>>::Get(args[I])...);
        return EventDelegateSequenced::FAILED;
    }
}

}  // namespace step_detail

// Methods are found by the target's dynamic type: a method registered on the target's own
// class first, then one registered on a class it derives from (the first registered).
// Registration happens at static initialisation through the macros below.
class StepMethodRegistry {
public:
    template <class T, class C, class R, class... A>
    static bool Register(const char* className, const char* name, R (C::*method)(A...)) {
        return RegisterImpl<T, C, R, decltype(method), A...>(className, name, method);
    }
    template <class T, class C, class R, class... A>
    static bool Register(const char* className, const char* name, R (C::*method)(A...) const) {
        return RegisterImpl<T, C, R, decltype(method), A...>(className, name, method);
    }

    // A data member of T.
    template <class T, class C, class V>
    static bool RegisterValue(const char* className, const char* name, V C::*field) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<engine::Object, T>);
        if constexpr (std::is_member_function_pointer_v<V C::*>) {
            return RegisterGetter<T>(className, name,
                                     [field](T* t) { return step_detail::ToValue((t->*field)()); });
        } else {
            return RegisterGetter<T>(className, name,
                                     [field](T* t) { return step_detail::ToValue(t->*field); });
        }
    }

    // Null when no registered method of that name fits the target.
    static const StepMethod* Find(const engine::Component* target, std::string_view name);
    // Null when the source's class has no value of that name.
    static const StepValueGetter* FindValue(const engine::Object* source, std::string_view name);

private:
    template <class T, class C, class R, class M, class... A>
    static bool RegisterImpl(const char* className, const char* name, M method) {
        static_assert(std::is_base_of_v<C, T> && std::is_base_of_v<engine::Component, T>,
                      "step methods belong to component classes");
        StepMethod m;
        m.className = className;
        m.name = name;
        m.type = typeid(T);
        m.returnsStepResult = std::is_same_v<R, EventDelegateSequenced::EventDelegateReturn>;
        m.args = {step_detail::ArgType<A>()...};
        m.isInstance = &step_detail::IsInstance<T>;
        m.invoke = [method](engine::Component* target, std::vector<StepValue>& args) {
            T* t = dynamic_cast<T*>(target);
            if (!t || args.size() != sizeof...(A)) return EventDelegateSequenced::FAILED;
            return step_detail::Call<T, M, R, A...>(t, method, args, std::index_sequence_for<A...>{});
        };
        Add(std::move(m));
        return true;
    }

    template <class T, class F>
    static bool RegisterGetter(const char* className, const char* name, F get) {
        StepValueGetter g;
        g.className = className;
        g.name = name;
        g.type = typeid(T);
        g.isInstance = &step_detail::IsObjectOf<T>;
        g.get = [get](engine::Object* o) -> StepValue {
            T* t = dynamic_cast<T*>(o);
            return t ? get(t) : StepValue{};
        };
        AddValue(std::move(g));
        return true;
    }

    static void Add(StepMethod m);
    static void AddValue(StepValueGetter g);
};

// Makes Type::Method reachable from step lists under the name "Method"; put it in the
// class's .cpp file. Arguments may be engine object pointers, bool, int, float or std::string.
#define REGISTER_STEP_METHOD(Type, Method)                                   \
    namespace {                                                              \
    [[maybe_unused]] const bool s_StepMethod_##Type##_##Method =             \
        ::StepMethodRegistry::Register<Type>(#Type, #Method, &Type::Method); \
    }

// Makes the field or getter Type::Member readable by argument sources under "Member".
#define REGISTER_STEP_VALUE(Type, Member)                                         \
    namespace {                                                                   \
    [[maybe_unused]] const bool s_StepValue_##Type##_##Member =                   \
        ::StepMethodRegistry::RegisterValue<Type>(#Type, #Member, &Type::Member); \
    }
