// Dining room manager: chair keys and registration, seat and tray searches, the meal refills.
#include "regime/DiningRoomManager.h"

#include "characters/ChairOrientation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/AIWorldEventMan.h"
#include "regime/FoodTrayInteraction.h"
#include "regime/ObjectInteraction.h"

// Keeps the chairs and food trays of the dining room and answers searches for them. Chairs are
// stored twice: ChairDict finds one by its position key, while m_ChairOrder keeps the order of
// registration for the partner search. Food follows two world events: MealTime refills the trays
// and starts listening for RoutineEnded, which clears them and stops listening. m_ClearSubscribed
// records whether that second subscription is held.
ENGINE_REGISTER_COMPONENT(DiningRoomManager)

std::string DiningRoomManager::GetIDString(float xIn, float yIn) {
    // The casts drop the fraction toward zero, so (12.7, -3.2) gives "12-3", and a lookup need not
    // hit the chair's exact position.
    return std::to_string(static_cast<int>(xIn)) + std::to_string(static_cast<int>(yIn));
}

void DiningRoomManager::AddChair(engine::GameObject* chairIn, const std::string& sSitDirection,
                                 int IDForPartnering) {
    if (!chairIn) return;
    const engine::Vector3 p = chairIn->GetTransform()->GetPosition();
    const std::string key = GetIDString(p.x, p.y);
    // Keys must be unique, and the first chair keeps its key. The check precedes every change, so
    // a chair left out gets neither the direction nor the partner number.
    if (const auto it = ChairDict.find(key); it != ChairDict.end()) {
        const engine::GameObject* first = it->second.Get();
        engine::Log::Error("the chair at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                               ") has the key \"" + key + "\" of the chair at " +
                               (first ? "(" + std::to_string(first->GetTransform()->GetPosition().x) + ", " +
                                            std::to_string(first->GetTransform()->GetPosition().y) + ")"
                                      : std::string("a removed chair")) +
                               " and is left out",
                           chairIn->GetName());
        return;
    }
    if (auto* o = chairIn->GetComponent<ChairOrientation>()) {
        // Any text other than "Up" means down.
        o->SittingDirection = sSitDirection == "Up" ? Character::eDirection::Up : Character::eDirection::Down;
        o->IDForPartnering = IDForPartnering;
    }
    ChairDict.emplace(key, chairIn);
    m_ChairOrder.emplace_back(chairIn);
}

void DiningRoomManager::AddFoodTray(engine::GameObject* foodTrayIn) {
    if (foodTrayIn) FoodTraysList.emplace_back(foodTrayIn);
}

bool DiningRoomManager::IsChairOccupied(engine::Vector2 vPosIn, engine::GameObject*& chairIn) const {
    chairIn = nullptr;
    const auto it = ChairDict.find(GetIDString(vPosIn.x, vPosIn.y));
    engine::GameObject* chair = it != ChairDict.end() ? it->second.Get() : nullptr;
    const ObjectInteraction* interaction = chair ? chair->GetComponent<ObjectInteraction>() : nullptr;
    // An unknown position, a removed chair or one without an ObjectInteraction counts as occupied,
    // with chairIn null; true with a chair set means somebody is using it.
    if (!interaction) return true;
    chairIn = chair;
    return !interaction->interactors.empty();
}

engine::GameObject* DiningRoomManager::GetPartnerChair(int IDForPartnering) const {
    // Of several chairs with the same number, the first registered wins.
    for (const engine::Ref<engine::GameObject>& chair : m_ChairOrder) {
        engine::GameObject* go = chair.Get();
        const ChairOrientation* o = go ? go->GetComponent<ChairOrientation>() : nullptr;
        if (o && o->IDForPartnering == IDForPartnering) return go;
    }
    return nullptr;
}

FoodTrayInteraction* DiningRoomManager::GetRandomTray() const {
    const int n = static_cast<int>(FoodTraysList.size());
    if (n > 0) {
        engine::GameObject* go = FoodTraysList[static_cast<size_t>(engine::Random::Range(0, n))].Get();
        FoodTrayInteraction* tray = go ? go->GetComponent<FoodTrayInteraction>() : nullptr;
        if (!tray) return nullptr;
        // A random tray without food does not end the search; the first filled tray in list order
        // is taken instead, or null when none has food.
        if (tray->HasFood()) return tray;
    }
    return GetFirstFreeFoodTray();
}

FoodTrayInteraction* DiningRoomManager::GetFirstFreeFoodTray() const {
    for (const engine::Ref<engine::GameObject>& t : FoodTraysList) {
        engine::GameObject* go = t.Get();
        FoodTrayInteraction* tray = go ? go->GetComponent<FoodTrayInteraction>() : nullptr;
        if (tray && tray->HasFood()) return tray;
    }
    return nullptr;
}

void DiningRoomManager::ResetAllFoodTrays() {
    for (const engine::Ref<engine::GameObject>& t : FoodTraysList) {
        engine::GameObject* go = t.Get();
        if (FoodTrayInteraction* tray = go ? go->GetComponent<FoodTrayInteraction>() : nullptr)
            tray->ResetFood();
    }
    // The flag keeps it to one subscription when a second meal comes before the routine ends.
    if (!m_ClearSubscribed)
        AIWorldEventMan::RoutineEnded.Subscribe(this, &DiningRoomManager::ClearAllFoodTrays);
    m_ClearSubscribed = true;
}

void DiningRoomManager::ClearAllFoodTrays() {
    for (const engine::Ref<engine::GameObject>& t : FoodTraysList) {
        engine::GameObject* go = t.Get();
        if (FoodTrayInteraction* tray = go ? go->GetComponent<FoodTrayInteraction>() : nullptr)
            tray->ClearFood();
    }
    // Once the trays are cleared, later routine ends are ignored until the next MealTime
    // subscribes again.
    if (m_ClearSubscribed)
        AIWorldEventMan::RoutineEnded.Unsubscribe(this, &DiningRoomManager::ClearAllFoodTrays);
    m_ClearSubscribed = false;
}

void DiningRoomManager::StartManager() {
    AIWorldEventMan::MealTime.Subscribe(this, &DiningRoomManager::ResetAllFoodTrays);
}

void DiningRoomManager::OnDestroy() {
    // The events are static and outlive this object, so its handlers must leave them before it
    // goes.
    AIWorldEventMan::MealTime.Unsubscribe(this, &DiningRoomManager::ResetAllFoodTrays);
    if (m_ClearSubscribed)
        AIWorldEventMan::RoutineEnded.Unsubscribe(this, &DiningRoomManager::ClearAllFoodTrays);
}
