// Readable C++ type names for log messages and step descriptions.
#pragma once

#include <string>
#include <typeinfo>

namespace engine {
class Object;
}

// The demangled name of a type ("MapLoader", "engine::GameObject").
std::string TypeName(const std::type_info& type);
// The dynamic type of an object, or "nothing" for null.
std::string TypeNameOf(const engine::Object* obj);
// The name after its last "::" ("engine::GameObject" gives "GameObject").
std::string ShortTypeName(const std::string& fullName);
