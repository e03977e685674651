// Moves an object (a scroll view's panel) to a local position along an exponential spring.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

// Each frame (real time) the object covers 1 - e^(-Strength x dt) of the way left and stops on
// the target once within 0.01 pixel; the component is enabled while it moves. On a scroll view's
// object the move goes through the view, so the clip window stays.
class SpringPanel : public Component {
public:
    // Starts (or retargets) the spring on the object, adding the component when needed.
    static SpringPanel* Begin(GameObject* go, Vector3 targetLocal, float strength);

    Vector3 GetTarget() const { return m_Target; }
    float GetStrength() const { return m_Strength; }
    Event<>& Finished() { return m_Finished; }

    static void DescribeFields(FieldTable<SpringPanel>& f);
    void Update() override;

    // Data fields.
    Vector3 m_Target;
    float m_Strength = 10.0f;

private:
    Event<> m_Finished;
};

}  // namespace engine
