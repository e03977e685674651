// The cross-fading clip cycler.
#include "frontend/MapPreviewCycler.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frontend/MapPreviewController.h"

// Two players swap roles: the primary shows the current clip while the secondary waits with the
// next one prepared. Start deals out the textures and the first two clips, Update watches the
// primary's time and begins the fade, and ComputeTransition advances it, then swaps the roles and
// loads the following clip into the player that faded out. m_AIsPrimary and m_currentClipIndex
// change together there, and Stop resets both. Apart from OnDestroy, the engine callbacks pass
// through Usable before touching a player.
ENGINE_REGISTER_COMPONENT(MapPreviewCycler)

void MapPreviewCycler::DescribeFields(engine::FieldTable<MapPreviewCycler>& f) {
    ENGINE_FIELD(f, m_transitionLength);
    ENGINE_FIELD(f, m_videoA);
    ENGINE_FIELD(f, m_videoB);
    ENGINE_FIELD(f, m_videoClips);
}

bool MapPreviewCycler::Usable(bool complain) {
    size_t clips = 0;
    for (engine::VideoClip* clip : m_videoClips) clips += clip ? 1 : 0;
    // An empty slot in the list disables the whole cycler: three entries with one null give clips
    // 2 against size 3. This lets the code below index the list without meeting a null clip.
    if (m_videoA && m_videoB && clips >= 2 && clips == m_videoClips.size()) return true;
    if (complain && !m_Complained) {
        m_Complained = true;
        engine::Log::Error("[MapPreviewCycler] needs two players and at least two clips (has " +
                               std::to_string(clips) + " of " + std::to_string(m_videoClips.size()) +
                               "); it stays idle",
                           GetName());
    }
    return false;
}

engine::VideoClip* MapPreviewCycler::CurrentVideoClip() const {
    if (m_videoClips.empty()) return nullptr;
    return m_videoClips[static_cast<size_t>(m_currentClipIndex) % m_videoClips.size()];
}

int MapPreviewCycler::NextVideoClipIndex() const {
    if (m_videoClips.empty()) return 0;
    // Wraps to the start: with three clips, index 2 is followed by 0.
    return (m_currentClipIndex + 1) % static_cast<int>(m_videoClips.size());
}

void MapPreviewCycler::OnEnable() {
    if (!Usable()) return;
    PrimaryVideoPlayer()->Initialize();
    Begin();
}

void MapPreviewCycler::Begin() {
    if (Q42VideoPlayer* primary = PrimaryVideoPlayer()) primary->Play();
}

void MapPreviewCycler::Start() {
    if (!Usable()) return;
    m_renderTextureA = MapPreviewController::CreateMapPreviewRenderTexture();
    m_renderTextureB = MapPreviewController::CreateMapPreviewRenderTexture();
    m_videoA->SetRenderTexture(m_renderTextureA);
    m_videoB->SetRenderTexture(m_renderTextureB);
    m_videoA->SetVideoClip(m_videoClips[0]);
    m_videoA->Prepare();
    m_videoB->SetVideoClip(m_videoClips[1]);
    m_videoB->Prepare();
}

void MapPreviewCycler::Update() {
    if (!Usable()) return;
    if (m_isTransitioning) {
        ComputeTransition();
        return;
    }
    const engine::VideoClip* clip = CurrentVideoClip();
    Q42VideoPlayer* primary = PrimaryVideoPlayer();
    // Times the fade only while the primary really holds the current clip; another clip's length
    // would put the start in the wrong place.
    if (!clip || !primary || !primary->m_videoPlayer || primary->m_videoPlayer->GetClip() != clip) return;
    // The length is known once the clip is prepared.
    const auto length = static_cast<float>(primary->m_videoPlayer->GetLength());
    if (length <= 0.0f) return;
    // A 10 second clip with the default 1.5 second transition starts fading at 8.5.
    if (static_cast<float>(primary->Time()) >= length - m_transitionLength) BeginTransition();
}

void MapPreviewCycler::BeginTransition() {
    m_isTransitioning = true;
    m_transitionPercent = 0.0f;
    if (Q42VideoPlayer* secondary = SecondaryVideoPlayer()) secondary->Play();
    // Takes the first step in the same frame, so the fade does not wait for the next Update.
    ComputeTransition();
}

void MapPreviewCycler::ComputeTransition() {
    // A transition length of zero or less adds 2, which passes the 1.0 test below, so the swap
    // happens in this very call.
    m_transitionPercent +=
        m_transitionLength > 0.0f ? engine::Time::UnscaledDeltaTime() / m_transitionLength : 2.0f;
    UpdateTransition();
    if (m_transitionPercent <= 1.0f) return;
    m_isTransitioning = false;
    m_AIsPrimary = !m_AIsPrimary;
    m_currentClipIndex = NextVideoClipIndex();
    // After the flip the secondary is the player that has just faded out. With three clips, going
    // from 0 on A to 1 on B leaves the index at 1, so A is loaded with clip 2.
    if (Q42VideoPlayer* old = SecondaryVideoPlayer()) {
        old->Stop();
        old->SetVideoClip(m_videoClips[static_cast<size_t>(NextVideoClipIndex())]);
        old->Prepare();
    }
}

void MapPreviewCycler::UpdateTransition() {
    if (Q42VideoPlayer* primary = PrimaryVideoPlayer()) {
        primary->SetAlpha(1.0f - m_transitionPercent);
        primary->SetVolume(1.0f - m_transitionPercent);
    }
    if (Q42VideoPlayer* secondary = SecondaryVideoPlayer()) {
        secondary->SetAlpha(m_transitionPercent);
        secondary->SetVolume(m_transitionPercent);
    }
}

void MapPreviewCycler::OnDisable() {
    Stop();
}

void MapPreviewCycler::Stop() {
    // Also runs as the scene closes, when the players may be gone: quietly.
    if (!Usable(false)) return;
    // Restores the starting deal, clip 0 on a visible A and clip 1 on a silent, transparent B, so
    // the next OnEnable plays from the beginning even if a fade was cut short.
    m_AIsPrimary = true;
    m_isTransitioning = false;
    m_transitionPercent = 0.0f;
    m_currentClipIndex = 0;
    m_videoA->Stop();
    m_videoA->SetAlpha(1.0f);
    m_videoA->SetVolume(1.0f);
    m_videoA->SetVideoClip(m_videoClips[0]);
    m_videoA->Prepare();
    m_videoB->Stop();
    m_videoB->SetAlpha(0.0f);
    m_videoB->SetVolume(0.0f);
    m_videoB->SetVideoClip(m_videoClips[1]);
    m_videoB->Prepare();
}

void MapPreviewCycler::OnDestroy() {
    // The players give their textures up before the references here are dropped; either player may
    // already be gone.
    for (Q42VideoPlayer* player : {m_videoA.Get(), m_videoB.Get()})
        if (player) player->ReturnRenderTexture();
    m_renderTextureA.reset();
    m_renderTextureB.reset();
}
