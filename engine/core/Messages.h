// Named messages: per-class tables of methods that SendMessage, BroadcastMessage and Invoke may call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Only methods registered here can be reached by name, so data that names a message (a map,
// a template) can never call anything else. Register in the class's .cpp:
//   ENGINE_REGISTER_MESSAGE(Door, "SetState", &Door::SetState);
// A handler takes no argument or one const std::string& (the message text); a return value
// is ignored. A registration on a class reaches every class derived from it; when a class
// and one of its bases register the same name, the registration closest to the object's
// own class is the one called.
class MessageRegistry {
public:
    struct Handler {
        std::string name;
        const std::type_info* type;
        bool (*accepts)(const Component*);
        std::function<void(Component*, const std::string&)> call;
    };

    template <class T, class M>
    static bool Register(std::string_view name, M method) {
        static_assert(std::is_base_of_v<Component, T>, "messages are registered on component classes");
        static_assert(std::is_member_function_pointer_v<M>, "a message handler is a member function");
        std::function<void(Component*, const std::string&)> call;
        if constexpr (std::is_invocable_v<M, T*, const std::string&>) {
            call = [method](Component* c, const std::string& text) { (dynamic_cast<T*>(c)->*method)(text); };
        } else {
            static_assert(std::is_invocable_v<M, T*>,
                          "a message handler takes nothing or a const std::string&");
            call = [method](Component* c, const std::string&) { (dynamic_cast<T*>(c)->*method)(); };
        }
        return RegisterHandler(
            name, typeid(T), [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            std::move(call));
    }

    // The handler the component's class has for the name, or null.
    static const Handler* Find(const Component* c, std::string_view name);
    // Calls the handler; false when the class has none. A throwing handler is logged.
    static bool Call(Component* c, std::string_view name, const std::string& text);
    static void Call(Component* c, const Handler& h, const std::string& text);

private:
    static bool RegisterHandler(std::string_view name, const std::type_info& type,
                                bool (*accepts)(const Component*),
                                std::function<void(Component*, const std::string&)> call);
};

// Calls the named handler on every component of the object that registered it (disabled
// components too). Nothing reaches an object inactive in the hierarchy or being destroyed,
// nor a component being destroyed. An unknown name is ignored (debug log).
void SendMessage(GameObject* go, std::string_view name, const std::string& text = {});
// The same for the object and all its descendants, depth first in child order. Inactive
// objects (and everything under them) are skipped unless includeInactive.
void BroadcastMessage(GameObject* go, std::string_view name, const std::string& text = {},
                      bool includeInactive = false);

}  // namespace engine

#define ENGINE_MESSAGE_CONCAT_(a, b) a##b
#define ENGINE_MESSAGE_CONCAT(a, b) ENGINE_MESSAGE_CONCAT_(a, b)
// Registers Type's method under a message name; put it in the class's .cpp file.
#define ENGINE_REGISTER_MESSAGE(Type, name, method)                                    \
    namespace {                                                                        \
    [[maybe_unused]] const bool ENGINE_MESSAGE_CONCAT(s_EngineMessage_, __COUNTER__) = \
        ::engine::MessageRegistry::Register<Type>(name, method);                       \
    }
