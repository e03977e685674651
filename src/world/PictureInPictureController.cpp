// The inset's camera, render texture, title and visibility.
#include "world/PictureInPictureController.h"

#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "world/GameWorldManager.h"
#include "world/Pellan/Map.h"

// Renders a second camera into a texture that a UI widget displays, and switches the inset's
// children on and off. Start finds the camera, links camera, texture and widget, and settles the
// visibility. Update then retries the follow bounds until the map exists, and hides the picture
// while nothing is followed. SetTarget, JumpToTarget and Update share one follow component,
// cameraFollowScipt. Show may run before Start, which reads isVisible to keep that choice.
ENGINE_REGISTER_COMPONENT(PictureInPictureController)

void PictureInPictureController::DescribeFields(engine::FieldTable<PictureInPictureController>& f) {
    ENGINE_FIELD(f, pipUITexture);
    ENGINE_FIELD(f, playerCamera);
    ENGINE_FIELD(f, titleLabel);
}

void PictureInPictureController::Start() {
    pipCamera = nullptr;
    if (playerCamera) {
        if (Player* player = Player::GetInstance())
            pipCamera = player->GetComponentInChildren<engine::Camera>(true);
    } else if (engine::Transform* child = GetTransform()->Find(kCameraChild)) {
        pipCamera = child->GetGameObject()->GetComponent<engine::Camera>();
    }
    engine::Camera* cam = pipCamera.Get();
    // Without a camera the reference stays as SetTarget may have left it.
    if (cam) cameraFollowScipt = cam->GetComponent<CameraFollowCharacter>();
    if (cam && pipUITexture) {
        pipRenderTexture =
            engine::RenderTexture::Create(cam->GetPixelWidth(), cam->GetPixelHeight(), 1, GetName() + " PiP");
        cam->SetTargetTexture(pipRenderTexture);
        pipUITexture->SetMainTexture(pipRenderTexture);
        // A widget of 400 by 300 gives an aspect of about 1.33. A height of 0 would divide by
        // zero, so the aspect is then left alone.
        float h = static_cast<float>(pipUITexture->GetHeight());
        if (h > 0.0f) cam->SetAspect(static_cast<float>(pipUITexture->GetWidth()) / h);
        initBounds = true;
    }
    // The tiles around the inset's camera stay shown like those around the player.
    if (cam) {
        if (GameWorldManager* world = GameWorldManager::GetInstance())
            world->AddVisibleArea(cam->GetGameObject(), false);
    }
    if (!titleLabel) {
        if (engine::Transform* t = GetTransform()->Find(kTitlePath))
            titleLabel = t->GetGameObject()->GetComponent<engine::UILabel>();
    }
    // Written to the label directly, because SetTitle ignores an empty text.
    if (titleLabel) titleLabel->SetText("");
    // Shown before it started (its page opened it in the frame it was activated): it stays shown.
    if (isVisible) {
        Show();
    } else {
        Hide();
    }
}

void PictureInPictureController::Update() {
    // The world or its map may not exist yet at Start, so this is tried each frame; clearing the
    // flag makes the bounds be set once.
    if (initBounds && cameraFollowScipt) {
        GameWorldManager* world = GameWorldManager::GetInstance();
        if (world && world->WorldMap) {
            cameraFollowScipt->SetupCameraBounds(
                {static_cast<float>(world->WorldMap->Width), static_cast<float>(world->WorldMap->Height)});
            initBounds = false;
        }
    }
    if (!isVisible || !pipUITexture || !cameraFollowScipt) return;
    bool hasTarget = static_cast<bool>(cameraFollowScipt->trackedCharacter);
    engine::GameObject* picture = pipUITexture->GetGameObject();
    if (picture->ActiveSelf() != hasTarget) picture->SetActive(hasTarget);
}

void PictureInPictureController::Show() {
    for (engine::Transform* child : GetTransform()->GetChildren()) child->GetGameObject()->SetActive(true);
    isVisible = true;
}

void PictureInPictureController::Hide() {
    // Only the children are switched: the inset's own object keeps its active state.
    for (engine::Transform* child : GetTransform()->GetChildren()) child->GetGameObject()->SetActive(false);
    isVisible = false;
    // A screen-sized picture nothing shows: its camera makes it again when it next draws.
    if (pipRenderTexture) pipRenderTexture->Release();
}

void PictureInPictureController::SetTarget(engine::Transform* t) {
    // Before it started, its own camera's follow component is found here.
    if (!cameraFollowScipt && !playerCamera) {
        if (engine::Transform* child = GetTransform()->Find(kCameraChild))
            cameraFollowScipt = child->GetGameObject()->GetComponent<CameraFollowCharacter>();
    }
    // A null target clears the reference, and the next Update while shown hides the picture.
    if (cameraFollowScipt) cameraFollowScipt->trackedCharacter = t;
}

void PictureInPictureController::JumpToTarget() {
    CameraFollowCharacter* follow = cameraFollowScipt.Get();
    const engine::Transform* target = follow ? follow->trackedCharacter.Get() : nullptr;
    if (!target) return;
    engine::Transform* camera = follow->GetTransform();
    const engine::Vector3 at = target->GetPosition();
    // Only x and y follow the target, so the camera keeps its depth: a target at (10, 4, 0) and a
    // camera at z -10 give (10, 4, -10).
    camera->SetPosition({at.x, at.y, camera->GetPosition().z});
}

void PictureInPictureController::SetTitle(const std::string& text) {
    if (!text.empty() && titleLabel) titleLabel->SetText(text);
}

void PictureInPictureController::OnDestroy() {
    if (engine::Camera* cam = pipCamera.Get()) {
        // The camera can belong to the player and outlive the inset. It is detached only if it
        // still draws into this texture, so the comparison must come before the reset.
        if (cam->GetTargetTexture() == pipRenderTexture) cam->SetTargetTexture(nullptr);
    }
    pipRenderTexture.reset();
}
