// Ogg Vorbis reading through libvorbisfile.
#include "engine/audio/SampleStream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Files.h"

namespace engine {

struct SampleStream::File {
    OggVorbis_File vf{};
    bool open = false;
    ~File() {
        if (open) ov_clear(&vf);
    }
};

std::unique_ptr<SampleStream> SampleStream::Open(const std::string& path, std::string& error) {
    std::unique_ptr<SampleStream> s(new SampleStream());
    s->m_File = std::make_unique<File>();
    // Read as it plays, so never a device or a pipe, which would never end or never start.
    if (Files::Exists(path) && !Files::IsFile(path)) {
        error = path + ": not a regular file";
        return nullptr;
    }
    if (ov_fopen(path.c_str(), &s->m_File->vf) != 0) {
        error = path + ": not a readable Ogg Vorbis file";
        return nullptr;
    }
    s->m_File->open = true;
    const vorbis_info* info = ov_info(&s->m_File->vf, -1);
    if (!info || info->rate != AudioClip::kSampleRate || info->channels < 1 || info->channels > 2) {
        error = path + ": music must be mono or stereo at 44100 Hz";
        return nullptr;
    }
    s->m_Channels = info->channels;
    s->m_Frames = std::max<int64_t>(ov_pcm_total(&s->m_File->vf, -1), 0);
    return s;
}

SampleStream::~SampleStream() = default;

int SampleStream::Read(int16_t* out, int frames) {
    const int frameBytes = 2 * m_Channels;
    char* at = reinterpret_cast<char*>(out);
    int left = frames * frameBytes;
    while (left > 0) {
        int section = 0;
        const long got = ov_read(&m_File->vf, at, left, 0, 2, 1, &section);
        if (got <= 0) break;  // the end, or a hole in the stream: the caller decides what follows
        at += got;
        left -= static_cast<int>(got);
    }
    return (frames * frameBytes - left) / frameBytes;
}

bool SampleStream::Seek(int64_t frame) {
    return ov_pcm_seek(&m_File->vf, std::clamp<int64_t>(frame, 0, m_Frames)) == 0;
}

}  // namespace engine
