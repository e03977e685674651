// Summary providers of the headless runner, in the order the summary line lists their fields.
#include "frontend/RunSummary.h"

#include <cstdio>

#include "characters/Player.h"
#include "engine/core/Find.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "world/GameWorldManager.h"

namespace RunSummary {
namespace {

// " player_floor=F player_position=X,Y".
std::string PlayerFields() {
    const Player* player = Player::GetInstance();
    if (!player) return {};
    const GameWorldManager* world = GameWorldManager::GetInstance();
    const engine::Vector3 p = player->GetTransform()->GetPosition();
    char text[96];
    std::snprintf(text, sizeof text, " player_floor=%d player_position=%.2f,%.2f",
                  world ? world->uCurrentFloorIndex : -1, static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

// " items=N": every live item, held or lying anywhere.
std::string ItemsFields() {
    if (!ItemManager::GetInstance()) return {};
    return " items=" + std::to_string(engine::FindObjectsOfType<ItemObject>(true).size());
}

using Provider = std::string (*)();
// New fields join this list at their place in the summary's order.
constexpr Provider kProviders[] = {
    &ClockFields,
    &PlayerFields,
    &ItemsFields,
};

}  // namespace

std::string ClockFields() {
    if (!WorldTime::GetInstance()) return {};
    const std::string period = RoutineManager::ActiveRoutineType() == RoutineManager::Routines::Lockdown
                                   ? "Lockdown"
                                   : engine::FieldCodec<RoutineManager::RoutineSubTypes>::Format(
                                         RoutineManager::GetCurrentRoutinePeriod());
    return " day=" + std::to_string(WorldTime::day) + " time=" + WorldTime::GetAsString() +
           " period=" + period;
}

std::string GameFields() {
    std::string fields;
    for (Provider provider : kProviders) fields += provider();
    return fields;
}

}  // namespace RunSummary
