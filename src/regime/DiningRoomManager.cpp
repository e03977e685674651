// Dining room manager: chair keys and registration.
#include "regime/DiningRoomManager.h"

#include "characters/ChairOrientation.h"
#include "engine/core/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(DiningRoomManager)

std::string DiningRoomManager::GetIDString(float xIn, float yIn) {
    return std::to_string(static_cast<int>(xIn)) + std::to_string(static_cast<int>(yIn));
}

void DiningRoomManager::AddChair(engine::GameObject* chairIn, const std::string& sSitDirection,
                                 int IDForPartnering) {
    if (!chairIn) return;
    const engine::Vector3 p = chairIn->GetTransform()->GetPosition();
    const std::string key = GetIDString(p.x, p.y);
    if (ChairDict.count(key)) return;
    if (auto* o = chairIn->GetComponent<ChairOrientation>()) {
        o->SittingDirection = sSitDirection == "Up" ? Character::eDirection::Up : Character::eDirection::Down;
        o->IDForPartnering = IDForPartnering;
    }
    ChairDict.emplace(key, chairIn);
}

void DiningRoomManager::AddFoodTray(engine::GameObject* foodTrayIn) {
    if (foodTrayIn) FoodTraysList.emplace_back(foodTrayIn);
}
