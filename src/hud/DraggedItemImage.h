// The pool of picture widgets drawn above every panel: drag images and the flying pictures of
// items dropped from the inventory.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class Sprite;
class UI2DSprite;
}  // namespace engine

// One instance (the newest replaces and destroys an earlier one). Handles are indexes into
// m_Images; an image is free while its object is inactive. The pool makes no widget: when every
// image is in use a request answers -1. Every operation does nothing (or fails) without an instance.
class DraggedItemImage : public engine::Component {
public:
    enum class AudioTypes {
        Dragged = 0,
        CantDrag = 1,
        DraggedOverValid = 2,
        DraggedOverInvalid = 3,
        DroppedValid = 4,
        DroppedInvalid = 5,
        TOTAL = 6
    };

    static engine::Ref<DraggedItemImage> c_Instance;

    // One clip per audio type.
    std::vector<engine::AudioClip*> m_DefaultAudio;
    // Empty in the scene: the picture widgets below the pool's object.
    std::vector<engine::Ref<engine::UI2DSprite>> m_Images;
    engine::Ref<engine::AudioSource> m_Audio;

    // The first free image gets the picture and is activated; -1 without a free image or a picture.
    static int GetImageHandle(std::shared_ptr<engine::Sprite> tex);
    static void FreeImage(int iHandle);
    // True with the active image's world position; else false and the zero vector.
    static bool GetImagesPosition(int iHandle, engine::Vector3& vPos);
    static void SetImagesPosition(int iHandle, engine::Vector3 vPos);
    // Puts the active image under the pointer (whole UI units under an orthographic UI camera).
    static void PlayDraggingAudio(const std::vector<engine::AudioClip*>& clips, AudioTypes type);
    static void PositionAtFinger(int iHandle);

    static void DescribeFields(engine::FieldTable<DraggedItemImage>& f);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static engine::UI2DSprite* ActiveImage(int iHandle);
};
