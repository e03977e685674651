// The canteen's chairs and food trays, registered while the map loads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

// One per level, on the "Managers" object. So far the registrations; seat and tray searches and
// the tray refills come with the regime.
class DiningRoomManager : public BaseManagerNoUpdate {
public:
    // Chairs by the key of their position (GetIDString).
    std::map<std::string, engine::Ref<engine::GameObject>> ChairDict;
    // In registration order.
    std::vector<engine::Ref<engine::GameObject>> FoodTraysList;

    // The decimal text of x cut towards zero followed directly by that of y (12.5, -30.5 give
    // "12-30").
    static std::string GetIDString(float xIn, float yIn);
    // When no chair is registered under the key of the chair's world position: its
    // ChairOrientation (when it has one) faces Up for "Up" and Down for anything else and gets
    // the partner id, and the chair is registered. A chair whose key is taken is ignored.
    void AddChair(engine::GameObject* chairIn, const std::string& sSitDirection, int IDForPartnering);
    void AddFoodTray(engine::GameObject* foodTrayIn);

    void StartManager() override {}
};
