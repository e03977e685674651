// A scene or template file read into memory: objects, their components and field values.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"

namespace engine {

struct ObjectTree {
    // An object reference of a component, bound when the objects are created.
    struct Binding {
        const FieldInfo* field = nullptr;
        size_t index = 0;  // list item; 0 for a plain field
        int target = -1;   // node index
    };
    struct ComponentSpec {
        const ComponentRegistry::Entry* cls = nullptr;
        // A detached instance holding the values read from the file; never awake, never in a scene.
        // Component constructors and destructors must therefore not rely on a running application.
        std::unique_ptr<Component> prototype;
        // The fields the file sets, copied from the prototype to every created component.
        std::vector<const FieldInfo*> fields;
        std::vector<Binding> references;
        bool enabled = true;
        int line = 0;
    };
    struct Node {
        std::string name = "GameObject";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position;
        float rotation = 0.0f;
        Vector3 scale = Vector3::one();
        int parent = -1;
        std::vector<int> children;
        std::vector<ComponentSpec> components;
        int line = 0;
    };

    std::string source;       // file name, for messages
    bool isTemplate = false;  // <Template>: exactly one root object
    std::vector<Node> nodes;  // a parent comes before its children; siblings in file order
    std::vector<int> roots;

    // The node at a path of names from a root ("Door/Hinge"); -1 when none. The first of
    // siblings sharing a name wins.
    int FindPath(std::string_view path) const;
    // "Door/Hinge" for a node.
    std::string PathOf(int node) const;
};

}  // namespace engine
