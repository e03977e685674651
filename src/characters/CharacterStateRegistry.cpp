// Character states by class name.
#include "characters/CharacterStateRegistry.h"

#include <set>
#include <utility>

#include "engine/core/ComponentCast.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
// Keeps the set of names that count as character states and adds a component to a character only
// when its name is in that set. Registration runs from static initialisers, so both sets live
// inside functions and are built on first use, whatever order the source files initialise in.
std::set<std::string, std::less<>>& StateNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}
// (offering object's instance id, name) pairs already logged; ids are never reused in a run.
std::set<std::pair<int, std::string>>& Reported() {
    static std::set<std::pair<int, std::string>> reported;
    return reported;
}
}  // namespace

bool CharacterStateRegistry::RegisterName(std::string_view name) {
    // A duplicate name leaves the set unchanged and returns false.
    return StateNames().emplace(name).second;
}

bool CharacterStateRegistry::IsState(std::string_view name) {
    return StateNames().find(name) != StateNames().end();
}

std::vector<std::string> CharacterStateRegistry::Names() {
    return {StateNames().begin(), StateNames().end()};
}

BaseCharacterState* CharacterStateRegistry::AddState(engine::GameObject* character, std::string_view name,
                                                     const engine::GameObject* offeredBy) {
    if (!character) return nullptr;
    if (!IsState(name)) {
        // Offers without an object share id 0, so an unknown name is logged once for all of them
        // together.
        const int id = offeredBy ? offeredBy->GetInstanceID() : 0;
        if (Reported().emplace(id, std::string(name)).second) {
            engine::Log::Error(
                "\"" + std::string(name) + "\" names no character state; the object offers none",
                offeredBy ? offeredBy->GetName() : std::string("(no object)"));
        }
        return nullptr;
    }
    return engine::ComponentCast<BaseCharacterState>(character->AddComponent(name));
}
