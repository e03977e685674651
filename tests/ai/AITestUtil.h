// Shared set-up of the AI tests: a headless level with the world-event bus, one main floor made of
// the "Prison" and "PrisonNPCWalkable" layers, and AI characters on it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "QuietLog.h"
#include "ScriptedPathService.h"
#include "TestApp.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/GameWideState.h"
#include "regime/ProximityDetector.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/PhysicsLayerTable.h"

namespace aitest {

class AILevel : public testing::Test {
public:
    // Every class-wide list and flag starts and ends fresh (GameWideState).
    void SetUp() override {
        GameWideState::Reset();
        PhysicsLayerTable::Load();
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        m_World = engine::GameObject::Create("World")->AddComponent<GameWorldManager>();
        auto floor = std::make_unique<GameFloor>();
        m_Prison = engine::LayerMask::NameToLayer("Prison");
        m_Walkable = engine::LayerMask::NameToLayer("PrisonNPCWalkable");
        floor->m_LayerIndexsForThisFloor = {m_Prison, m_Walkable};
        floor->m_PhysicsLayerMaskLayer = 1u << m_Prison;
        floor->m_PhysicsLayerMaskWalkables = 1u << m_Walkable;
        floor->m_GeneralLayerIndex = 0;
        m_World->Floors.push_back(std::move(floor));
        m_World->uCurrentFloorIndex = 0;
    }
    void TearDown() override { GameWideState::Reset(); }

    // An AI character with a body circle of radius 0.3 on the main floor's solid layer.
    Character* MakeAI(const std::string& name, engine::Vector2 at, bool fights = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(name == "Player" ? "Player" : "Inmate");
        go->SetLayer(m_Prison);
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        go->AddComponent<CharacterStats>();
        if (fights) go->AddComponent<Combat>();
        Character* c = go->AddComponent<Character>();
        go->AddComponent<AIMovement>();
        go->AddComponent<AIBehaviourController>();
        return c;
    }
    // The player, whose maxWalkSpeed sets the NPCs' full speed F (4 units a second).
    Character* MakePlayer(engine::Vector2 at) {
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        go->SetLayer(m_Prison);
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<CharacterStats>();
        go->AddComponent<Combat>();
        Character* c = go->AddComponent<Character>();
        c->role = Character::eRole::Player;
        c->maxWalkSpeed = 4000.0f;
        go->AddComponent<Player>()->character = c;
        return c;
    }
    // The character templates' touch circle under the character; with `moving` the character gets
    // a kinematic body, so its circle meets the static ones of the others.
    static engine::CircleCollider2D* TouchCircle(engine::GameObject* character, bool moving) {
        if (moving) character->AddComponent<engine::Rigidbody2D>()->SetIsKinematic(true);
        engine::GameObject* touch = engine::GameObject::Create(ProximityDetector::kTouchTriggerName);
        touch->SetLayer(character->GetLayer());
        touch->GetTransform()->SetParent(character->GetTransform(), false);
        auto* circle = touch->AddComponent<engine::CircleCollider2D>();
        circle->SetRadius(ProximityDetector::kTouchRadius);
        circle->SetIsTrigger(true);
        return circle;
    }
    // A solid box on the given layer (the solid layer by default), centred at `at`.
    engine::GameObject* Box(const std::string& name, engine::Vector2 at, engine::Vector2 size,
                            int layer = -1) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetLayer(layer < 0 ? m_Prison : layer);
        go->GetTransform()->SetPosition({at.x, at.y, 0.0f});
        go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return go;
    }
    void Frames(int n) { m_App.Frames(n); }

    // Answers the path requests of movements given it; made before the application, so the
    // results outlive the characters that hold them.
    test::ScriptedPathService paths;
    // One physics step a frame.
    test::TestApp m_App{0.02};
    test::QuietLog m_Quiet;
    GameWorldManager* m_World = nullptr;
    int m_Prison = -1;
    int m_Walkable = -1;
};

}  // namespace aitest
