// The character states by class name: the only classes an object can ask a character to add.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "characters/BaseCharacterState.h"
#include "engine/core/ComponentRegistry.h"

namespace engine {
class GameObject;
}

// Map data and templates name a state ("SleepingState"); only classes derived from
// BaseCharacterState are listed, each under its class name, so a name can add nothing else.
class CharacterStateRegistry {
public:
    template <class T>
    static bool Register(std::string_view name) {
        static_assert(std::is_base_of_v<BaseCharacterState, T>, "only character states register here");
        return RegisterName(name);
    }
    static bool IsState(std::string_view name);
    // Every registered state name, sorted.
    static std::vector<std::string> Names();

    // Adds the named state to the character's object. A name that is no state adds nothing and is
    // logged once per offering object (with its name), however often the object offers it.
    static BaseCharacterState* AddState(engine::GameObject* character, std::string_view name,
                                        const engine::GameObject* offeredBy);

private:
    static bool RegisterName(std::string_view name);
};

// Registers a character state class under its own name (also as a component); put it in the
// class's .cpp file.
#define CELLBREAK_REGISTER_STATE(Type)                                                                      \
    ENGINE_REGISTER_COMPONENT(Type)                                                                         \
    namespace {                                                                                             \
    [[maybe_unused]] const bool s_StateRegistered_##Type = ::CharacterStateRegistry::Register<Type>(#Type); \
    }
