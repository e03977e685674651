// The level's main camera.
#include "world/MainCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"

// Publishes one camera and its transform through statics; the test on destruction keeps an old
// camera from clearing what a newer one has set.
engine::Camera* MainCamera::TheCamera = nullptr;
engine::Transform* MainCamera::TheTransform = nullptr;

void MainCamera::Awake() {
    TheCamera = GetComponent<engine::Camera>();
    TheTransform = GetTransform();
}

void MainCamera::OnDestroy() {
    if (TheTransform == GetTransform()) {
        TheCamera = nullptr;
        TheTransform = nullptr;
    }
}

ENGINE_REGISTER_COMPONENT(MainCamera)
