// Preparation states and playback requests of the front end's videos.
#include "frontend/Q42VideoPlayer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

// Wraps a video player with a preparation state and a separate record of whether playback is
// wanted. Awake moves it from Uninitialized to Initialized, Prepare to Preparing, and
// OnPrepareCompleted to Prepared or, on failure, back to Initialized. Play may come before the
// video is ready: the wish is recorded and carried out when preparation completes. The picture
// travels through a render texture shared by the player and the widget, supplied and taken back by
// the caller.
ENGINE_REGISTER_COMPONENT(Q42VideoPlayer)

namespace {
// Opacity from which the video's widget is drawn.
constexpr float kShownAlpha = 0.05f;
}  // namespace

const char* ToString(Q42VideoPlayer::VideoPlayerState state) {
    switch (state) {
        case Q42VideoPlayer::VideoPlayerState::Uninitialized:
            return "Uninitialized";
        case Q42VideoPlayer::VideoPlayerState::Initialized:
            return "Initialized";
        case Q42VideoPlayer::VideoPlayerState::Preparing:
            return "Preparing";
        case Q42VideoPlayer::VideoPlayerState::Prepared:
            return "Prepared";
    }
    // Reached only by a value outside the enumeration, as each named state returns above.
    return "Uninitialized";
}

void Q42VideoPlayer::DescribeFields(engine::FieldTable<Q42VideoPlayer>& f) {
    ENGINE_FIELD(f, m_videoPlayer);
    ENGINE_FIELD(f, m_audioSource);
    ENGINE_FIELD(f, m_videoUITexture);
}

bool Q42VideoPlayer::IsPlaying() const {
    return m_videoPlayer && m_videoPlayer->IsPlaying();
}
bool Q42VideoPlayer::HasRenderTexture() const {
    return m_videoPlayer && m_videoPlayer->GetTargetTexture() != nullptr;
}
bool Q42VideoPlayer::HasVideoClip() const {
    return m_videoPlayer && m_videoPlayer->GetClip() != nullptr;
}
double Q42VideoPlayer::Time() const {
    return m_videoPlayer ? m_videoPlayer->GetTime() : 0.0;
}

void Q42VideoPlayer::Awake() {
    Initialize();
}

void Q42VideoPlayer::OnDestroy() {
    // The subscription refers to this object, so a pending one has to go before the object does.
    // Key 0 stands for no subscription.
    if (m_PrepareKey && m_videoPlayer) m_videoPlayer->prepareCompleted.Remove(m_PrepareKey);
    m_PrepareKey = 0;
}

// Does nothing once initialised. If validation fails the state stays Uninitialized, so a later
// call can try again.
void Q42VideoPlayer::Initialize() {
    if (m_videoPlayerState != VideoPlayerState::Uninitialized) return;
    if (m_audioSource && m_videoPlayer) m_videoPlayer->SetTargetAudioSource(0, m_audioSource);
    if (Validate()) m_videoPlayerState = VideoPlayerState::Initialized;
}

// Only a missing player counts as failure; without an audio source the video plays silently.
bool Q42VideoPlayer::Validate() {
    if (!m_videoPlayer) {
        engine::Log::Error("[MapPreviewVideo::Validate] VideoPlayer is null", GetName());
        return false;
    }
    if (!m_audioSource)
        engine::Log::Warning("[MapPreviewVideo::Validate] AudioSource is null, no audio will be played",
                             GetName());
    return true;
}

// The player draws into the texture and the widget shows it, so both need the same one. The player
// gets its copy first because the move leaves the parameter empty.
void Q42VideoPlayer::SetRenderTexture(std::shared_ptr<engine::RenderTexture> texture) {
    if (m_videoPlayer) m_videoPlayer->SetTargetTexture(texture);
    if (m_videoUITexture) m_videoUITexture->SetMainTexture(std::move(texture));
}

// Detaches the texture from both sides and hands it to the caller, who can give it to another
// video. Null without a player or when none was set.
std::shared_ptr<engine::RenderTexture> Q42VideoPlayer::ReturnRenderTexture() {
    std::shared_ptr<engine::RenderTexture> texture;
    if (m_videoPlayer) {
        texture = m_videoPlayer->GetTargetTexture();
        m_videoPlayer->SetTargetTexture(nullptr);
    }
    if (m_videoUITexture) m_videoUITexture->SetMainTexture(nullptr);
    return texture;
}

void Q42VideoPlayer::SetVideoClip(engine::VideoClip* clip) {
    if (m_videoPlayer) m_videoPlayer->SetClip(clip);
}

