// Voice allocation, mixing and advancing.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The pool has one fixed layout: the first kMaxVoices slots serve ordinary sounds and the rest
// reserved ones. A slot with id 0 is free.
AudioMixer::AudioMixer() : m_Voices(kMaxVoices + kReservedVoices) {}

// Takes no lock, so the caller must hold m_Mutex and use the pointer only while holding it. Id 0
// is turned away because it would match a free slot.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    if (id == 0) return nullptr;
    for (Voice& v : m_Voices) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    return const_cast<AudioMixer*>(this)->Find(id);
}

AudioMixer::VoiceInfo AudioMixer::InfoOf(const Voice& v) {
    return VoiceInfo{v.id, v.samples, v.frame, v.gain, v.loop, v.paused, v.priority, v.owner, v.tag};
}

// Only for a voice in use, since it reads through samples when there is no stream.
int64_t AudioMixer::LengthOf(const Voice& v) {
    return v.stream ? v.stream->GetFrames() : v.samples->frames;
}

void AudioMixer::SetPulled(bool pulled) {
    std::lock_guard lock(m_Mutex);
    m_Pulled = pulled;
}

bool AudioMixer::IsPulled() const {
    std::lock_guard lock(m_Mutex);
    return m_Pulled;
}

// Fills m_StreamBuf with up to frames frames and returns false when the voice is over; the got
// frames read before that must still be mixed. With 1024 wanted and 300 left, a loop reads 300,
// gets an empty read, seeks to 0 and reads the other 724. A second empty read in a row ends it, so
// an empty stream cannot spin forever. All streams share the buffer, so it must be used before the
// next one is read.
bool AudioMixer::ReadStream(Voice& v, int frames, int& got) {
    const int ch = v.stream->GetChannels();
    m_StreamBuf.resize(static_cast<size_t>(frames) * ch);
    got = 0;
    bool rewound = false;
    while (got < frames) {
        const int n = v.stream->Read(m_StreamBuf.data() + static_cast<size_t>(got) * ch, frames - got);
        if (n > 0) {
            got += n;
            rewound = false;
            continue;
        }
        // The end (or a broken page): a loop starts again, once per empty read.
        if (!v.loop || rewound || !v.stream->Seek(0)) return false;
        rewound = true;
    }
    return true;
}

AudioMixer::VoiceId AudioMixer::Play(const Start& start) {
    if (!start.samples) return 0;
    std::lock_guard lock(m_Mutex);
    auto first = m_Voices.begin() + (start.reserved ? kMaxVoices : 0);
    auto last = start.reserved ? m_Voices.end() : m_Voices.begin() + kMaxVoices;
    auto slot = std::find_if(first, last, [](const Voice& v) { return v.id == 0; });
    if (slot == last) {
        // The least important sound, the oldest of equals.
        auto victim = std::max_element(first, last, [](const Voice& a, const Voice& b) {
            // A larger priority number means less important, and ids grow with every start, so the
            // smaller id is older. Among priority 128 with id 5, 200 with id 9 and 200 with id 7,
            // the victim is id 7.
            return a.priority != b.priority ? a.priority < b.priority : a.id > b.id;
        });
        // An equal priority still takes the slot; the start is refused only when every candidate
        // is more important.
        if (victim->priority < start.priority) return 0;
        slot = victim;
    }
    Voice& v = *slot;
    // Clearing the slot releases a victim's samples and stream. Its old id then matches nothing,
    // so later calls with it do nothing.
    v = Voice{};
    v.id = m_NextId++;
    v.samples = start.samples;
    v.stream = start.stream;
    const int64_t length = LengthOf(v);
    // A start outside the sound begins at 0, as does any start in a stream whose length is
    // reported as 0.
    v.frame = start.startFrame >= 0 && start.startFrame < length ? start.startFrame : 0;
    if (v.stream && v.frame) v.stream->Seek(v.frame);
    // Both gains start equal, so the first block plays at full gain without a ramp.
    v.gain = v.applied = std::max(start.gain, 0.0f);
    v.priority = start.priority;
    v.loop = start.loop;
    v.owner = start.owner;
    v.tag = start.tag;
    return v.id;
}

