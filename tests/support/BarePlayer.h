// The player's character alone, for tests of walking and of what walking touches.
#pragma once

#include "ai/AIMovement.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"

namespace test {

// The level's event bus and loading manager, and the player: a body with drag 10 and no gravity, a
// circle of 0.3, stats, combat, the character walking at 2000 to 4000, travel and the controller.
// Made before the first frame; the test starts the managers once a frame has run.
struct BarePlayer {
    engine::GameObject* go = nullptr;
    engine::Rigidbody2D* body = nullptr;
    CharacterStats* stats = nullptr;
    Combat* combat = nullptr;
    Character* character = nullptr;
    Player* player = nullptr;

    BarePlayer() {
        Character::ClearAllCharacters();
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        go = engine::GameObject::Create("Player");
        go->SetTag("Player");
        body = go->AddComponent<engine::Rigidbody2D>();
        body->SetGravityScale(0.0f);
        body->SetFreezeRotation(true);
        body->SetDrag(10.0f);
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
        stats = go->AddComponent<CharacterStats>();
        combat = go->AddComponent<Combat>();
        character = go->AddComponent<Character>();
        character->minWalkSpeed = 2000.0f;
        character->maxWalkSpeed = 4000.0f;
        character->velocityLimiter = 4.0f;
        go->AddComponent<AIMovement>();
        player = go->AddComponent<Player>();
    }
    ~BarePlayer() { Character::ClearAllCharacters(); }
    BarePlayer(const BarePlayer&) = delete;
    BarePlayer& operator=(const BarePlayer&) = delete;

    // After the first frame: the managers started, loading over.
    static void FinishLoading() {
        LoadingManager::StartManagers();
        LoadingManager::SetLoadingFinished();
    }
    // Player 0's axis, held from the next frame's input poll.
    static void Axis(const char* name, float value) {
        engine::InputEvent e;
        e.type = engine::InputEvent::Type::ActionAxis;
        e.text = name;
        e.x = value;
        engine::InputModule::Get()->Queue(e);
    }
};

}  // namespace test
