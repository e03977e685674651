// A metal detector in a doorway: the alarm when the player walks through carrying contraband.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

namespace engine {
class AudioClip;
class Collider2D;
}  // namespace engine

// On a detector with a trigger collider, an animator and a sound source. While powered, the
// player's solid collider entering with contraband in his pockets (a pouch hides it, at one step
// of wear per pass) sounds the alarm: the sound, +30 heat and "Detected" for fAnimTime seconds.
class DetectContraband : public engine::Component {
public:
    static constexpr float kHeatInc = 30.0f;

    bool detectorActive = true;
    float fAnimTime = 1.0f;
    engine::AudioClip* alarmSound = nullptr;
    float fTimer = 0.0f;
    bool bAnimating = false;

    // Alarms sounded since the level began.
    int GetAlarms() const { return m_iAlarms; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<DetectContraband>& f);

private:
    int m_iAlarms = 0;
};
