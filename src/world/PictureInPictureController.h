// An inset that shows a second camera's view of a target (a delivery's item and recipient, the player on the
// pause menu).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UITexture.h"
#include "world/CameraFollowCharacter.h"

// The inset's camera is the first camera under the player (playerCamera) or the camera of the
// child "PiPCamera". When it starts, with a camera and a texture widget, the camera draws into a
// render texture of its pixel size that the widget shows, with the widget's aspect ratio. The
// inset starts hidden (unless shown before it started) with an empty title ("Background/Title" unless one is
// authored). The world floors manager keeps the tiles around the camera shown (a culling centre of its own),
// and the camera's follow component gets the map's bounds once the world has its map. While shown, the
// picture is hidden whenever the camera's follow component has no target.
//
// Users: Show, Hide, SetTarget (what the camera follows; nothing without a follow component) and
// SetTitle (ignored for an empty text or without a label).
class PictureInPictureController : public engine::Component {
public:
    static constexpr const char* kCameraChild = "PiPCamera";
    static constexpr const char* kTitlePath = "Background/Title";

    void Show();
    void Hide();
    void SetTarget(engine::Transform* t);
    // The camera straight onto its target (while game time is paused its follow steps do not run).
    void JumpToTarget();
    void SetTitle(const std::string& text);
    bool IsVisible() const { return isVisible; }

    static void DescribeFields(engine::FieldTable<PictureInPictureController>& f);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Scene data.
    engine::Ref<engine::UITexture> pipUITexture;
    bool playerCamera = false;
    engine::Ref<engine::UILabel> titleLabel;

    // State.
    engine::Ref<engine::Camera> pipCamera;
    std::shared_ptr<engine::RenderTexture> pipRenderTexture;
    bool isVisible = false;
    // The follow bounds are still to be set from the level's map.
    bool initBounds = false;
    engine::Ref<CameraFollowCharacter> cameraFollowScipt;
};
