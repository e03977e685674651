// The player's instance, character and routine-place queries.
#include "characters/Player.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"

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
