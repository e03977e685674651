// The level's solitary manager: so far its instance and the register of vent covers.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class VentCover;

// Sending the player to solitary, the prison reset and the escape-damage register come with the
// prison regime; this keeps the vent covers the floor change looks at.
class SolitaryManager : public engine::Component {
public:
    // Why the player is sent to solitary.
    enum class SolitaryCause : int {
        INVALID = -1,
        Hole = 0,
        Wall = 1,
        Fence = 2,
        Rampage = 3,
        Lockdown = 4,
        ContrabandInCell = 5,
        MissingKey = 6,
        LightsOut = 7,
        SpottedByJeep = 8,
        Vent = 9,
        NumCauses = 10,
    };

    // The cause of the current or last request; INVALID before the first.
    SolitaryCause cause = SolitaryCause::INVALID;
    // Escape damage on the main floor: holes dug down and chipped walls.
    std::vector<engine::Vector2> holes;
    std::vector<engine::Vector2> wallHoles;

    // A registered hole lies within 0.25 of the position on both axes (bounds included).
    bool IsHoleAtPos(engine::Vector2 vPosIn) const;
    // Exactly that position is a registered wall hole.
    bool IsWallHole(engine::Vector2 hole) const;

    // The level's manager, or null.
    static SolitaryManager* GetInstance() { return s_Instance; }

    // The registered covers in registration order (a destroyed cover reads as null).
    const std::vector<engine::Ref<VentCover>>& GetVentCovers() const { return m_VentCovers; }
    // Registers a cover once; null is ignored.
    void AddVentCover(VentCover* cover);
    // Asks for a solitary stay: so far the cause is recorded and logged; the transfer and the
    // prison reset come with solitary.
    void SendToSolitary(SolitaryCause solCause);

    void Awake() override;
    void OnDestroy() override;

private:
    static SolitaryManager* s_Instance;
    std::vector<engine::Ref<VentCover>> m_VentCovers;
};

ENGINE_ENUM_NAMES(SolitaryManager::SolitaryCause, INVALID, Hole, Wall, Fence, Rampage, Lockdown,
                  ContrabandInCell, MissingKey, LightsOut, SpottedByJeep, Vent, NumCauses)
