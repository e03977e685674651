// Templates included by scenes.
#include "engine/core/TemplateInstance.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"

namespace engine {

// Awake builds the template's tree under this object, remembers the first root and then, if asked,
// moves everything created to one layer.
ENGINE_REGISTER_COMPONENT(TemplateInstance)

void TemplateInstance::DescribeFields(FieldTable<TemplateInstance>& f) {
    ENGINE_FIELD(f, m_Template);
    ENGINE_FIELD(f, m_Layer);
}

namespace {
void SetLayerOfTree(Transform* t, int layer) {
    t->GetGameObject()->SetLayer(layer);
    for (int i = 0; i < t->GetChildCount(); ++i) SetLayerOfTree(t->GetChild(i), layer);
}
}  // namespace

void TemplateInstance::Awake() {
    // A repeated Awake makes no second copy while the first still exists.
    if (!m_Template || m_Instance.Get()) return;
    InstantiateOptions options;
    options.parent = GetTransform();
    std::vector<GameObject*> roots = InstantiateTree(m_Template->GetTree(), options, false);
    if (!roots.empty()) m_Instance = roots.front();
    // Layers run from 0 to 31; other values, such as the default -1, leave the template's layers
    // alone.
    if (m_Layer >= 0 && m_Layer < 32)
        for (GameObject* root : roots) SetLayerOfTree(root->GetTransform(), m_Layer);
}

}  // namespace engine
