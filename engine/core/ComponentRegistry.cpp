// Registry of component classes by name.
#include "engine/core/ComponentRegistry.h"

#include <cstdio>

namespace engine {
namespace {
std::map<std::string, ComponentRegistry::Entry, std::less<>>& Table() {
    static std::map<std::string, ComponentRegistry::Entry, std::less<>> table;
    return table;
}
}  // namespace

bool ComponentRegistry::RegisterEntry(std::string_view name,
                                      std::function<std::unique_ptr<Component>()> create, uint8_t hooks) {
    auto& t = Table();
    if (t.find(name) != t.end()) {
        std::fprintf(stderr, "engine: component class \"%.*s\" registered twice\n",
                     static_cast<int>(name.size()), name.data());
        return false;
    }
    std::string key(name);
    t.emplace(key, Entry{key, std::move(create), hooks});
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    auto& t = Table();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

const std::map<std::string, ComponentRegistry::Entry, std::less<>>& ComponentRegistry::All() {
    return Table();
}

}  // namespace engine
