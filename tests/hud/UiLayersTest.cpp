// Every widget of the title's and the first prison's UI sits on a layer a UI camera draws: a window authored
// on another layer is pushed and answers input but never shows. The objective arrow draws over the on-screen
// controls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIWidget.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "input_ui/UICameraHelper.h"
#include "tests/jobs/FavourLevel.h"

namespace {

// Walks up the parents and puts each name in front, giving for instance "Root/Window/Button"; an
// object without a parent gives its bare name.
std::string PathOf(const engine::GameObject* go) {
    std::string path = go->GetName();
    for (const engine::Transform* t = go->GetTransform()->GetParent(); t; t = t->GetParent())
        path = t->GetGameObject()->GetName() + "/" + path;
    return path;
}

// The widgets (inactive ones too) that no active UI camera drawing to the screen draws.
std::vector<std::string> HiddenWidgets() {
    // The union of the masks: a widget passes if at least one of the cameras draws its layer.
    unsigned drawn = 0;
    for (engine::UICamera* ui : engine::UICamera::GetAll()) {
        const engine::Camera* cam = ui ? ui->GetCamera() : nullptr;
        // A camera rendering into a texture does not put its picture on the screen itself, so its
        // layers do not count.
        if (cam && cam->IsActiveAndEnabled() && !cam->GetTargetTexture()) drawn |= cam->GetCullingMask();
    }
    std::vector<std::string> hidden;
    // One entry instead of a list of every widget, and never an empty list, which the tests take
    // as a pass.
    if (drawn == 0) return {"every widget: no UI camera draws"};
    for (engine::UIWidget* w : engine::FindObjectsOfType<engine::UIWidget>(true)) {
        const engine::GameObject* go = w->GetGameObject();
        // The layer number is the bit's position in the mask. With a mask of 0x20, layer 5 shifts
        // down to 1 and is drawn, while layer 0 gives 0 and is listed.
        if (!((drawn >> go->GetLayer()) & 1u))
            hidden.push_back(PathOf(go) + " (layer " + std::to_string(go->GetLayer()) + ")");
    }
    return hidden;
}

// ADD_FAILURE lets the loop go on, so one run names all the hidden widgets.
TEST(UiLayers, EveryWidgetOfTheLevelIsOnALayerItsUiCameraDraws) {
    test::FavourLevel level;
    ASSERT_TRUE(level.Start());
    for (const std::string& h : HiddenWidgets()) ADD_FAILURE() << "no UI camera draws " << h;
}

TEST(UiLayers, EveryWidgetOfTheTitleIsOnALayerItsUiCameraDraws) {
    test::ScratchFolder folder;
    // Set before the app is built. The block below destroys the app and the log guard before the
    // override is changed again.
    engine::Files::SetDataFolderOverride(folder.Path());
    {
        const test::QuietLog quiet;
        test::TestApp app(0.05);
        StartUp::m_bShownBefore = true;
        engine::SceneManager::LoadScene("TitleScene");
        // Stops as soon as the title screen exists and gives up after 60 frames, leaving the
        // ASSERT to report it.
        for (int i = 0; i < 60 && !engine::FindObjectOfType<TitleScreen>(); ++i) app.Frames(1);
        ASSERT_NE(engine::FindObjectOfType<TitleScreen>(), nullptr) << "the menu never came on";
        app.Frames(3);
        // A nearly empty scene would have nothing to hide and pass for nothing, so a fair number
        // of widgets must exist first.
        EXPECT_GT(engine::FindObjectsOfType<engine::UIWidget>(true).size(), 50u) << "the title's menus";
        for (const std::string& h : HiddenWidgets()) ADD_FAILURE() << "no UI camera draws " << h;
    }
    engine::Files::SetDataFolderOverride("");
}

TEST(UiLayers, TheObjectiveArrowDrawsOverTheOnScreenControls) {
    test::FavourLevel level;
    ASSERT_TRUE(level.Start());
    engine::GameObject* arrow = engine::GameObject::Find("PlayerObjectiveUI");
    engine::GameObject* controls = engine::GameObject::Find("VirtualControls");
    ASSERT_TRUE(arrow && controls);
    engine::UIWidget* picture = arrow->GetComponent<engine::UIWidget>();
    ASSERT_NE(picture, nullptr) << "the arrow is a UI picture, not a sprite under the UI";
    // The controls must be on, or there would be nothing for the arrow to draw over.
    controls->SetActive(true);
    picture->SetEnabled(true);
    level.Frames(1);
    // Enabled again because the frame may have changed it. LayoutNow then lays the UI out without
    // another frame, so the picture is still on when the order is read.
    picture->SetEnabled(true);
    engine::UIModule::Get()->LayoutNow();
    const engine::UICamera* ui = UICameraHelper::Instance()->GetCamera();
    ASSERT_NE(ui, nullptr);
    // Later entries draw over earlier ones, so whatever follows the arrow covers it.
    const std::vector<engine::UIWidget*> order = engine::UIModule::Get()->GetDrawOrder(*ui);
    const auto at = std::find(order.begin(), order.end(), picture);
    ASSERT_NE(at, order.end()) << "the arrow is drawn";
    int controlsAfter = 0;
    // Each test adds 0 or 1. For an order of stick, button, arrow, label, with the first two under
    // the controls, this counts 0 and the loop below counts 2.
    for (auto it = at; it != order.end(); ++it)
        controlsAfter += (*it)->GetTransform()->IsChildOf(controls->GetTransform());
    int controlsDrawn = 0;
    for (const engine::UIWidget* w : order)
        controlsDrawn += w->GetTransform()->IsChildOf(controls->GetTransform());
    // Keeps the next check honest: with no control drawn at all, none after the arrow would prove
    // nothing.
    EXPECT_GT(controlsDrawn, 0) << "the controls show";
    EXPECT_EQ(controlsAfter, 0) << "no control draws over the arrow";
}

}  // namespace
