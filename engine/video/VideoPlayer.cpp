// Video playback: preparation answered a frame later, real-time frames into the target texture.
#include "engine/video/VideoPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Carries a clip from request to picture over several frames: Prepare sets a due frame, Update
// opens the stream once it comes, and Begin starts the clock that Update turns into a frame index.
// ShowFrame decodes forward to that index and draws into the target. The player owns the decoded
// sound while the audio source only points at it, so the source must let go before the sound is
// freed.
ENGINE_REGISTER_COMPONENT(VideoPlayer)

void VideoPlayer::DescribeFields(FieldTable<VideoPlayer>& f) {
    ENGINE_FIELD(f, m_Clip);
    ENGINE_FIELD(f, m_IsLooping);
    ENGINE_FIELD(f, m_PlayOnAwake);
    ENGINE_FIELD(f, m_AudioOutputMode);
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(VideoClip* clip) {
    if (clip == m_Clip) return;
    // A pending preparation goes on with the new clip, so it is still answered.
    const bool preparing = IsPreparing();
    Unprepare();
    m_Clip = clip;
    if (preparing) Prepare();
}

void VideoPlayer::Prepare() {
    if (IsPrepared() || IsPreparing() || !m_Clip) return;
    // Called in frame 120 with one preparation frame, this gives 121; max keeps the answer out of
    // the current frame even for a backend returning 0.
    m_PrepareDue = Time::FrameCount() + std::max(1, VideoBackend::Current().PreparationFrames());
}

void VideoPlayer::FinishPreparation() {
    m_PrepareDue = 0;
    std::string error;
    m_Stream = VideoBackend::Current().Open(*m_Clip, error);
    if (m_Stream) {
        m_Format = m_Stream->Format();
        m_Sound = m_Stream->TakeSound();
        if (m_AudioOutputMode == AudioOutputMode::None) m_Sound.reset();
        m_Decoded = -1;
        m_Shown = -1;
    } else {
        Log::Error("cannot play the video " + m_Clip->GetName() + ": " + error, "Video");
        m_PlayWhenPrepared = false;
    }
    // Copied and cleared before the event, so a handler that calls Play after a failed open keeps
    // its new request.
    const bool play = m_PlayWhenPrepared;
    m_PlayWhenPrepared = false;
    prepareCompleted.Raise(this);
    if (play && IsPrepared() && !m_Playing) Begin();
}

void VideoPlayer::Play() {
    if (!m_Clip) return;
    if (!IsPrepared()) {
        m_PlayWhenPrepared = true;
        Prepare();
        return;
    }
    if (m_Playing) return;
    Begin();
}

void VideoPlayer::Begin() {
    m_Playing = true;
    m_StartFrame = Time::FrameCount();
    AudioSource* source = m_AudioSource.Get();
    if (m_Paused) {
        m_Paused = false;
        if (source && m_Sound && source->GetClip() == m_Sound.get()) source->UnPause();
        return;
    }
    m_Time = 0.0;
    ShowFrame(0);
    if (source && m_Sound) {
        source->SetClip(m_Sound.get());
        source->SetLoop(m_IsLooping);
        source->Play();
    }
}

// A pending preparation goes on but no longer starts playback, and the target keeps its last
// picture.
void VideoPlayer::Stop() {
    m_PlayWhenPrepared = false;
    m_Playing = false;
    m_Paused = false;
    m_Time = 0.0;
    SoundStop();
}

void VideoPlayer::Pause() {
    if (!m_Playing) return;
    m_Playing = false;
    m_Paused = true;
    AudioSource* source = m_AudioSource.Get();
    if (source && m_Sound && source->GetClip() == m_Sound.get()) source->Pause();
}

void VideoPlayer::SoundStop() {
    AudioSource* source = m_AudioSource.Get();
    if (source && m_Sound && source->GetClip() == m_Sound.get()) source->Stop();
}

void VideoPlayer::Unprepare() {
    // Stop recognises its own sound on the source through m_Sound, so it runs before the resets.
    Stop();
    AudioSource* source = m_AudioSource.Get();
    if (source && m_Sound && source->GetClip() == m_Sound.get()) source->SetClip(nullptr);
    m_Stream.reset();
    m_Sound.reset();
    m_Format = {};
    m_PrepareDue = 0;
    m_Decoded = -1;
    m_Shown = -1;
}

void VideoPlayer::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    m_Target = std::move(texture);
    if (m_Target && m_Stream && m_Shown >= 0) {
        const int64_t shown = m_Shown;
        // Gets past the same-frame check in ShowFrame; m_Decoded already equals the index, so the
        // picture is redrawn without decoding.
        m_Shown = -1;
        ShowFrame(shown);
    }
}

void VideoPlayer::SetTargetAudioSource(uint16_t track, AudioSource* source) {
    if (track != 0) return;
    if (source == m_AudioSource.Get()) return;
    SoundStop();
    m_AudioSource = source;
}

AudioSource* VideoPlayer::GetTargetAudioSource(uint16_t track) const {
    return track == 0 ? m_AudioSource.Get() : nullptr;
}

void VideoPlayer::ShowFrame(int64_t index) {
    if (!m_Stream) return;
    index = std::clamp<int64_t>(index, 0, m_Format.frameCount - 1);
    // The stream only runs forward: going from frame 40 to 10 rewinds, then takes eleven Advance
    // calls.
    if (index < m_Decoded) {
        m_Stream->Rewind();
        m_Decoded = -1;
    }
    while (m_Decoded < index && m_Stream->Advance()) ++m_Decoded;
    if (m_Decoded == m_Shown) return;
    m_Shown = m_Decoded;
    if (!m_Target || !m_Target->EnsureCreated()) return;
    SDL_Surface* s = m_Target->GetSurface();
    if (!s || SDL_LockSurface(s) != 0) return;
    // SDL gives the pitch in bytes, Convert takes it in four-byte pixels.
    m_Stream->Convert(static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
    SDL_UnlockSurface(s);
    m_Target->MarkChanged();
}

void VideoPlayer::Start() {
    if (m_PlayOnAwake) Play();
}

void VideoPlayer::Update() {
    if (m_PrepareDue > 0 && Time::FrameCount() >= m_PrepareDue) FinishPreparation();
    // The frame that started playback adds no time, even when FinishPreparation began it just
    // above.
    if (!m_Playing || !m_Stream || Time::FrameCount() <= m_StartFrame) return;
    m_Time += Time::UnscaledDeltaTime();
    const double length = m_Format.Length();
    if (m_Time >= length) {
        if (!m_IsLooping) {
            m_Time = length;
            m_Playing = false;
            ShowFrame(m_Format.frameCount - 1);
            loopPointReached.Raise(this);
            return;
        }
        m_Time = std::fmod(m_Time, length);
        AudioSource* source = m_AudioSource.Get();
        // Begin hands the loop setting to the source once; if looping was turned on later, the
        // sound must be restarted here.
        if (source && m_Sound && source->GetClip() == m_Sound.get() && !source->GetLoop()) source->Play();
        loopPointReached.Raise(this);
        if (!m_Playing) return;
    }
    // The small addition absorbs rounding: 0.29 s at 100 frames a second multiplies to just under
    // 29 and would floor to 28.
    ShowFrame(static_cast<int64_t>(std::floor(m_Time * m_Format.frameRate + 1e-9)));
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnDestroy() {
    Unprepare();
}

}  // namespace engine
