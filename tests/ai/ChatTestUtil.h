// A labelled scene with the world-event bus, the names registry, a favour list and a player, for
// the opinion, chat and names tests.
#pragma once

#include <string>

#include "QuietLog.h"
#include "TestApp.h"
#include "WorldLabelsScene.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIChat.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "ai/NamesManager.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "jobs/QuestManager.h"

namespace chattest {

class ChatLevel : public testing::Test {
public:
    ChatLevel() {
        engine::GameObject* level = engine::GameObject::Create("Level");
        level->AddComponent<AIWorldEventMan>();
        names = level->AddComponent<NamesManager>();
        quests = level->AddComponent<QuestManager>();
        scene.player->characterID = "Player01";
        scene.player->role = Character::eRole::Player;
        player = scene.player->GetGameObject()->AddComponent<Player>();
        player->character = scene.player;
        names->AddName("Player01", "Kit", "Player");
        app.Frames(1);
        engine::Random::InitState(11);
    }

    // A started NPC on the main floor: the character with the given tag, role and id, the
    // behaviour slots, a movement, the opinion and the chat.
    Character* Npc(const std::string& id, const std::string& tag, Character::eRole role,
                   float opinion = 50.0f, bool teamMate = false) {
        engine::GameObject* go = engine::GameObject::Create(id);
        go->SetTag(tag);
        go->SetLayer(engine::LayerMask::NameToLayer("Prison"));
        auto* c = go->AddComponent<Character>();
        c->characterID = id;
        c->characterName = "Name of " + id;
        c->role = role;
        go->AddComponent<AIMovement>();
        go->AddComponent<AIBehaviourController>();
        go->AddComponent<AIOpinionHandler>()->m_Opinion = opinion;
        go->AddComponent<AIChat>();
        if (teamMate) player->NPCTeamMates.emplace_back(go);
        app.Frames(1);
        return c;
    }
    static AIOpinionHandler* OpinionOf(const Character* c) { return c->GetComponent<AIOpinionHandler>(); }
    static AIChat* ChatOf(const Character* c) { return c->GetComponent<AIChat>(); }
    void Seconds(double s) { app.Frames(static_cast<int>(s / app.Dt() + 0.5)); }

    test::QuietLog quiet;
    test::TestApp app;
    test::WorldLabelsScene scene{app};
    NamesManager* names = nullptr;
    QuestManager* quests = nullptr;
    Player* player = nullptr;
};

}  // namespace chattest
