// The empty marker after the last credit: tells when the column has scrolled past.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

// On screen means inside the UI camera's viewport rectangle, taken in a world two units high
// centred on the camera (our unit is a virtual pixel, so the position is scaled by half the
// view's height): with the default rectangle the marker has risen into the upper half, and it
// has finished once it has gone above the top edge.
class LastCreditItem : public engine::Component {
public:
    bool m_bOnSceen = false;
    bool m_bBackOffScreen = false;

    bool HasFinished() const { return m_bBackOffScreen; }
    bool OnScreenCheck();
    void Reset();

    static void DescribeFields(engine::FieldTable<LastCreditItem>& f);
    void Update() override;

private:
    engine::Camera* UICameraView();
    engine::Ref<engine::Camera> m_Camera;
    float m_HalfHeight = 0.0f;
};
