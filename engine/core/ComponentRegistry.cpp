// Registry of component classes by name and by type.
#include "engine/core/ComponentRegistry.h"

#include <cstdio>
#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {
// Keeps the component classes that can be created by name, with a second index by exact type. The
// name table owns the entries and the type index points into it, which works because std::map
// never moves its nodes. Both are function-local statics, so registrations running during static
// initialization find them already built.
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> table;
    return table;
}
std::unordered_map<std::type_index, const ComponentRegistry::Entry*>& ByType() {
    static std::unordered_map<std::type_index, const ComponentRegistry::Entry*> byType;
    return byType;
}
}  // namespace

const FieldList& ComponentRegistry::Entry::Fields() const {
    if (!m_Fields) {
        m_Fields = std::make_unique<FieldList>();
        // A class without a describe function gets an empty list, which is kept like any other.
        if (describe) describe(*m_Fields);
    }
    return *m_Fields;
}

bool ComponentRegistry::RegisterEntry(std::string_view name,
                                      std::function<std::unique_ptr<Component>()> create, uint16_t hooks,
                                      const std::type_info* type, void (*describe)(FieldList&)) {
    auto& t = Table();
    if (t.find(name) != t.end()) {
        std::fprintf(stderr, "engine: component class \"%.*s\" registered twice\n",
                     static_cast<int>(name.size()), name.data());
        // The first registration of a name stays in force.
        return false;
    }
    std::string key(name);
    Entry e;
    e.name = key;
    e.create = std::move(create);
    e.hooks = hooks;
    e.type = type;
    e.describe = describe;
    auto it = t.emplace(key, std::move(e)).first;
    // The pointer is taken from the stored entry, as e has been moved from. If one type is
    // registered under two names, emplace keeps the first, and FindByType returns that one.
    if (type) ByType().emplace(std::type_index(*type), &it->second);
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(const std::type_info& type) {
    auto& m = ByType();
    auto it = m.find(std::type_index(type));
    return it == m.end() ? nullptr : it->second;
}

const std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::All() {
    return Table();
}

const std::string* RegisteredClassName(const std::type_info& type) {
    const ComponentRegistry::Entry* e = ComponentRegistry::FindByType(type);
    return e ? &e->name : nullptr;
}

}  // namespace engine
