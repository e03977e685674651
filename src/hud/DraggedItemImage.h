// The pool of images an item flies on from the inventory to the floor when the player drops it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Texture;
}

// The HUD fills the pool with inactive image widgets; handles are indexes into it. Without a pool
// every request answers -1 and dropped items are drawn normally.
class DraggedItemImage {
public:
    // The first inactive image, given the texture and activated; -1 without a pool, a texture or
    // a free image.
    static int GetImageHandle(std::shared_ptr<engine::Texture> texture);
    // Deactivates the image when it exists and is active.
    static void FreeImage(int iHandle);
    // True with the image's position when it exists and is active; else false and the zero vector.
    static bool GetImagesPosition(int iHandle, engine::Vector3& vPos);
    static void SetImagesPosition(int iHandle, engine::Vector3 vPos);

    static std::vector<engine::Ref<engine::GameObject>> s_Images;

private:
    static engine::GameObject* Image(int iHandle);
};
