// Every widget of the first prison's UI sits on a layer its UI camera draws: a window authored on
// another layer is pushed and answers input but never shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIWidget.h"
#include "tests/jobs/FavourLevel.h"

namespace {

std::string PathOf(const engine::GameObject* go) {
    std::string path = go->GetName();
    for (const engine::Transform* t = go->GetTransform()->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + "/" + path;
    return path;
}

TEST(UiLayers, EveryWidgetOfTheLevelIsOnALayerItsUiCameraDraws) {
    test::FavourLevel level;
    ASSERT_TRUE(level.Start());
    unsigned drawn = 0;
    for (engine::UICamera* ui : engine::UICamera::GetAll()) {
        const engine::Camera* cam = ui ? ui->GetCamera() : nullptr;
        if (cam && cam->IsActiveAndEnabled() && !cam->GetTargetTexture()) drawn |= cam->GetCullingMask();
    }
    ASSERT_NE(drawn, 0u) << "no UI camera draws after loading";
    std::vector<std::string> hidden;
    for (engine::UIWidget* w : engine::FindObjectsOfType<engine::UIWidget>(true)) {
        const engine::GameObject* go = w->GetGameObject();
        if (!((drawn >> go->GetLayer()) & 1u))
            hidden.push_back(PathOf(go) + " (layer " + std::to_string(go->GetLayer()) + ")");
    }
    for (const std::string& h : hidden) ADD_FAILURE() << "no UI camera draws " << h;
}

}  // namespace
