// UI over the world: the camera helper's projection and culling masks, and speech bubbles.
#include <gtest/gtest.h>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "framework/UILocalize.h"
#include "input_ui/SpeechBox.h"
#include "input_ui/UICameraHelper.h"
#include "world/MainCamera.h"

namespace {

using engine::Vector3;

// Sets up two views of one 1280 x 720 screen, a UI root with its own camera and a level camera
// looking at (30, -20), and joins them through the helper on the root. Tests place things in the
// level and check where the helper puts them in the UI. Positions follow from one scale: 720
// pixels over 10 world units is 72 pixels a unit. Bubbles take their place from a character in the
// level while their transforms stay under the UI root.
class WorldUi : public ::testing::Test {
public:
    WorldUi() {
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        root = engine::UIRoot::Create("UI Root", 720);
        uiCamera = root->GetGameObject()->GetComponentInChildren<engine::UICamera>();
        helper = root->GetGameObject()->AddComponent<UICameraHelper>();
        // The helper's camera and root are assigned by hand here, before the first frame runs.
        helper->m_UICamera = uiCamera;
        helper->m_UIRootNodeTransform = root->GetTransform();
        // The level camera: 10 world units high, looking at (30, -20).
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->GetTransform()->SetPosition({30.0f, -20.0f, -10.0f});
        // The orthographic size is half the view's height, so 5 gives the 10 units.
        cam->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
        cam->AddComponent<MainCamera>();
        app.Frames(1);
    }
    // Layer names are global and one test sets two of them; without the reset they would carry
    // over into later tests.
    ~WorldUi() override { engine::LayerMask::ResetNames(); }

    // A bubble over a character at the position, with a localised label.
    SpeechBox* Bubble(const char* name, Vector3 at) {
        // Kept in a member so that a test can move the character after the bubble is made. A
        // second call replaces the pointer but leaves the first character in place.
        character = engine::GameObject::Create(name);
        character->GetTransform()->SetPosition(at);
        engine::GameObject* go = engine::GameObject::Create("SpeechBox", root->GetTransform());
        go->SetLayer(root->GetGameObject()->GetLayer());
        auto* sprite = go->AddComponent<engine::UISprite>();
        engine::GameObject* text = engine::GameObject::Create("Label", go->GetTransform());
        auto* label = text->AddComponent<engine::UILabel>();
        auto* localise = text->AddComponent<UILocalize>();
        localise->key = "Text.Chat.Hello";
        auto* box = go->AddComponent<SpeechBox>();
        box->Label = label;
        box->Localise = localise;
        box->UI_Sprite = sprite;
        // This is the object the bubble follows, not its parent in the hierarchy, which is the UI
        // root.
        box->Parent = character;
        return box;
    }

    test::TestApp app;
    engine::UIRoot* root = nullptr;
    engine::UICamera* uiCamera = nullptr;
    UICameraHelper* helper = nullptr;
    engine::GameObject* character = nullptr;
};

TEST_F(WorldUi, TheMainCamerasViewMapsOntoTheUiCamerasView) {
    EXPECT_EQ(UICameraHelper::Instance(), helper);
    const Vector3 centre = UICameraHelper::WorldToUIPosition({30.0f, -20.0f, 0.0f});
    EXPECT_NEAR(centre.x, 0.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-3f);
    // The top-right corner of the level's view: 5 units up, 5 x 16/9 units right.
    const Vector3 corner = UICameraHelper::WorldToUIPosition({30.0f + 5.0f * 16.0f / 9.0f, -15.0f, 0.0f});
    // At 72 pixels a unit, 5 units up is 360 and 8.889 units right is 640, which is half the
    // screen each way.
    EXPECT_NEAR(corner.x, 640.0f, 1e-2f);
    EXPECT_NEAR(corner.y, 360.0f, 1e-2f);
    // 10 units in front of the level camera is 10 in front of the UI camera (at z -10).
    EXPECT_NEAR(corner.z, 0.0f, 1e-3f) << "the viewport depth carries over";
}

TEST_F(WorldUi, ABareHelperIsMadeWhenNoneIsRegisteredAndTheProjectionThenPassesThrough) {
    // The helper sits on the UI root's object, so the whole root goes with it, and root, uiCamera
    // and helper must not be used after this. The frame lets the destruction finish before a new
    // instance is asked for.
    engine::Destroy(helper->GetGameObject());
    app.Frames(1);
    UICameraHelper* bare = UICameraHelper::Instance();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->GetGameObject()->GetName(), "UICameraHelper");
    EXPECT_EQ(bare->GetCamera(), nullptr);
    EXPECT_EQ(UICameraHelper::Instance(), bare) << "registered";
    EXPECT_EQ(UICameraHelper::WorldToUIPosition({1.0f, 2.0f, 3.0f}), (Vector3{1.0f, 2.0f, 3.0f}));
}

