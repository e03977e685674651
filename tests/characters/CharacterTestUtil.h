// Shared set-up of the character tests: a headless level with the world-event bus and characters.
#pragma once

#include <string>

#include "TestApp.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "framework/AIWorldEventMan.h"
#include "gtest/gtest.h"

namespace chartest {

class CharacterLevel : public testing::Test {
protected:
    void SetUp() override {
        Character::ClearAllCharacters();
        engine::GameObject::Create("Level")->AddComponent<AIWorldEventMan>();
    }
    void TearDown() override { Character::ClearAllCharacters(); }

    // A bare character (no drawn layers) with its stats, and a combat when it fights, on an object
    // with that tag.
    Character* Make(const std::string& name, const std::string& tag = "Inmate", bool fights = false) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->SetTag(tag);
        go->AddComponent<CharacterStats>();
        if (fights) go->AddComponent<Combat>();
        return go->AddComponent<Character>();
    }
    // A character made from a template of Prefabs/Characters.
    Character* FromTemplate(const std::string& name) {
        auto* t = engine::Resources::Load<engine::Template>("Prefabs/Characters/" + name);
        if (!t) return nullptr;
        engine::GameObject* go = engine::Instantiate(t);
        return go ? go->GetComponent<Character>() : nullptr;
    }
    void Frames(int n) { m_App.Frames(n); }

    test::TestApp m_App;
    engine::MemoryLogSink m_Log;
};

}  // namespace chartest
