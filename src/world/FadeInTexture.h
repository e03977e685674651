// Fades its object's material in (alpha up to 1) each time the object is enabled.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// The renderer's own material ("_Color" alpha) rises by the scaled frame time / _timeForFade each
// frame until it reaches 1; a fade time not above 0 shows it at once. Nothing without a renderer.
class FadeInTexture : public engine::Component {
public:
    float _timeForFade = 1.0f;
    bool canFade = false;

    void OnEnable() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<FadeInTexture>& f) { ENGINE_FIELD(f, _timeForFade); }
};
