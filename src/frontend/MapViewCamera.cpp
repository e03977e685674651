// Arrow-key panning of the main camera.
#include "frontend/MapViewCamera.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "framework/LoadingManager.h"
#include "world/GameWorldManager.h"
#include "world/MainCamera.h"

// Handles a pending floor request first, then pans the camera with the arrow keys. The request
// waits for loading to finish and does not depend on the player, while panning stops as soon as
// one exists.
void MapViewCamera::LateUpdate() {
    if (ShowFloor >= 0 && LoadingManager::IsLoadingFinished()) {
        if (GameWorldManager* world = GameWorldManager::GetInstance())
            world->ShowFloorWithoutPlayer(ShowFloor);
        // Makes the request one-shot; otherwise the floor would be shown again every frame.
        ShowFloor = -1;
    }
    if (Player::GetInstance() || !MainCamera::TheTransform) return;
    using engine::KeyCode;
    float dx = 0.0f, dy = 0.0f;
    if (engine::Input::GetKey(KeyCode::LeftArrow)) dx -= 1.0f;
    if (engine::Input::GetKey(KeyCode::RightArrow)) dx += 1.0f;
    if (engine::Input::GetKey(KeyCode::UpArrow)) dy += 1.0f;
    if (engine::Input::GetKey(KeyCode::DownArrow)) dy -= 1.0f;
    // Opposite keys cancel out and end here too.
    if (dx == 0.0f && dy == 0.0f) return;
    // At Speed 12, a 0.02 second frame moves 0.24 along each held axis.
    const float step = Speed * engine::Time::UnscaledDeltaTime();
    engine::Vector3 p = MainCamera::TheTransform->GetPosition();
    p.x += dx * step;
    p.y += dy * step;
    MainCamera::TheTransform->SetPosition(p);
}

ENGINE_REGISTER_COMPONENT(MapViewCamera)
