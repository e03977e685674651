// The drag-image pool: handles, positions, the pointer and the drag sounds.
#include "hud/DraggedItemImage.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "input_ui/UICameraHelper.h"

// Lends picture widgets out by index and keeps them under the pointer while they are dragged. A
// caller takes a handle from GetImageHandle, moves the image through it and gives it back with
// FreeImage. Whether a widget's object is active is the only record of its use, so other code must
// not toggle it. Handle calls go through c_Instance, which Awake sets, and ActiveImage checks the
// handle before an image is touched.
ENGINE_REGISTER_COMPONENT(DraggedItemImage)

engine::Ref<DraggedItemImage> DraggedItemImage::c_Instance;

void DraggedItemImage::DescribeFields(engine::FieldTable<DraggedItemImage>& f) {
    ENGINE_FIELD(f, m_DefaultAudio);
}

void DraggedItemImage::Awake() {
    // The comparison with this keeps the pool from destroying its own object if it is already the
    // instance.
    if (DraggedItemImage* old = c_Instance.Get(); old && old != this) engine::Destroy(old->GetGameObject());
    c_Instance = this;
    m_Audio = GetComponent<engine::AudioSource>();
    if (m_Images.empty()) {
        std::vector<engine::UI2DSprite*> images;
        GetGameObject()->GetComponentsInChildren(images, true);
        for (engine::UI2DSprite* image : images) m_Images.emplace_back(image);
    }
}

void DraggedItemImage::Start() {
    if (auto* panel = GetComponent<engine::UIPanel>()) panel->SetDepth(10000);
    // An image left active in the scene would count as taken for good, so all of them start
    // inactive.
    for (const auto& image : m_Images) {
        if (engine::UI2DSprite* widget = image.Get()) widget->GetGameObject()->SetActive(false);
    }
}

void DraggedItemImage::OnDestroy() {
    // A replaced pool must not clear the reference its successor has already taken.
    if (c_Instance.Raw() == this) c_Instance.Reset();
}

engine::UI2DSprite* DraggedItemImage::ActiveImage(int iHandle) {
    DraggedItemImage* pool = c_Instance.Get();
    if (!pool || iHandle < 0 || iHandle >= static_cast<int>(pool->m_Images.size())) return nullptr;
    engine::UI2DSprite* image = pool->m_Images[static_cast<size_t>(iHandle)].Get();
    // A freed handle fails here, but it passes again once the same image is lent to someone else,
    // so holders must forget a handle when they free it.
    return image && image->GetGameObject()->ActiveSelf() ? image : nullptr;
}

int DraggedItemImage::GetImageHandle(std::shared_ptr<engine::Sprite> tex) {
    DraggedItemImage* pool = c_Instance.Get();
    if (!pool || !tex) return -1;
    for (size_t i = 0; i < pool->m_Images.size(); ++i) {
        engine::UI2DSprite* image = pool->m_Images[i].Get();
        // The lowest free index wins: with images 0 and 1 active and 2 inactive, the handle is 2.
        if (!image || image->GetGameObject()->ActiveSelf()) continue;
        image->SetSprite2D(tex);
        image->GetGameObject()->SetActive(true);
        return static_cast<int>(i);
    }
    return -1;
}

void DraggedItemImage::FreeImage(int iHandle) {
    if (engine::UI2DSprite* image = ActiveImage(iHandle)) image->GetGameObject()->SetActive(false);
}

bool DraggedItemImage::GetImagesPosition(int iHandle, engine::Vector3& vPos) {
    const engine::UI2DSprite* image = ActiveImage(iHandle);
    vPos = image ? image->GetTransform()->GetPosition() : engine::Vector3{};
    return image != nullptr;
}

void DraggedItemImage::SetImagesPosition(int iHandle, engine::Vector3 vPos) {
    if (engine::UI2DSprite* image = ActiveImage(iHandle)) image->GetTransform()->SetPosition(vPos);
}

void DraggedItemImage::PositionAtFinger(int iHandle) {
    engine::UI2DSprite* image = ActiveImage(iHandle);
    UICameraHelper* helper = UICameraHelper::Instance();
    engine::UICamera* camera = helper ? helper->GetCamera() : nullptr;
    if (!image || !camera) return;
    const engine::RenderModule* render = engine::RenderModule::Get();
    const float width = render ? static_cast<float>(render->GetScreenWidth()) : 1280.0f;
    const float height = render ? static_cast<float>(render->GetScreenHeight()) : 720.0f;
    const engine::Vector2 pointer = engine::UICamera::GetLastTouchPosition();
    // Keeps the image on the screen: at width 1280 a pointer x of 1600 gives 1.25, clamped to 1,
    // so x becomes 1280; a negative x becomes 0.
    const engine::Vector2 clamped{engine::Mathf::Clamp01(pointer.x / width) * width,
                                  engine::Mathf::Clamp01(pointer.y / height) * height};
    engine::Transform* t = image->GetTransform();
    t->SetPosition(camera->ScreenToWorldPoint(clamped));
    // The UI camera is orthographic: whole units keep the picture's pixels sharp.
    engine::Vector3 local = t->GetLocalPosition();
    // The local position is rounded, so the world position has to be set first. In the default
    // rounding mode halves go to the even number: 10.5 becomes 10 and 11.5 becomes 12.
    local.x = std::nearbyint(local.x);
    local.y = std::nearbyint(local.y);
    t->SetLocalPosition(local);
}

void DraggedItemImage::PlayDraggingAudio(const std::vector<engine::AudioClip*>& clips, AudioTypes type) {
    DraggedItemImage* pool = c_Instance.Get();
    engine::AudioSource* source = pool ? pool->m_Audio.Get() : nullptr;
    const int index = static_cast<int>(type);
    // A list without exactly six entries plays nothing; the defaults are not tried for it.
    if (!source || index < 0 || index > 5 || clips.size() != 6) return;
    engine::AudioClip* clip = clips[static_cast<size_t>(index)];
    if (!clip && pool->m_DefaultAudio.size() == 6) clip = pool->m_DefaultAudio[static_cast<size_t>(index)];
    if (clip) source->PlayOneShot(clip, 1.0f);
}
