// Gym manager: registering the machines and finding a free one.
#include "regime/GymManager.h"

#include <cstdio>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "regime/DiningRoomManager.h"
#include "regime/ObjectInteraction.h"

// Keeps the gym machines in a map under a key made from their position. AddGymEquipment fills it
// and IsGymEquipmentOccupied looks a place up with the same key, so both must go through
// GetIDString.
ENGINE_REGISTER_COMPONENT(GymManager)

namespace {
std::string Where(const engine::GameObject* go) {
    // A Ref in the map can outlive its machine, and the error text must still be built then.
    if (!go) return "a removed machine";
    const engine::Vector3 p = go->GetTransform()->GetPosition();
    char text[96];
    std::snprintf(text, sizeof text, " at (%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return go->GetName() + text;
}
}  // namespace

std::string GymManager::GetIDString(float xIn, float yIn) {
    return DiningRoomManager::GetIDString(xIn, yIn);
}

void GymManager::AddGymEquipment(engine::GameObject* equipment) {
    if (!equipment) return;
    const engine::Vector3 p = equipment->GetTransform()->GetPosition();
    const std::string key = GetIDString(p.x, p.y);
    // try_emplace leaves an existing entry alone, so the first machine keeps the key and it points
    // to the one named in the error.
    const auto [it, added] = GymEquipDict.try_emplace(key, equipment);
    if (!added)
        engine::Log::Error("the gym machine " + Where(equipment) + " has the key \"" + key + "\" of " +
                               Where(it->second.Get()) + " and is left out",
                           equipment->GetName());
}

bool GymManager::IsGymEquipmentOccupied(engine::Vector2 vPosIn, engine::GameObject*& equipmentOut) const {
    equipmentOut = nullptr;
    const auto it = GymEquipDict.find(GetIDString(vPosIn.x, vPosIn.y));
    engine::GameObject* machine = it != GymEquipDict.end() ? it->second.Get() : nullptr;
    const ObjectInteraction* interaction = machine ? machine->GetComponent<ObjectInteraction>() : nullptr;
    // True with equipmentOut null means nothing usable is there; true with a machine means it is
    // in use.
    if (!interaction) return true;
    equipmentOut = machine;
    return !interaction->interactors.empty();
}
