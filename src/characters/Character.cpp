// The character's state flags and animation.
#include "characters/Character.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "world/GameFloor.h"
#include "world/GameWorldManager.h"
#include "world/VedudevedaPhysics2D.h"

ENGINE_REGISTER_COMPONENT(Character)

void Character::SetIsUsingDoor(bool b) {
    if (b) {
        ++isUsingDoor;
    } else if (isUsingDoor > 0) {
        --isUsingDoor;
    }
}

bool Character::IsCharacterStandingOnSomething(bool /*checkEncroachment*/) const {
    return isStandingOnSomethingCount > 0;
}

void Character::SetAnimation(const std::string& path) {
    if (path.empty()) return;
    animationPath = path;
    engine::AnimatorController* controller = engine::Resources::Load<engine::AnimatorController>(path);
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (controller && animator) animator->SetController(controller);
}

void Character::ClearObjectInteractionHandler(engine::GameObject* /*target*/) {}

int Character::CastRayInFacingDirection(float length, uint32_t layerMask) const {
    engine::Vector2 direction;
    switch (facingDirection) {
        case eDirection::Down:
            direction = {0.0f, -1.0f};
            break;
        case eDirection::Left:
            direction = {-1.0f, 0.0f};
            break;
        case eDirection::Up:
            direction = {0.0f, 1.0f};
            break;
        case eDirection::Right:
            direction = {1.0f, 0.0f};
            break;
    }
    if (IsCharacterStandingOnSomething()) length = 0.001f;
    const engine::Vector3 p = GetTransform()->GetPosition();
    engine::Vector2 origin{p.x, p.y};
    if (GameWorldManager* world = GameWorldManager::GetInstance()) {
        if (const GameFloor* floor = world->GetCurrentFloor(); floor && floor->IsFloorAbovePeekable())
            origin.y += 1.0f;
    }
    return VedudevedaPhysics2D::RaycastAll(origin, direction, length, layerMask);
}

void Character::SetCharacterStandingOnSomething(bool onSomething, bool peekAbove) {
    GameWorldManager* world = GameWorldManager::GetInstance();
    if (onSomething) {
        if (++isStandingOnSomethingCount == 1 && peekAbove && world) world->PeekAbove();
    } else if (isStandingOnSomethingCount > 0) {
        if (--isStandingOnSomethingCount == 0 && peekAbove && world) world->DonePeeking();
    }
}
