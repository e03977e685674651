// A loaded scene: its name and its root objects in order.
#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : m_Name(std::move(name)) {}
    const std::string& GetName() const { return m_Name; }
    const std::vector<GameObject*>& GetRootGameObjects() const { return m_Roots; }
    bool IsLoaded() const { return m_Loaded; }

private:
    friend class Application;
    friend class GameObject;
    friend class Transform;

    void AddRoot(GameObject* go) { m_Roots.push_back(go); }
    void RemoveRoot(GameObject* go);

    std::string m_Name;
    std::vector<GameObject*> m_Roots;
    bool m_Loaded = true;
};

}  // namespace engine
