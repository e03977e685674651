// How a scene includes a template: the template's objects are made under this object.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Template.h"

namespace engine {

// When the component is created, the template's root (with its tree) is created as the last
// child of this object, keeping the name written in the template (no " (Clone)"), in a batch of
// its own: every object of the template is awake before the next object of the scene. Nothing
// happens for a missing template (its reference was already logged when the scene loaded).
class TemplateInstance : public Component {
public:
    // The created root; null before Awake or without a template.
    GameObject* GetInstance() const { return m_Instance.Get(); }

    void Awake() override;

    static void DescribeFields(FieldTable<TemplateInstance>& f);

    // Data field: the template's resource path ("Prefabs/UI/VirtualControls").
    Template* m_Template = nullptr;
    // Data field: a layer every created object is moved to (a template made for another scene's
    // UI); -1 keeps the template's layers.
    int m_Layer = -1;

private:
    Ref<GameObject> m_Instance;
};

}  // namespace engine
