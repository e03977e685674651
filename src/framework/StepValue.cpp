// Type names of step argument values.
#include "framework/StepValue.h"

#include "framework/TypeName.h"

// Names the kind of value a step argument holds by visiting the variant; an object reference goes
// through TypeNameOf, so a destroyed object reads "nothing", just like an empty value.
std::string StepValueTypeName(const StepValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "nothing"; }
        std::string operator()(const engine::Ref<engine::Object>& r) const { return TypeNameOf(r.Get()); }
        std::string operator()(bool) const { return "bool"; }
        std::string operator()(int) const { return "int"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(const std::string&) const { return "string"; }
    };
    return std::visit(Visitor{}, value);
}
