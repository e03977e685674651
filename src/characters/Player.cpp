// The player's instance, character and routine-place queries.
#include "characters/Player.h"

#include "characters/Character.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(Player)

Player* Player::s_Instance = nullptr;

bool Player::AreWeInAppropriateRoutineLocation() const {
    return m_LastRoutineChecked == RoutineManager::ActiveRoutineType() && isInAppropriateRoutineLocation;
}

void Player::Awake() {
    s_Instance = this;
    if (!character) character = GetComponent<Character>();
}

void Player::Start() {
    if (!character) character = GetComponent<Character>();
}

void Player::OnDestroy() {
    if (s_Instance == this) s_Instance = nullptr;
}
