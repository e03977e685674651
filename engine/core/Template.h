// A template: an object tree read from Resources/<path>.xml, instantiated any number of times.
#pragma once

#include "engine/core/ObjectTree.h"
#include "engine/core/Resources.h"

namespace engine {

// Loaded with Resources::Load<Template>("Prefabs/Items/TimberBrace") and created with Instantiate.
class Template : public Resource {
public:
    explicit Template(ObjectTree tree) : m_Tree(std::move(tree)) {}
    const ObjectTree& GetTree() const { return m_Tree; }
    // The root object's name as written in the file.
    const std::string& GetName() const { return m_Tree.nodes.front().name; }

private:
    ObjectTree m_Tree;
};

}  // namespace engine