void AudioMixer::Stop(VoiceId id) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) *v = Voice{};
}

void AudioMixer::StopAll() {
    std::lock_guard lock(m_Mutex);
    for (Voice& v : m_Voices) v = Voice{};
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->paused = paused;
}

void AudioMixer::SetGain(VoiceId id, float gain) {
    std::lock_guard lock(m_Mutex);
    // Only the target changes here; the next mixed block ramps from the applied gain to it.
    if (Voice* v = Find(id)) v->gain = std::max(gain, 0.0f);
}

void AudioMixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->loop = loop;
}

void AudioMixer::Seek(VoiceId id, int64_t frame) {
    std::lock_guard lock(m_Mutex);
    Voice* v = Find(id);
    if (!v) return;
    // Kept on a real frame: in a sound of 100 frames, 250 becomes 99. An empty sound gives 0.
    v->frame = std::clamp<int64_t>(frame, 0, std::max<int64_t>(LengthOf(*v) - 1, 0));
    if (v->stream) v->stream->Seek(v->frame);
}

bool AudioMixer::GetInfo(VoiceId id, VoiceInfo& out) const {
    std::lock_guard lock(m_Mutex);
    const Voice* v = Find(id);
    if (!v) return false;
    out = InfoOf(*v);
    return true;
}

std::vector<AudioMixer::VoiceInfo> AudioMixer::GetVoices() const {
    std::lock_guard lock(m_Mutex);
    std::vector<VoiceInfo> out;
    for (const Voice& v : m_Voices) {
        if (v.id) out.push_back(InfoOf(v));
    }
    // Slots are reused in no particular order, so sorting by id restores the order in which the
    // voices started.
    std::sort(out.begin(), out.end(), [](const VoiceInfo& a, const VoiceInfo& b) { return a.id < b.id; });
    return out;
}

int AudioMixer::GetVoiceCount() const {
    std::lock_guard lock(m_Mutex);
    return static_cast<int>(
        std::count_if(m_Voices.begin(), m_Voices.end(), [](const Voice& v) { return v.id; }));
}

void AudioMixer::Mix(int16_t* out, int frames) {
    std::lock_guard lock(m_Mutex);
    // Voices add up in floats, where a sum beyond the 16-bit range survives until Limit scales it
    // down.
    m_Accum.assign(static_cast<size_t>(frames) * 2, 0.0f);
    float* acc = m_Accum.data();
    for (Voice& v : m_Voices) {
        if (!v.id || v.paused) continue;
        if (v.stream) {
            MixStream(v, acc, frames);
            continue;
        }
        const AudioSamples& s = *v.samples;
        const int16_t* d = s.data.data();
        // The gain moves evenly across the block to avoid a click: from 0.5 to 1.0 over 500 frames
        // is 0.001 a frame.
        const float step = (v.gain - v.applied) / static_cast<float>(frames);
        float g = v.applied;
        int64_t pos = v.frame;
        bool ended = false;
        for (int i = 0; i < frames; ++i) {
            // Tested before each read, so a position at the end wraps or stops first. A looping
            // sound without frames ends here too.
            if (pos >= s.frames) {
                if (!v.loop || s.frames == 0) {
                    ended = true;
                    break;
                }
                pos = 0;
            }
            g += step;
            if (s.channels == 2) {
                acc[2 * i] += d[2 * pos] * g;
                acc[2 * i + 1] += d[2 * pos + 1] * g;
            } else {
                float x = d[pos] * g;
                acc[2 * i] += x;
                acc[2 * i + 1] += x;
            }
            ++pos;
        }
        // Set exactly, so rounding in the summed steps does not carry into the next block.
        v.applied = v.gain;
        // A sound that ends exactly with the block frees its slot now, not one block later.
        if (ended || (!v.loop && pos >= s.frames)) {
            v = Voice{};
        } else {
            v.frame = pos >= s.frames ? 0 : pos;
        }
    }
    Limit(acc, out, frames);
}

