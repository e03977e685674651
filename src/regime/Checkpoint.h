// The checkpoint gate: closed while its picture shows and its collider blocks the way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}  // namespace engine

// On the map object "CheckpointGate". It closes when it starts and whenever the world is reset
// (sleeping, solitary); the takeover and the gate guard open it.
class Checkpoint : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> sprRenderer;

    // Hides the picture and lets the way through.
    void OpenGate();
    // Shows the picture and blocks the way, each when present.
    void CloseGate();
    bool IsOpen() const { return m_bOpen; }

    void Start() override;

private:
    engine::Ref<engine::Collider2D> m_Collider;
    bool m_bOpen = false;
};
