// Music or a jingle while its object is enabled.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

// Enabled with a percentage of 0: m_Music cross-fades in as the background music. Otherwise the
// background music is lowered to that fraction of the user's volume (not stored) and m_Music is
// played once on the object's own audio source at the user's volume; disabling restores the
// music volume.
class PlayCustomMusic : public engine::Component {
public:
    engine::AudioClip* m_Music = nullptr;
    float m_fFadeMusicPercentage = 0.0f;
    float m_fPreviousMusicVolume = 1.0f;

    void OnEnable() override;
    void OnDisable() override;

    static void DescribeFields(engine::FieldTable<PlayCustomMusic>& f) {
        ENGINE_FIELD(f, m_Music);
        ENGINE_FIELD(f, m_fFadeMusicPercentage);
    }
};
