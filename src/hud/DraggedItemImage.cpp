// Dragged item images: the pool and its handles.
#include "hud/DraggedItemImage.h"

#include "engine/core/Transform.h"
#include "engine/ui/UITexture.h"

std::vector<engine::Ref<engine::GameObject>> DraggedItemImage::s_Images;

engine::GameObject* DraggedItemImage::Image(int iHandle) {
    if (iHandle < 0 || iHandle >= static_cast<int>(s_Images.size())) return nullptr;
    return s_Images[static_cast<size_t>(iHandle)].Get();
}

int DraggedItemImage::GetImageHandle(std::shared_ptr<engine::Texture> texture) {
    if (!texture) return -1;
    for (size_t i = 0; i < s_Images.size(); ++i) {
        engine::GameObject* go = s_Images[i].Get();
        if (!go || go->ActiveSelf()) continue;
        if (auto* widget = go->GetComponent<engine::UITexture>()) widget->SetMainTexture(texture);
        go->SetActive(true);
        return static_cast<int>(i);
    }
    return -1;
}

void DraggedItemImage::FreeImage(int iHandle) {
    engine::GameObject* go = Image(iHandle);
    if (go && go->ActiveSelf()) go->SetActive(false);
}

bool DraggedItemImage::GetImagesPosition(int iHandle, engine::Vector3& vPos) {
    engine::GameObject* go = Image(iHandle);
    if (!go || !go->ActiveSelf()) {
        vPos = {};
        return false;
    }
    vPos = go->GetTransform()->GetPosition();
    return true;
}

void DraggedItemImage::SetImagesPosition(int iHandle, engine::Vector3 vPos) {
    engine::GameObject* go = Image(iHandle);
    if (go && go->ActiveSelf()) go->GetTransform()->SetPosition(vPos);
}
