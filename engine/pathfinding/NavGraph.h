// Base of the path-finding graphs, with the type test callers use before configuring one.
#pragma once

#include <string>

namespace engine {

class GridGraph;

class NavGraph {
public:
    explicit NavGraph(std::string name) : m_Name(std::move(name)) {}
    virtual ~NavGraph() = default;
    NavGraph(const NavGraph&) = delete;
    NavGraph& operator=(const NavGraph&) = delete;

    const std::string& GetName() const { return m_Name; }
    // Null when this graph is not a grid graph.
    virtual GridGraph* AsGridGraph() { return nullptr; }
    virtual const GridGraph* AsGridGraph() const { return nullptr; }
    bool IsGridGraph() const { return AsGridGraph() != nullptr; }

private:
    std::string m_Name;
};

}  // namespace engine