TEST_F(WorldUi, BothLayerCallsShowExactlyTheTwoGuiLayers) {
    engine::Camera* cam = uiCamera->GetCamera();
    // A layer other than 0 makes the fallback visible: the expected mask is 1 << 5 = 32, which
    // neither an empty nor a full mask could match.
    cam->GetGameObject()->SetLayer(5);
    helper->OnEnterUndergroundLayer();
    EXPECT_EQ(cam->GetCullingMask(), 1u << 5) << "unnamed layers: the camera's own layer, not all or none";
    engine::LayerMask::SetLayerName(8, UICameraHelper::kPersistentLayer);
    engine::LayerMask::SetLayerName(9, UICameraHelper::kMainLevelLayer);
    // The same call now gives another mask, so the layer names are looked up on each call and not
    // kept from the first.
    helper->OnEnterUndergroundLayer();
    EXPECT_EQ(cam->GetCullingMask(), (1u << 8) | (1u << 9));
    // The mask is spoiled first; otherwise the second call could do nothing and still pass.
    cam->SetCullingMask(1u);
    helper->OnEnterPrisonLayer();
    EXPECT_EQ(cam->GetCullingMask(), (1u << 8) | (1u << 9));
}

TEST_F(WorldUi, ABubbleFollowsItsParentWhileShownAndStaysWhenHidden) {
    SpeechBox* box = Bubble("Inmate", {30.0f, -20.0f, 0.0f});
    // Hiding first makes Show a real change from hidden to shown, whatever state the bubble starts
    // in.
    box->Hide();
    box->Show();
    app.Frames(1);
    EXPECT_NEAR(box->GetTransform()->GetPosition().x, 0.0f, 1e-3f);
    EXPECT_EQ(box->GetTransform()->GetLocalScale(), Vector3::one());
    character->GetTransform()->SetPosition({31.0f, -20.0f, 0.0f});
    app.Frames(1);
    EXPECT_NEAR(box->GetTransform()->GetPosition().x, 72.0f, 1e-2f) << "one unit of 10 is 72 of 720 pixels";
    EXPECT_FLOAT_EQ(box->GetTransform()->GetPosition().z, 0.0f);
    box->Hide();
    // Five units right of the centre would be 360 pixels, so a bubble that still followed would be
    // far from 72.
    character->GetTransform()->SetPosition({35.0f, -20.0f, 0.0f});
    app.Frames(1);
    EXPECT_NEAR(box->GetTransform()->GetPosition().x, 72.0f, 1e-2f);
    EXPECT_FALSE(box->GetVisibile());
}

TEST_F(WorldUi, ShowingAShownBubbleLocalisesAgain) {
    SpeechBox* first = Bubble("Inmate A", {30.0f, -20.0f, 0.0f});
    first->Show();
    app.Frames(1);
    EXPECT_EQ(first->Label->GetText(), "Text.Chat.Hello") << "a key without a text shows as itself";
    first->Text("Text.Chat.Bye");
    EXPECT_EQ(first->Text(), "Text.Chat.Bye");
    // The replacement works on the localised text. Since the key has no text and shows as itself,
    // Bye inside the key turns into Later, but only once the second Show localises again.
    first->SetStringReplacement("Bye", "Later");
    first->Show();
    EXPECT_EQ(first->Label->GetText(), "Text.Chat.Later");

    first->Colour(engine::Color::red());
    EXPECT_EQ(first->Colour(), engine::Color::red());
    first->bGetRandomValue(true);
    EXPECT_TRUE(first->bGetRandomValue());
}

}  // namespace
