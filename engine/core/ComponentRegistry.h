// Component classes creatable by name, so data can name them ("SittingState"), with their fields.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {

class ComponentRegistry {
public:
    struct Entry {
        std::string name;
        std::function<std::unique_ptr<Component>()> create;
        uint16_t hooks = 0;
        const std::type_info* type = nullptr;
        void (*describe)(FieldList&) = nullptr;

        // The class's fields from its DescribeFields (possibly inherited), built on first use.
        const FieldList& Fields() const;

    private:
        mutable std::unique_ptr<FieldList> m_Fields;
    };

    template <class T>
    static bool Register(std::string_view name) {
        return RegisterEntry(
            name, [] { return std::unique_ptr<Component>(new T()); }, HookMaskOf<T>(), &typeid(T),
            &detail::DescribeInto<T>);
    }
    // Null for an unknown name.
    static const Entry* Find(std::string_view name);
    // The entry of an object's exact class; null when that class is not registered.
    static const Entry* FindByType(const std::type_info& type);
    static const std::map<std::string, Entry, std::less<>>& All();

private:
    static bool RegisterEntry(std::string_view name, std::function<std::unique_ptr<Component>()> create,
                              uint16_t hooks, const std::type_info* type, void (*describe)(FieldList&));
};

}  // namespace engine

// Registers a component class under its own name; put it in the class's .cpp file. Its fields come
// from a static DescribeFields(engine::FieldTable<Type>&) when the class (or a base) declares one.
#define ENGINE_REGISTER_COMPONENT(Type)                                                                   \
    namespace {                                                                                           \
    [[maybe_unused]] const bool s_Registered_##Type = ::engine::ComponentRegistry::Register<Type>(#Type); \
    }
