// Sound registry and the WAV and Ogg Vorbis writers.
#include "SoundSet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

#include <vorbis/vorbisenc.h>

namespace sfxgen {

// Keeps the list of sounds and turns rendered buffers into WAV or Ogg Vorbis files. The SFXGEN
// macros call RegisterSound while statics are being initialised, in no fixed order between source
// files, so the list is a function-local static that exists from its first use. The main program
// then walks the list, calls each make function and hands the buffer to one of the writers. Both
// writers clamp samples and report failure through error.
std::vector<SoundDef>& Sounds() {
    static std::vector<SoundDef> sounds;
    return sounds;
}

// The result is there so that the macros can call this from the initialiser of a static bool.
bool RegisterSound(SoundDef def) {
    Sounds().push_back(std::move(def));
    return true;
}

bool WriteWav(const std::string& path, const Buffer& buffer, std::string& error) {
    const uint16_t channels = static_cast<uint16_t>(buffer.Channels());
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.Data().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put = [&](uint32_t v, int bytes) {
        // Low byte first, as WAV requires, whatever the byte order of the machine.
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: the 44 header bytes less 8.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(kRate, 4);
    put(kRate * channels * 2, 4);
    put(channels * 2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float s : buffer.Data()) {
        // Scaling by 32767 keeps both ends in range: 1.0 gives 32767 and -1.0 gives -32767.
        const auto v = static_cast<int16_t>(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        put(static_cast<uint16_t>(v), 2);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open also shows up here, since writing to a failed stream leaves it failed.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WriteOgg(const std::string& path, const Buffer& buffer, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    vorbis_info info;
    vorbis_info_init(&info);
    const int channels = buffer.Channels();
    if (vorbis_encode_init_vbr(&info, channels, kRate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        error = "cannot start the Vorbis encoder for " + path;
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x63656c6c);
    ogg_page page;
    ogg_packet packet;
    auto writePages = [&](bool flush) {
        // Pageout yields a page once enough data has gathered, while flush forces out what is
        // left. The page points into the stream's own memory, so it is written before the next
        // call on the stream.
        while (flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) {
            file.write(reinterpret_cast<const char*>(page.header), page.header_len);
            file.write(reinterpret_cast<const char*>(page.body), page.body_len);
        }
    };
    {
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        // Flushing here makes the audio start on a new page after the three headers, as Ogg Vorbis
        // requires.
        writePages(true);
    }
    const size_t frames = buffer.Frames();
    constexpr size_t kChunk = 4096;
    for (size_t at = 0;; at += kChunk) {
        // 10000 frames go in as 4096, 4096, 1808 and then 0; an empty buffer goes straight to the
        // 0.
        const size_t n = at < frames ? std::min(kChunk, frames - at) : 0;
        if (n) {
            float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c) in[c][i] = std::clamp(buffer.At(at + i, c), -1.0f, 1.0f);
        }
        // A count of 0 tells the encoder that the input has ended, so the loop below must still
        // run once more to drain the last blocks before the break.
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                writePages(false);
            }
        }
        if (!n) break;
    }
    writePages(true);
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sfxgen
