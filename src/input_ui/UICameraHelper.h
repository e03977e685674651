// The UI root's helper: the UI camera, the UI root, the culling mask per floor and the projection of
// world points into the UI.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// On the level's object "UI Root". Anything of the UI that stands over a world object is placed
// through WorldToUIPosition: the main camera's viewport point of the world position, turned into
// a world point of the UI camera.
class UICameraHelper : public engine::Component {
public:
    // The UI toolkit's camera and the UI root's transform (authored).
    engine::Ref<engine::Camera> m_UICamera;
    engine::Ref<engine::Transform> m_UIRootNodeTransform;

    // The helper registered last; when none is, a bare one (no camera, no root) is made on an
    // object of its own and registered.
    static UICameraHelper* Instance();
    static void SetInstance(UICameraHelper* helper) { m_instance = helper; }

    engine::Camera* GetCamera() const { return m_UICamera.Get(); }
    engine::Transform* GetRootTransform() const { return m_UIRootNodeTransform.Get(); }

    // Both set the UI camera's culling mask to exactly the layers "GUI Persistent" and "GUI Main
    // Level" (the world floors manager calls the first when the player goes up a floor, the
    // second when he goes down). Without a camera nothing happens; when neither layer is in the
    // layer table the mask is left as it is (logged once), so the UI keeps drawing.
    void OnEnterPrisonLayer();
    void OnEnterUndergroundLayer();

    // The main camera's viewport point of the position as a world point of the UI camera (the
    // viewport depth carries over); the position itself without a main camera or a UI camera.
    static engine::Vector3 WorldToUIPosition(engine::Vector3 worldPosition);

    // Does nothing.
    void Initialise() {}

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<UICameraHelper>& f);

private:
    void SetGuiCullingMask();
    static UICameraHelper* m_instance;
};
