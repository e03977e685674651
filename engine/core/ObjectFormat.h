// Reader of the object format shared by scenes (Scenes/<Name>.xml) and templates (Resources/...).
#pragma once

#include <string>

#include "engine/core/ObjectTree.h"

namespace engine {

// The format is described in docs/object-format.md. Reading is all or nothing: the first error
// ("file:line: unknown field \"m_Sped\" on <Door>") makes the load fail with nothing built. A
// resource reference that cannot be loaded is logged with its file and line and left null.
class ObjectFormat {
public:
    // Version 1: the first version of the format.
    static constexpr int kVersion = 1;

    // The error out-parameter works as in engine::Files: given, it gets the message; without it
    // the message is logged as an error.
    static bool LoadFile(const std::string& path, ObjectTree& out, std::string* error = nullptr);
    static bool LoadString(std::string text, const std::string& sourceName, ObjectTree& out,
                           std::string* error = nullptr);
};

}  // namespace engine
