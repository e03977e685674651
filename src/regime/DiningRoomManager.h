// The canteen's chairs and food trays, registered while the map loads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BaseManagerNoUpdate.h"

class FoodTrayInteraction;

// One per level, on the "Managers" object: every chair of the prison by tile and the canteen's
// food trays. The trays are filled at the start of each meal period and emptied at its end.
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
    // the partner id, and the chair is registered. A chair whose key is taken is left out (a map error naming
    // both chairs).
    void AddChair(engine::GameObject* chairIn, const std::string& sSitDirection, int IDForPartnering);
    void AddFoodTray(engine::GameObject* foodTrayIn);

    // The chair registered at the position's key. True (occupied) when someone uses it, and also
    // when no usable chair stands there (chairIn then none).
    bool IsChairOccupied(engine::Vector2 vPosIn, engine::GameObject*& chairIn) const;
    // The first chair, in registration order, with that partner id; none when there is none.
    engine::GameObject* GetPartnerChair(int IDForPartnering) const;
    // A uniformly drawn tray when it has food, else the first tray with food; none when no tray
    // has food (or the drawn entry is no tray).
    FoodTrayInteraction* GetRandomTray() const;
    FoodTrayInteraction* GetFirstFreeFoodTray() const;
    void ResetAllFoodTrays();
    void ClearAllFoodTrays();

    void StartManager() override;
    void OnDestroy() override;

private:
    // Chairs in registration order (for partner searches).
    std::vector<engine::Ref<engine::GameObject>> m_ChairOrder;
    bool m_ClearSubscribed = false;
};
