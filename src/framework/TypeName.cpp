// Type names through the C++ ABI's demangler.
#include "framework/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Object.h"

// Turns compiler type names into readable ones: TypeNameOf passes an object's dynamic type to
// TypeName, which falls back to the raw name when demangling fails.
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it must be released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string TypeNameOf(const engine::Object* obj) {
    return obj ? TypeName(typeid(*obj)) : std::string("nothing");
}

std::string ShortTypeName(const std::string& fullName) {
    size_t colon = fullName.rfind("::");
    return colon == std::string::npos ? fullName : fullName.substr(colon + 2);
}
