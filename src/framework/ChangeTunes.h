// A map area with its own music: the player's entering fades it in over the camera's sound.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

// A trigger area. An object tagged "Player" entering plays TargetAudio and cross-fades the main
// camera's audio source into it; leaving plays the camera's source again and fades back. Each
// fade lasts one second of unscaled time whatever the frame rate, then stops the source that
// faded out; a new fade ends the one still running, so the two never fight over the volumes.
class ChangeTunes : public engine::Component {
public:
    // The area's audio source (editor data).
    engine::Ref<engine::AudioSource> TargetAudio;
    // The main camera's audio source, taken at start.
    engine::Ref<engine::AudioSource> CurrentAudio;
    bool isInside = false;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    static void DescribeFields(engine::FieldTable<ChangeTunes>& f) { ENGINE_FIELD(f, TargetAudio); }

private:
    // Fades `from` out and `to` in; ends at once when either source is missing.
    engine::Routine Fade(bool intoArea);
    void StartFade(bool intoArea);

    engine::RoutineHandle m_Fade;
};