// True means ready now. False covers both a refused call and a preparation still under way, which
// OnPreparedEvent reports later.
bool Q42VideoPlayer::Prepare() {
    if (m_videoPlayerState == VideoPlayerState::Uninitialized || !m_videoPlayer) {
        engine::Log::Error(
            std::string("[MapPreviewVideo::Prepare] Can't Prepare the video player in its curent state: ") +
                ToString(m_videoPlayerState),
            GetName());
        return false;
    }
    if (m_videoPlayer->IsPrepared()) {
        m_videoPlayerState = VideoPlayerState::Prepared;
    } else {
        m_videoPlayer->Prepare();
        // One subscription, however often a pending preparation is confirmed.
        if (!m_PrepareKey)
            m_PrepareKey = m_videoPlayer->prepareCompleted.Add(this, &Q42VideoPlayer::OnPrepareCompleted);
        m_videoPlayerState = VideoPlayerState::Preparing;
        engine::Log::Info("[MapPreviewVideo::Prepare] Preparing VideoPlayer", GetName());
    }
    return m_videoPlayer->IsPrepared();
}

void Q42VideoPlayer::OnPrepareCompleted(engine::VideoPlayer* player) {
    // The subscription serves one preparation only; clearing the key lets the next Prepare
    // subscribe again.
    if (m_PrepareKey && m_videoPlayer) m_videoPlayer->prepareCompleted.Remove(m_PrepareKey);
    m_PrepareKey = 0;
    if (!player || !player->IsPrepared()) {
        // Back to Initialized, not Uninitialized, so that another Play or Prepare can retry.
        m_videoPlayerState = VideoPlayerState::Initialized;
        engine::Log::Error("[MapPreviewVideo::OnPrepareCompleted] VideoPlayer failed to prepared", GetName());
        return;
    }
    m_videoPlayerState = VideoPlayerState::Prepared;
    engine::Log::Info("[MapPreviewVideo::OnPrepareCompleted] VideoPlayer prepared", GetName());
    // Raised before the wish to play is read, so a listener that calls Stop here still prevents
    // the start.
    OnPreparedEvent.Raise();
    if (m_playbackState == PlaybackState::Playing) PlayInternal();
}

// Starts at once when prepared, otherwise leaves the start to OnPrepareCompleted. A call before
// initialisation returns without recording the wish.
void Q42VideoPlayer::Play() {
    switch (m_videoPlayerState) {
        case VideoPlayerState::Prepared:
            PlayInternal();
            break;
        case VideoPlayerState::Initialized:
            Prepare();
            break;
        case VideoPlayerState::Preparing:
            break;
        case VideoPlayerState::Uninitialized:
            engine::Log::Error("[MapPreviewVideo::Play] play called before the VideoPlayer was initialize",
                               GetName());
            return;
    }
    m_playbackState = PlaybackState::Playing;
    engine::Log::Info("[MapPreviewVideo::play] Play called", GetName());
    if (m_videoUITexture) m_videoUITexture->SetEnabled(m_videoUITexture->GetAlpha() >= kShownAlpha);
}

void Q42VideoPlayer::Stop() {
    // Clearing the wish also cancels a Play still waiting for preparation; otherwise the video
    // would start after the stop.
    m_playbackState = PlaybackState::Stopped;
    StopInternal();
    engine::Log::Info("[MapPreviewVideo::Stop] Stop called", GetName());
}

void Q42VideoPlayer::SetVolume(float volume) {
    if (m_audioSource) m_audioSource->SetVolume(volume);
}

void Q42VideoPlayer::SetAlpha(float alpha) {
    if (!m_videoUITexture) return;
    engine::Color c = m_videoUITexture->GetColor();
    c.a = alpha;
    m_videoUITexture->SetColor(c);
    // A nearly transparent widget is switched off instead of being drawn: 0.02 disables it, 0.5
    // enables it.
    m_videoUITexture->SetEnabled(alpha > kShownAlpha);
}

void Q42VideoPlayer::PlayInternal() {
    // A video already running is left alone, so repeated Play calls do not disturb it.
    if (m_videoPlayer && !m_videoPlayer->IsPlaying()) m_videoPlayer->Play();
}

void Q42VideoPlayer::StopInternal() {
    if (m_videoPlayer) m_videoPlayer->Stop();
}

void Q42VideoPlayer::PauseInternal() {
    if (m_videoPlayer) m_videoPlayer->Pause();
}
