// A HUD with the real item bar, a container view and the drag images over a UI root, a player
// with empty pockets and the item registry; mouse input reaches the cells.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/DataRoots.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "hud/DraggedItemImage.h"
#include "hud/UIInventoryItem.h"
#include "hud/UIInventoryView.h"
#include "hud/UIPlayersInventoryPanel.h"
#include "input_ui/UIPanelManager.h"
#include "items/ItemContainer.h"
#include "items/ItemInventory.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"

namespace hud {

class InventoryHud : public ::testing::Test {
protected:
    InventoryHud() {
        engine::DataRoots::AddBundleRoot(test::FixturePath("roots/items"));
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        engine::InputModule::Get()->SetScreenSize(1280, 720);
        root = engine::UIRoot::Create("UI Root", 720);
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        registry = engine::GameObject::Create("Managers")->AddComponent<ItemManager>();
        registry->LoadItemPrefabs();
        bar = Make("Prefabs/UI/InventoryBar")->GetComponent<UIPlayersInventoryPanel>();
        view = Make("Prefabs/UI/ContainerView")->GetComponent<UIInventoryView>();
        Make("Prefabs/UI/DraggedItemImages");
        player = Person("Player", "Player", Character::eRole::Player);
        pockets = player->item_inventory.Get();
        LoadingManager::SetLoadingFinished();
        m_App.Frames(2);
    }
    ~InventoryHud() override { engine::DataRoots::RemoveBundleRoot(test::FixturePath("roots/items")); }

    engine::GameObject* Make(const std::string& path) {
        const auto* t = engine::Resources::Load<engine::Template>(path);
        EXPECT_NE(t, nullptr) << path;
        engine::InstantiateOptions o;
        o.parent = root->GetTransform();
        engine::GameObject* made = t ? engine::InstantiateTree(t->GetTree(), o, false).front() : nullptr;
        // The level's windows are on its own UI layer: the root's camera draws and hits it too.
        engine::Camera* cam = root->GetGameObject()->GetComponentInChildren<engine::Camera>();
        if (made && cam) cam->SetCullingMask(cam->GetCullingMask() | (1u << made->GetLayer()));
        return made;
    }
    engine::GameObject* Item(const std::string& name) {
        engine::GameObject* go = registry->InstantiateItemByName(name, false);
        EXPECT_NE(go, nullptr) << name;
        return go;
    }
    Character* Person(const std::string& name, const std::string& tag, Character::eRole role) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->AddComponent<CharacterStats>();
        go->AddComponent<Combat>();
        auto* character = go->AddComponent<Character>();
        character->role = role;
        if (role == Character::eRole::Player) go->AddComponent<Player>();
        return character;
    }
    // A six-slot desk.
    ItemInventory* Desk() {
        engine::GameObject* go = engine::GameObject::Create("Desk");
        go->AddComponent<ItemContainer>()->iMaxNumItems = 6;
        auto* inventory = go->AddComponent<ItemInventory>();
        inventory->SetUp();
        return inventory;
    }
    // Puts items into the pockets, slot by slot, and lets the bar redraw.
    void Pocket(std::initializer_list<const char*> names) {
        int slot = 0;
        for (const char* name : names) {
            if (*name) {
                EXPECT_TRUE(pockets->AddItemToSlot(Item(name), slot)) << name;
            }
            ++slot;
        }
        m_App.Frames(2);
    }
    // The toolkit selection on the button inside a cell (what a controller or a press does).
    static void SelectButtonOf(const UIInventoryItem* cell) {
        engine::UICamera::SetSelectedObject(cell->GetTransform()->Find("Highlight")->GetGameObject());
    }
    engine::Vector2 ScreenOf(const UIInventoryItem* cell) const {
        return engine::UICamera::GetAll().front()->WorldToScreenPoint(cell->GetTransform()->GetPosition());
    }
    void Mouse(engine::InputEvent::Type type, engine::Vector2 at) {
        engine::InputEvent e;
        e.type = type;
        e.x = at.x;
        e.y = at.y;
        engine::InputModule::Get()->Queue(e);
    }
    // A key tapped as a player taps it: down for a frame, then up for a frame.
    void Tap(SDL_Keycode key) {
        for (const bool down : {true, false}) {
            engine::InputEvent e;
            e.type = down ? engine::InputEvent::Type::KeyDown : engine::InputEvent::Type::KeyUp;
            e.code = key;
            engine::InputModule::Get()->Queue(e);
            m_App.Frames(1);
        }
    }
    // Press at from, move in steps to to (one frame each), release there.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 4) {
        Mouse(engine::InputEvent::Type::MouseMove, from);
        Mouse(engine::InputEvent::Type::MouseDown, from);
        m_App.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Mouse(engine::InputEvent::Type::MouseMove, from + (to - from) * t);
            m_App.Frames(1);
        }
        Mouse(engine::InputEvent::Type::MouseUp, to);
        m_App.Frames(2);
    }

    test::QuietLog m_Quiet;
    test::TestApp m_App;
    engine::UIRoot* root = nullptr;
    ItemManager* registry = nullptr;
    UIPlayersInventoryPanel* bar = nullptr;
    UIInventoryView* view = nullptr;
    Character* player = nullptr;
    ItemInventory* pockets = nullptr;
};

}  // namespace hud
