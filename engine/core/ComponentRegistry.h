// Component classes creatable by name, so data can name them ("SittingState").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        uint8_t hooks = 0;
    };

    template <class T>
    static bool Register(std::string_view name) {
        return RegisterEntry(
            name, [] { return std::unique_ptr<Component>(new T()); }, HookMaskOf<T>());
    }
    // Null for an unknown name.
    static const Entry* Find(std::string_view name);
    static const std::map<std::string, Entry, std::less<>>& All();

private:
    static bool RegisterEntry(std::string_view name, std::function<std::unique_ptr<Component>()> create,
                              uint8_t hooks);
};

}  // namespace engine

// Registers a component class under its own name; put it in the class's .cpp file.
#define ENGINE_REGISTER_COMPONENT(Type)                                                                   \
    namespace {                                                                                           \
    [[maybe_unused]] const bool s_Registered_##Type = ::engine::ComponentRegistry::Register<Type>(#Type); \
    }
