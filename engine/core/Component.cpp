// Component state changes; the lifecycle itself is driven by Application.
#include "engine/core/Component.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"

namespace engine {

// Answers a component's name, tag and transform queries through its owning object, and passes
// changes of the enabled flag on to the application. Until a class name is set, m_ClassName points
// at one shared string, so GetClassName can dereference it.
const std::string& UnregisteredClassName() {
    static const std::string empty;
    return empty;
}

Component::Component() : m_ClassName(&UnregisteredClassName()) {}
Component::~Component() = default;

Transform* Component::GetTransform() const {
    return m_GameObject->GetTransform();
}
const std::string& Component::GetName() const {
    return m_GameObject->GetName();
}
bool Component::CompareTag(std::string_view tag) const {
    return m_GameObject->CompareTag(tag);
}

bool Component::IsActiveAndEnabled() const {
    return m_Enabled && m_GameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    // Without a current application only the flag changes.
    if (auto* app = Application::CurrentOrNull()) app->RefreshComponent(this);
}

}  // namespace engine
