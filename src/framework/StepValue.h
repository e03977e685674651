// Values handed to step methods as arguments, and the declared types that check them.
#pragma once

#include <string>
#include <variant>

#include "engine/core/Object.h"

// Nothing, an engine object (null once destroyed), a flag, a whole number, a float or a text.
using StepValue = std::variant<std::monostate, engine::Ref<engine::Object>, bool, int, float, std::string>;

// The type name of a value: the object's dynamic type, "bool", "int", "float", "string",
// or "nothing".
std::string StepValueTypeName(const StepValue& value);

// The declared type of one argument of a step method. An object argument accepts a missing
// or destroyed object (passed as null); the other kinds need a value of exactly that kind.
struct StepArgType {
    std::string name;
    bool (*accepts)(const StepValue&) = nullptr;

    // True before the step has been resolved.
    bool IsNothing() const { return accepts == nullptr; }
};