void AudioMixer::Limit(const float* acc, int16_t* out, int frames) {
    // Per frame, the share of the way back to 1 the gain makes up.
    static const float kRecover =
        1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(kRate) / 5.0f));
    // The gain carries over between blocks, so recovery does not jump at their edges. After
    // kLimiterRelease * kRate quiet frames about 0.7% of the gap to 1 is left, which is e to the
    // power of -5.
    float g = m_LimiterGain;
    for (int i = 0; i < frames; ++i) {
        const float l = acc[2 * i], r = acc[2 * i + 1];
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Takes effect on the loud frame itself: a peak of twice kLimitLevel sets the gain to 0.5.
        // The clamps below then only catch float rounding.
        if (peak * g > kLimitLevel) g = kLimitLevel / peak;
        // Both sides by the same gain, so the sound stays where it was in the stereo field.
        out[2 * i] = static_cast<int16_t>(std::lrint(std::clamp(l * g, -kLimitLevel, kLimitLevel)));
        out[2 * i + 1] = static_cast<int16_t>(std::lrint(std::clamp(r * g, -kLimitLevel, kLimitLevel)));
        g += (1.0f - g) * kRecover;
    }
    m_LimiterGain = g;
}

void AudioMixer::MixStream(Voice& v, float* acc, int frames) {
    int got = 0;
    // The voice is cleared only after its last frames are mixed, since clearing it drops the
    // stream.
    const bool more = ReadStream(v, frames, got);
    const int ch = v.stream->GetChannels();
    const int16_t* d = m_StreamBuf.data();
    const float step = (v.gain - v.applied) / static_cast<float>(frames);
    float g = v.applied;
    for (int i = 0; i < got; ++i) {
        g += step;
        if (ch == 2) {
            acc[2 * i] += d[2 * i] * g;
            acc[2 * i + 1] += d[2 * i + 1] * g;
        } else {
            const float x = d[i] * g;
            acc[2 * i] += x;
            acc[2 * i + 1] += x;
        }
    }
    v.applied = v.gain;
    if (!more) {
        v = Voice{};
        return;
    }
    const int64_t length = LengthOf(v);
    // With a length of 1000, frame 900 plus 250 read gives 150. Without a known length the count
    // simply runs on.
    v.frame = length > 0 ? (v.frame + got) % length : v.frame + got;
}

// Moves the voices on without producing sound, ending or wrapping them by length as mixing would.
void AudioMixer::Advance(int64_t frames) {
    if (frames <= 0) return;
    std::lock_guard lock(m_Mutex);
    for (Voice& v : m_Voices) {
        if (!v.id || v.paused) continue;
        // Nothing is heard here, so a pending gain change is complete and a later Mix does not
        // ramp from an old value.
        v.applied = v.gain;
        const int64_t length = LengthOf(v);
        // A streamed clip that nothing reads has no known length: it goes on while it loops.
        if (!v.stream && !v.samples->file.empty() && length == 0) {
            if (v.loop) {
                v.frame += frames;
            } else {
                v = Voice{};
            }
            continue;
        }
        int64_t pos = v.frame + frames;
        if (pos >= length) {
            // The zero test also protects the modulo below. Otherwise a loop of 1000 at 900
            // advanced by 350 lands on 250.
            if (!v.loop || length == 0) {
                v = Voice{};
                continue;
            }
            pos %= length;
        }
        v.frame = pos;
        // The stream is moved along, so a later Mix reads from the frame stored in the voice.
        if (v.stream) v.stream->Seek(pos);
    }
}

}  // namespace engine
