// What kind of place the player is in (underground, outdoors, indoors, vent, roof), and the indoor areas.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "framework/BaseManagerFixedUpdate.h"
#include "world/LocationTypeEnum.h"

namespace engine {
class BoxCollider2D;
}

// One per level. Each physics step after loading it classes the player's position on the
// world's current floor; until then the player reads Underground. Indoor areas are the boxes of
// the map's IndoorTriggerArea markers, registered when they start and never removed.
class LocationManager : public BaseManagerFixedUpdate {
public:
    using LocationTypeEnum = ::LocationTypeEnum;

    // An axis-aligned box in world units.
    struct BoxArea {
        engine::Vector2 m_vMin;
        engine::Vector2 m_vMax;
        // Inside with a tolerance of 0.0001 at the corners: the point passes the low corner when
        // it lies within the tolerance of m_vMin on both axes or strictly above it on both, and
        // the high corner when within the tolerance of m_vMax or at most m_vMax on both. So a
        // point on a low edge (away from the low corner) is outside, one on a high edge inside.
        bool IsInArea(engine::Vector2 point) const;
    };

    static LocationManager* GetInstance() { return m_Instance; }

    LocationTypeEnum m_eCurrent = LocationTypeEnum::Underground;
    std::vector<BoxArea> m_IndoorAreaList;

    LocationTypeEnum GetPlayersLocation() const { return m_eCurrent; }
    // By floor: UNKNOWN when the world has no floor of that index; the main prison floor (1)
    // Indoors inside an indoor box, else Outdoors; the underground (0) Underground; any other
    // floor by its tile layer's name, tested in this order and case-sensitively: "Roof" Roof,
    // "Vent" Vent, "Underground" Underground, else UNKNOWN.
    LocationTypeEnum GetLocationAtPos(engine::Vector2 position, int floorIndex) const;
    // At the first indoor box that holds the point.
    bool IsIndoors(engine::Vector2 position) const;
    // The collider's own size (neither its object's scale nor its offset) around its object's
    // 2D world position; null adds nothing.
    void RegisterIndoorArea(const engine::BoxCollider2D* box);

    void StartManager() override {}
    void FixedUpdateManager() override;

    void Awake() override;
    void OnDestroy() override;

private:
    static LocationManager* m_Instance;
};
