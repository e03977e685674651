// A level's world labels without a level.
#include "WorldLabelsScene.h"

#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UICamera.h"
#include "input_ui/UICameraHelper.h"
#include "world/MainCamera.h"
#include "world/PhysicsLayerTable.h"

namespace test {

namespace {
// Builds in code what the world labels need: a floor stack, a UI root, a game camera, a player and
// a label builder with one panel per floor. LabelWorld registers itself as the current
// GameFloorWorld for as long as it lives, and the scene creates it before the objects that may ask
// for it. The order of these names is the floor index for the tile layers, the floors and the
// builder's TextRoots alike, so changing it moves all three together.
constexpr const char* kFloorNames[] = {"Underground", "Prison", "Vent", "Roof"};
}  // namespace

LabelWorld::LabelWorld() {
    for (int i = 0; i < 4; ++i) {
        tiles.push_back(std::make_unique<Pellan::TileLayer>());
        tiles.back()->Name = kFloorNames[i];
        floors.push_back(std::make_unique<GameFloor>());
        floors.back()->m_GeneralLayerIndex = i;
        // A plain pointer into tiles, which owns the layer. tiles is declared before floors, so
        // the floors are destroyed first and never outlive their layers.
        floors.back()->XTile = tiles.back().get();
    }
    GameFloorWorld::Set(this);
}

LabelWorld::~LabelWorld() {
    GameFloorWorld::Set(nullptr);
}

GameFloor* LabelWorld::GetFloor(int index) {
    // An index outside the stack, such as -1 or 4, gives null.
    return index >= 0 && index < static_cast<int>(floors.size()) ? floors[static_cast<size_t>(index)].get()
                                                                 : nullptr;
}

WorldLabelsScene::WorldLabelsScene(TestApp& testApp, bool withWorld) : app(testApp) {
    if (withWorld) world = std::make_unique<LabelWorld>();
    // Comes before the NameToLayer calls below, which look layers up by name.
    PhysicsLayerTable::Load();
    engine::RenderModule::Get()->SetScreenSize(1280, 720);
    root = engine::UIRoot::Create("UI Root", 720);
    auto* helper = root->GetGameObject()->AddComponent<UICameraHelper>();
    helper->m_UICamera = root->GetGameObject()->GetComponentInChildren<engine::UICamera>();
    helper->m_UIRootNodeTransform = root->GetTransform();
    camera = engine::GameObject::Create("Main Camera");
    camera->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<engine::Camera>()->SetOrthographicSize(5.0f);
    camera->AddComponent<MainCamera>();

    engine::GameObject* go = engine::GameObject::Create("Player");
    go->SetTag("Player");
    go->SetLayer(engine::LayerMask::NameToLayer("Player"));
    player = go->AddComponent<Character>();
    player->characterName = "Player";

    engine::GameObject* labels = engine::GameObject::Create("WorldLabels", root->GetTransform());
    // Kept inactive while the templates and panels are filled in, so the builder goes active with
    // complete data and gets its first frame at the end of this constructor.
    labels->SetActive(false);
    builder = labels->AddComponent<UIItemBuilder>();
    builder->SpeechBoxTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/SpeechBubble");
    builder->NameLabelTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/NameLabel");
    builder->TileHealthTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/TileHealth");
    for (const char* name : kFloorNames) {
        engine::GameObject* panel = engine::GameObject::Create(name, labels->GetTransform());
        panel->SetLayer(root->GetGameObject()->GetLayer());
        // Appended in floor order: TextRoots[2] is the panel of "Vent".
        builder->TextRoots.emplace_back(panel->AddComponent<engine::UIPanel>());
    }
    labels->SetActive(true);
    app.Frames(1);
}

WorldLabelsScene::~WorldLabelsScene() {
    // The layer names are shared by the whole process, so they must not stay behind for the next
    // test.
    engine::LayerMask::ResetNames();
}

Character* WorldLabelsScene::AddCharacter(const char* name, engine::Vector3 at, const char* layer) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(engine::LayerMask::NameToLayer(layer));
    go->GetTransform()->SetPosition(at);
    auto* c = go->AddComponent<Character>();
    c->characterName = name;
    // Started, as the level's characters are: a character forgets its label when it starts.
    app.Frames(1);
    return c;
}

engine::UIPanel* WorldLabelsScene::Panel(int floor) const {
    // Unlike GetFloor, this has no range check: floor must be 0 to 3, and a negative value would
    // turn into a huge index.
    return builder->TextRoots[static_cast<size_t>(floor)].Get();
}

}  // namespace test
