// Publishes the level's main camera and its transform to every part that projects the world to the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// On the main camera's object. Both statics are set when the component is created and cleared
// when it is destroyed; they are null while there is no level camera, so callers test them.
class MainCamera : public engine::Component {
public:
    static engine::Camera* TheCamera;
    static engine::Transform* TheTransform;

    void Awake() override;
    void OnDestroy() override;
};
