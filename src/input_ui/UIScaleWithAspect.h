// Scales its object between two scales by where the screen's aspect ratio lies between two ratios.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

// Applied each time the object is enabled. The entry with the smaller ratio (width / height) is
// "low"; equal ratios make aspectA low. Below low the low scale holds, above high the high one.
class UIScaleWithAspect : public engine::Component {
public:
    struct ScaleAspect {
        engine::Vector2 aspect;  // width and height of the ratio
        engine::Vector3 scale;
        static void DescribeFields(engine::FieldTable<ScaleAspect>& f);
    };

    // How far (0..1) the screen's ratio lies from low to high; 0 when high is not above low.
    static float Factor(float lowRatio, float highRatio, float screenRatio);
    // The scale for a screen ratio.
    engine::Vector3 ScaleFor(float screenRatio) const;

    static void DescribeFields(engine::FieldTable<UIScaleWithAspect>& f);
    void Awake() override;
    void OnEnable() override;

    ScaleAspect aspectA;
    ScaleAspect aspectB;
    engine::Transform* m_transform = nullptr;
};
