// The player's instance, character and routine-place queries.
#include "characters/Player.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Renderer.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"

ENGINE_REGISTER_COMPONENT(Player)

Player* Player::s_Instance = nullptr;

bool Player::AreWeInAppropriateRoutineLocation() const {
    return m_LastRoutineChecked == RoutineManager::ActiveRoutineType() && isInAppropriateRoutineLocation;
}

bool Player::AmIBeingCarried(const Character* objChar) const {
    return objChar && m_CarryingCharacter.Get() == objChar;
}

bool Player::AddTeamMate(engine::GameObject* teamMateInQuestion) {
    if (!teamMateInQuestion || IsTeamMate(teamMateInQuestion)) return false;
    NPCTeamMates.emplace_back(teamMateInQuestion);
    return true;
}

bool Player::IsTeamMate(const engine::GameObject* teamMateInQuestion) const {
    if (!teamMateInQuestion) return false;
    for (const auto& t : NPCTeamMates) {
        if (t.Get() == teamMateInQuestion) return true;
    }
    return false;
}

void Player::Awake() {
    s_Instance = this;
    if (!character) character = GetComponent<Character>();
    if (character) character->role = Character::eRole::Player;
}

void Player::Start() {
    if (!character) character = GetComponent<Character>();
}

void Player::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}

void Player::RemoveAllMinions() {
    while (!NPCMinions.empty()) NPCMinions.pop_back();
}

void Player::UpdatePlayersLayer() {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (!world) return;
    if (!world->strCurrentFloor.empty()) {
        std::vector<engine::Renderer*> renderers;
        GetGameObject()->GetComponentsInChildren(renderers, true);
        for (engine::Renderer* r : renderers) r->SetSortingLayerName(world->strCurrentFloor);
    }
    const int player = engine::LayerMask::NameToLayer("Player");
    if (player < 0) return;
    for (int i = 0; i < static_cast<int>(world->Floors.size()); ++i) {
        const std::string name = world->Floors[static_cast<size_t>(i)]->GetLayerName();
        const bool current = i == world->uCurrentFloorIndex;
        for (const std::string& layerName : {name, name + "Triggers", name + "NPCWalkable"}) {
            const int layer = engine::LayerMask::NameToLayer(layerName);
            if (layer >= 0) engine::Physics2D::IgnoreLayerCollision(player, layer, !current);
        }
    }
}
