// Plays a list of clips one after another on two players, cross-fading from each clip into the
// next near its end; back to the first clip when switched off.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/VideoClip.h"
#include "frontend/Q42VideoPlayer.h"

// Needs two clips or more: with fewer it logs once and stays idle.
class MapPreviewCycler : public engine::Component {
public:
    float m_transitionLength = 1.5f;
    engine::Ref<Q42VideoPlayer> m_videoA;
    engine::Ref<Q42VideoPlayer> m_videoB;
    std::vector<engine::VideoClip*> m_videoClips;
    int m_currentClipIndex = 0;
    std::shared_ptr<engine::RenderTexture> m_renderTextureA;
    std::shared_ptr<engine::RenderTexture> m_renderTextureB;
    bool m_AIsPrimary = true;
    bool m_isTransitioning = false;
    float m_transitionPercent = 0.0f;

    Q42VideoPlayer* PrimaryVideoPlayer() const { return (m_AIsPrimary ? m_videoA : m_videoB).Get(); }
    Q42VideoPlayer* SecondaryVideoPlayer() const { return (m_AIsPrimary ? m_videoB : m_videoA).Get(); }
    engine::VideoClip* CurrentVideoClip() const;
    int NextVideoClipIndex() const;

    void Begin();
    void Stop();
    void BeginTransition();
    void ComputeTransition();
    void UpdateTransition();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldTable<MapPreviewCycler>& f);

private:
    // Both players and two clips; logs the first time it is not so, when asked to.
    bool Usable(bool complain = true);
    bool m_Complained = false;
};
