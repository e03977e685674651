// Storage and lookup of the registered step methods and argument values.
#include "framework/StepMethodRegistry.h"

#include <deque>

namespace {
// Deques keep addresses stable: resolved steps point into them.
std::deque<StepMethod>& Methods() {
    // Built on the first call, so a registration made during another file's static initialisation
    // finds the container ready, whatever order the files initialise in.
    static std::deque<StepMethod> methods;
    return methods;
}
std::deque<StepValueGetter>& Values() {
    static std::deque<StepValueGetter> values;
    return values;
}
}  // namespace

void StepMethodRegistry::Add(StepMethod m) {
    Methods().push_back(std::move(m));
}

void StepMethodRegistry::AddValue(StepValueGetter g) {
    Values().push_back(std::move(g));
}

const StepMethod* StepMethodRegistry::Find(const engine::Component* target, std::string_view name) {
    if (!target) return nullptr;
    // The null check has to come first: typeid of a dereferenced null pointer throws, and here it
    // must give the dynamic type.
    const std::type_index own = typeid(*target);
    const StepMethod* inherited = nullptr;
    for (const StepMethod& m : Methods()) {
        if (m.name != name || !m.isInstance(target)) continue;
        if (m.type == own) return &m;
        // Remembered while the loop goes on, since an exact match may still follow: a base class
        // entry registered earlier loses to one on the target's own class.
        if (!inherited) inherited = &m;
    }
    return inherited;
}

const StepValueGetter* StepMethodRegistry::FindValue(const engine::Object* source, std::string_view name) {
    if (!source) return nullptr;
    const std::type_index own = typeid(*source);
    const StepValueGetter* inherited = nullptr;
    for (const StepValueGetter& g : Values()) {
        if (g.name != name || !g.isInstance(source)) continue;
        if (g.type == own) return &g;
        if (!inherited) inherited = &g;
    }
    return inherited;
}
