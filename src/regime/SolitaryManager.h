// The level's solitary manager: so far its instance and the register of vent covers.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class VentCover;

// Sending the player to solitary, the prison reset and the escape-damage register come with the
// prison regime; this keeps the vent covers the floor change looks at.
class SolitaryManager : public engine::Component {
public:
    // The level's manager, or null.
    static SolitaryManager* GetInstance() { return s_Instance; }

    // The registered covers in registration order (a destroyed cover reads as null).
    const std::vector<engine::Ref<VentCover>>& GetVentCovers() const { return m_VentCovers; }
    // Registers a cover once; null is ignored.
    void AddVentCover(VentCover* cover);

    void Awake() override;
    void OnDestroy() override;

private:
    static SolitaryManager* s_Instance;
    std::vector<engine::Ref<VentCover>> m_VentCovers;
};
