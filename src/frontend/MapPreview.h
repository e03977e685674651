// A prison card's video preview: the thumbnail cross-fade on real time, without music, so it
// runs while the game is paused.
#pragma once

#include "frontend/Q42VideoWithThumbnail.h"

class MapPreview : public Q42VideoWithThumbnail {
public:
    using FadeState = Q42VideoWithThumbnail::FadeState;

    // The video's own sound volume.
    void SetVolume(float volume) {
        if (m_previewVideo) m_previewVideo->SetVolume(volume);
    }

    static void DescribeFields(engine::FieldTable<MapPreview>& f);

protected:
    float FrameTime() const override;
    bool UsesBackgroundAudio() const override { return false; }
};
