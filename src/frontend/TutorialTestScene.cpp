// Building the tutorial test scene.
#include "frontend/TutorialTestScene.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UI2DSprite.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "input_ui/ControllerMapping.h"
#include "tutorial/TouchControlTutorialMan.h"
#include "tutorial/TutorialLevelInfoPanel.h"
#include "tutorial/WorldButtonHighlight.h"

namespace {
// Child puts each object it makes on this layer, and Build adds the same layer to the UI camera's
// mask; the two must stay in step for the bar to be drawn.
constexpr int kLevelUiLayer = 23;
constexpr const char* kContext = "TutorialTestScene";

// The layer is set on each object explicitly, so nested objects such as a slot's picture get it
// too, not only the top of the bar.
engine::GameObject* Child(engine::Transform* parent, const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(kLevelUiLayer);
    return go;
}

// A slot of the item bar with an item's picture in it; the picture widget.
engine::UI2DSprite* Slot(engine::Transform* parent, float x, const char* item) {
    engine::GameObject* slot = Child(parent, "Slot");
    slot->GetTransform()->SetLocalPosition({x, -120.0f, 0.0f});
    auto* frame = slot->AddComponent<engine::UISprite>();
    frame->SetSpriteName("PanelBackground");
    frame->SetType(engine::UISprite::Type::Sliced);
    frame->SetDimensions(88, 88);
    frame->SetDepth(0);
    auto* picture = Child(slot->GetTransform(), "Picture")->AddComponent<engine::UI2DSprite>();
    picture->SetDimensions(64, 64);
    // One above the frame's depth of 0, so the picture lies over the frame. At 64 in a frame of 88
    // it leaves a margin of 12 on each side.
    picture->SetDepth(1);
    picture->SetSprite2D(engine::ArtLibrary::GetSprite("Atlases/Items", item));
    return picture;
}

// Returns null after logging when the template cannot be loaded, so callers must check the result.
// Build passes a null parent for the world marker and the UI root for the HUD.
engine::GameObject* FromTemplate(const char* path, engine::Transform* parent) {
    const auto* t = engine::Resources::Load<engine::Template>(path);
    if (!t) {
        engine::Log::Error(std::string("the template \"") + path + "\" is missing", kContext);
        return nullptr;
    }
    engine::InstantiateOptions options;
    options.parent = parent;
    return engine::Instantiate(t, options);
}
}  // namespace

// Builds the world part first (camera, desk, marker), then the UI root with its two slots, then
// the HUD, and starts the drag demonstration last because it needs both slots.
void TutorialTestScene::Build() {
    // Created only when no instance exists yet, so a mapping that is already running is kept.
    if (!ControllerMapping::instance())
        engine::GameObject::Create("ControllerMapping")->AddComponent<ControllerMapping>();

    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->SetOrthographicSize(4.0f);
    cam->SetBackgroundColor(engine::Color::FromRGBA32(0x2B3A4AFF));
    camera->GetTransform()->SetPosition({0.0f, 1.0f, -10.0f});

    engine::GameObject* desk = engine::GameObject::Create("Desk");
    desk->GetTransform()->SetPosition({0.0f, 1.5f, 0.0f});
    auto* deskSprite = desk->AddComponent<engine::SpriteRenderer>();
    deskSprite->SetSprite(engine::ArtLibrary::GetSprite("Atlases/MapObjects", "Desk"));
    deskSprite->SetSortingLayerName("Prison");
    // The marker is optional: without its template or its component the desk simply stays unmarked
    // and the build goes on.
    if (engine::GameObject* marker = FromTemplate(kHighlightPath, nullptr)) {
        if (auto* highlight = marker->GetComponent<WorldButtonHighlight>())
            highlight->SetTarget(desk->GetTransform(), WorldButtonHighlight::Button::B,
                                 WorldButtonHighlight::Button::X);
    }

    engine::UIRoot* root = engine::UIRoot::Create("UI Root", 720);
    // The bit is OR-ed in, so the layers the camera already draws are kept; 1u << 23 adds
    // 0x800000.
    if (auto* uiCam = root->GetGameObject()->GetComponentInChildren<engine::Camera>())
        uiCam->SetCullingMask(uiCam->GetCullingMask() | (1u << kLevelUiLayer));
    engine::GameObject* bar = Child(root->GetTransform(), "ItemBar");
    bar->AddComponent<engine::UIPanel>()->SetDepth(10);
    // The slots' centres are 120 apart and each frame is 88 wide, which leaves a gap of 32 between
    // them.
    engine::UI2DSprite* from = Slot(bar->GetTransform(), -60.0f, "Shovel");
    engine::UI2DSprite* to = Slot(bar->GetTransform(), 60.0f, "Sock");

    engine::GameObject* hud = FromTemplate(kHudPath, root->GetTransform());
    // Without the HUD neither the text nor the demonstration starts, but the camera, desk and item
    // bar already built remain.
    if (!hud) return;
    engine::Transform* main = hud->GetTransform()->Find("TutorialInfoPanel");
    if (auto* panel = main ? main->GetGameObject()->GetComponent<TutorialLevelInfoPanel>() : nullptr)
        panel->ShowText(std::vector<std::string>{"Text.Tutorial.Demo.Move", "Text.Tutorial.Demo.Move_Touch",
                                                 "Text.Tutorial.Demo.Move_Controller"});
    // Slot returns the inner picture, so its parent is the slot object. This relies on the picture
    // being a direct child of the slot.
    auto slotOf = [](engine::UI2DSprite* picture) {
        return picture->GetTransform()->GetParent()->GetGameObject();
    };
    TouchControlTutorialMan::StartControlTutorial(TouchControlTutorialMan::TouchControlEnum::Drag,
                                                  {slotOf(from), slotOf(to)}, {from});
}
