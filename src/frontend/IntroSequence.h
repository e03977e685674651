// A map's intro scene: shows the intro object after a delay and goes on to "Loading" after its clip.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// Each frame, t being the seconds since the intro scene loaded: from t >= startDelay the intro
// object is active; once t >= L + startDelay + durationClipping, L being the length of the clip
// of the intro object's animator (its current state on layer 0; 0 without an animator or a
// state), "Loading" is loaded.
class IntroSequence : public engine::Component {
public:
    static constexpr const char* kLoadingScene = "Loading";

    engine::Ref<engine::GameObject> introGameObj;
    float startDelay = 0.0f;
    float durationClipping = 0.0f;

    // The clip length L above.
    float ClipLength() const;
    bool HasLeft() const { return m_bLeft; }

    static void DescribeFields(engine::FieldTable<IntroSequence>& f);

    void Update() override;

private:
    bool m_bLeft = false;
};
