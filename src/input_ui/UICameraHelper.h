// The UI camera and root of the scene, and the projection that puts UI over a world position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/UICamera.h"

// On the UI root ("UI Root"), one per scene. Created: it becomes the instance (replacing an
// earlier one) and sets the prison culling mask.
class UICameraHelper : public engine::Component {
public:
    static constexpr const char* kPersistentLayer = "GUI Persistent";
    static constexpr const char* kMainLevelLayer = "GUI Main Level";

    // The registered helper; when none is, a bare one (no camera, no root) on a new object
    // "UICameraHelper" is made and registered. Null without a running application.
    static UICameraHelper* Instance();
    static void Instance(UICameraHelper* helper);

    engine::UICamera* GetCamera() const { return m_UICamera.Get(); }
    engine::Transform* GetRootTransform() const { return m_UIRootNodeTransform.Get(); }

    // Both set the UI camera's culling mask to exactly the layers "GUI Persistent" and
    // "GUI Main Level". While neither layer is named the mask is the camera object's own layer
    // (logged once): an empty mask would hide the whole UI, and a full one draws the level again.
    void OnEnterPrisonLayer();
    void OnEnterUndergroundLayer();

    // The main camera's viewport point of the world position, as a world point of the UI camera
    // (the viewport depth carries over). Without a main camera or a UI camera the position
    // comes back unchanged.
    static engine::Vector3 WorldToUIPosition(engine::Vector3 worldPosition);

    void Initialise() {}

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<UICameraHelper>& f);

    // Data fields (authored).
    engine::Ref<engine::UICamera> m_UICamera;
    engine::Ref<engine::Transform> m_UIRootNodeTransform;

    static engine::Ref<UICameraHelper> m_instance;

private:
    void SetGuiCullingMask();
};
