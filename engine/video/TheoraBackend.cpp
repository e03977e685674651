// Ogg demuxing, Theora decoding to ARGB and whole-sound Vorbis decoding.
#include "engine/video/TheoraBackend.h"

#include <SDL.h>
#include <ogg/ogg.h>
#include <theora/theoradec.h>
#include <vorbis/codec.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Opens an Ogg clip held in memory, splits it into Theora packets and Vorbis samples, and returns
// a stream that decodes the pictures one at a time. OpenBytes drives the work: each page goes to
// the state of its serial number, and each packet to TheoraPacket or VorbisPacket, which gather
// results in Demuxed. The sound is decoded completely while opening, the video only in Advance,
// which leaves the latest picture in m_Pixels for Convert to copy. Demuxed owns the codec states
// until the video setup and info are handed to the stream.
constexpr int kMaxSide = 4096;
constexpr double kMaxSeconds = 10.0 * 60.0;
// Frames and samples are capped whatever the rates say, so a crafted header cannot ask for gigabytes.
constexpr size_t kMaxFrames = static_cast<size_t>(kMaxSeconds * 60.0);
// 57,600,000 values over all channels, ten minutes of 48 kHz stereo. A higher rate or more
// channels reaches the cap sooner: 96 kHz stereo after five minutes.
constexpr size_t kMaxSamples = static_cast<size_t>(kMaxSeconds * 48000.0 * 2.0);

uint32_t Clamp8(int v) {
    return static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

// Owns the info, the setup tables and the decoder. Setup and info must live as long as the stream,
// because every Rewind builds a new decoder from them.
class TheoraStream final : public VideoStream {
public:
    TheoraStream(std::string name, const th_info& info, th_setup_info* setup,
                 std::vector<std::vector<uint8_t>> packets, std::unique_ptr<AudioClip> sound)
        : m_Name(std::move(name)),
          m_Info(info),
          m_Setup(setup),
          m_Packets(std::move(packets)),
          m_Sound(std::move(sound)) {
        m_Format.width = static_cast<int>(info.pic_width);
        m_Format.height = static_cast<int>(info.pic_height);
        // TheoraPacket has refused a zero denominator before a stream is made.
        m_Format.frameRate = static_cast<double>(info.fps_numerator) / info.fps_denominator;
        // Each packet is one frame, repeated and undecodable ones included.
        m_Format.frameCount = static_cast<int64_t>(m_Packets.size());
        // Convert gives opaque black until the first picture is decoded.
        m_Pixels.assign(static_cast<size_t>(m_Format.width) * m_Format.height, 0xFF000000u);
        Rewind();
    }
    ~TheoraStream() override {
        if (m_Decoder) th_decode_free(m_Decoder);
        th_setup_free(m_Setup);
        th_info_clear(&m_Info);
    }

    const VideoFormat& Format() const override { return m_Format; }

    bool Advance() override {
        if (m_Next >= m_Packets.size()) return false;
        std::vector<uint8_t>& data = m_Packets[m_Next];
        ogg_packet op{};
        op.packet = data.empty() ? nullptr : data.data();
        op.bytes = static_cast<long>(data.size());
        // -1 marks the position as unknown; the page positions were not kept when demuxing.
        op.granulepos = -1;
        // Three header packets precede the first frame, so frame 0 is packet 3.
        op.packetno = static_cast<ogg_int64_t>(m_Next) + 3;
        ++m_Next;
        ogg_int64_t granule = 0;
        // If the decoder could not be created, this takes the same path as a failed frame instead
        // of calling into a null decoder.
        int r = m_Decoder ? th_decode_packetin(m_Decoder, &op, &granule) : TH_EFAULT;
        // Zero means a new picture. TH_DUPFRAME means the previous one is shown again, so m_Pixels
        // is already right and no error is logged.
        if (r == 0) {
            th_ycbcr_buffer planes;
            if (th_decode_ycbcr_out(m_Decoder, planes) == 0) ToArgb(planes);
        } else if (r != TH_DUPFRAME && !m_Warned) {
            // Logged once per stream, and Rewind does not reset it, so a looping clip does not
            // fill the log.
            m_Warned = true;
            Log::Error(m_Name + ": a video frame cannot be decoded; the picture before it stays", "Video");
        }
        // A failed frame still counts as shown, which keeps the frame number in step with time.
        return true;
    }

    void Convert(uint32_t* argb, int width, int height, int pitch) const override {
        const int w = m_Format.width, h = m_Format.height;
        // The pitch counts pixels, not bytes; only the memcpy length is in bytes. Equal sizes are
        // copied by rows, since the pitch may exceed the width.
        if (width == w && height == h) {
            for (int y = 0; y < h; ++y)
                std::memcpy(argb + static_cast<size_t>(y) * pitch,
                            m_Pixels.data() + static_cast<size_t>(y) * w, static_cast<size_t>(w) * 4);
            return;
        }
        for (int y = 0; y < height; ++y) {
            // Nearest sample by integer division: going from 360 rows to 180, row 10 reads row 20.
            // As y is below height, the result is below h.
            const uint32_t* src = m_Pixels.data() + static_cast<size_t>(y * h / height) * w;
            uint32_t* dst = argb + static_cast<size_t>(y) * pitch;
            for (int x = 0; x < width; ++x) dst[x] = src[x * w / width];
        }
    }

    void Rewind() override {
        if (m_Decoder) th_decode_free(m_Decoder);
        // Frames build on earlier ones, so starting over needs a fresh decoder. The old picture
        // stays in m_Pixels until the next Advance.
        m_Decoder = th_decode_alloc(&m_Info, m_Setup);
        m_Next = 0;
    }

    std::unique_ptr<AudioClip> TakeSound() override { return std::move(m_Sound); }

private:
    // BT.601 studio range to full-range ARGB, chroma by its plane's subsampling.
    void ToArgb(const th_ycbcr_buffer planes) {
        // Built on the first call and shared by all streams.
        static const Tables t;
        const int w = m_Format.width, h = m_Format.height;
        const int px = static_cast<int>(m_Info.pic_x), py = static_cast<int>(m_Info.pic_y);
        // Found from the plane sizes: 4:2:0 halves both directions, 4:2:2 only the width, 4:4:4
        // neither.
        const int xs = planes[1].width < planes[0].width ? 1 : 0;
        const int ys = planes[1].height < planes[0].height ? 1 : 0;
        for (int y = 0; y < h; ++y) {
            const unsigned char* yr = planes[0].data + static_cast<ptrdiff_t>(py + y) * planes[0].stride + px;
            // The picture offset is added before the shift, because an odd offset changes which
            // rows share chroma: py 3 and y 1 give row 2, whereas shifting each on its own would
            // give 1.
            const ptrdiff_t crow = static_cast<ptrdiff_t>((py + y) >> ys);
            const unsigned char* ur = planes[1].data + crow * planes[1].stride;
            const unsigned char* vr = planes[2].data + crow * planes[2].stride;
            uint32_t* out = m_Pixels.data() + static_cast<size_t>(y) * w;
            for (int x = 0; x < w; ++x) {
                const int cx = (px + x) >> xs;
                const int c = t.y[yr[x]];
                const int u = ur[cx], v = vr[cx];
                out[x] = 0xFF000000u | t.Clamp(c + t.rv[v]) << 16 | t.Clamp(c + t.gu[u] + t.gv[v]) << 8 |
                         t.Clamp(c + t.bu[u]);
            }
        }
    }

    // The conversion's products, and a clamp over every sum they can make.
    struct Tables {
        int y[256], rv[256], gu[256], gv[256], bu[256];
        uint8_t clamp[1024];
        // Shifts negative sums into the table's range. The extremes come from blue: luma 0 with u
        // 0 gives -277, luma 255 with u 255 gives 534, so indices run from 107 to 918 of 1024.
        static constexpr int kBias = 384;
        Tables() {
            for (int i = 0; i < 256; ++i) {
                // Products are scaled by 256. The 128 for rounding sits only in the luma term, so
                // each sum gets it once. Luma 235 gives 65390 >> 8 = 255, and luma 16 gives 0.
                y[i] = 298 * (i - 16) + 128;
                rv[i] = 409 * (i - 128);
                gu[i] = -100 * (i - 128);
                gv[i] = -208 * (i - 128);
                bu[i] = 516 * (i - 128);
            }
            for (int i = 0; i < 1024; ++i) clamp[i] = static_cast<uint8_t>(std::clamp(i - kBias, 0, 255));
        }
        uint32_t Clamp(int v) const { return clamp[std::clamp((v >> 8) + kBias, 0, 1023)]; }
    };

    std::string m_Name;
    th_info m_Info;
    th_setup_info* m_Setup;
    th_dec_ctx* m_Decoder = nullptr;
    std::vector<std::vector<uint8_t>> m_Packets;
    std::unique_ptr<AudioClip> m_Sound;
    VideoFormat m_Format;
    std::vector<uint32_t> m_Pixels;
    size_t m_Next = 0;
    bool m_Warned = false;
};

// The demuxed file: Theora headers and packets, Vorbis samples.
struct Demuxed {
    // Puts the infos and comments into a valid state, so the destructor can run after any early
    // return.
    Demuxed() {
        th_info_init(&ti);
        th_comment_init(&tc);
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~Demuxed() {
        // vd and vb hold nothing to clear until the third sound header has been accepted.
        if (vorbisReady) {
            vorbis_block_clear(&vb);
            vorbis_dsp_clear(&vd);
        }
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
        th_comment_clear(&tc);
        // Null once OpenBytes has passed the tables to the stream.
        if (setup) th_setup_free(setup);
        th_info_clear(&ti);
        for (auto& [serial, s] : streams) ogg_stream_clear(&s);
    }
    Demuxed(const Demuxed&) = delete;
    Demuxed& operator=(const Demuxed&) = delete;

    std::map<int, ogg_stream_state> streams;
    int theoraSerial = -1, vorbisSerial = -1;
    th_info ti;
    th_comment tc;
    th_setup_info* setup = nullptr;
    bool theoraHeaders = false, theoraEnded = false;
    std::vector<std::vector<uint8_t>> packets;
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    int vorbisHeaders = 0;
    bool vorbisReady = false;
    std::vector<float> pcm;  // interleaved
};

bool TheoraPacket(Demuxed& m, ogg_packet& op, std::string& error) {
    if (!m.theoraHeaders) {
        int r = th_decode_headerin(&m.ti, &m.tc, &m.setup, &op);
        // A positive result means a header was consumed and more may follow. Zero means this
        // packet is already the first frame, so it passes the checks below and is stored like the
        // rest.
        if (r > 0) return true;
        if (r < 0 || !m.setup) {
            error = "broken video headers";
            return false;
        }
        m.theoraHeaders = true;
        // Checked once, when the headers are complete. Keeping the picture inside the coded frame
        // is what lets ToArgb index the planes without testing bounds.
        if (m.ti.pic_width == 0 || m.ti.pic_height == 0 || m.ti.pic_width > kMaxSide ||
            m.ti.pic_height > kMaxSide || m.ti.frame_width > kMaxSide + 32 ||
            m.ti.frame_height > kMaxSide + 32 || m.ti.pic_x + m.ti.pic_width > m.ti.frame_width ||
            m.ti.pic_y + m.ti.pic_height > m.ti.frame_height) {
            error = "the picture size is out of range";
            return false;
        }
        if (m.ti.fps_numerator == 0 || m.ti.fps_denominator == 0) {
            error = "the frame rate is not set";
            return false;
        }
    }
    if (m.packets.size() >= kMaxFrames) {
        error = "the clip is longer than 10 minutes";
        return false;
    }
    // Copied because the packet points into the Ogg stream's buffer, which later pages overwrite.
    m.packets.emplace_back(op.packet, op.packet + op.bytes);
    return true;
}

bool VorbisPacket(Demuxed& m, ogg_packet& op, std::string& error) {
    if (m.vorbisHeaders < 3) {
        if (vorbis_synthesis_headerin(&m.vi, &m.vc, &op) != 0) {
            error = "broken sound headers";
            return false;
        }
        // Rate and channel count are complete after the third header, and the decoder can only be
        // set up then.
        if (++m.vorbisHeaders == 3) {
            if (m.vi.channels < 1 || m.vi.channels > 8 || m.vi.rate < 1 || m.vi.rate > 192000 ||
                vorbis_synthesis_init(&m.vd, &m.vi) != 0) {
                error = "unsupported sound format";
                return false;
            }
            vorbis_block_init(&m.vd, &m.vb);
            m.vorbisReady = true;
        }
        return true;
    }
    // A sound packet that cannot be decoded is skipped and the sound goes on; only bad headers, a
    // bad format or too much sound fail the clip.
    if (vorbis_synthesis(&m.vb, &op) == 0) vorbis_synthesis_blockin(&m.vd, &m.vb);
    float** pcm = nullptr;
    int n;
    const int ch = m.vi.channels;
    while ((n = vorbis_synthesis_pcmout(&m.vd, &pcm)) > 0) {
        // n counts samples per channel, so it is multiplied by the channel count before comparing.
        if (m.pcm.size() + static_cast<size_t>(n) * ch > kMaxSamples) {
            error = "the sound is longer than 10 minutes";
            return false;
        }
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < ch; ++c) m.pcm.push_back(pcm[c][i]);
        // Reports the samples as used; otherwise the next call would return the same ones again.
        vorbis_synthesis_read(&m.vd, n);
    }
    return true;
}

// Samples to 16 bits at the mixer's rate, at most stereo.
std::unique_ptr<AudioClip> MakeSound(const Demuxed& m, const std::string& name) {
    const int ch = m.vi.channels;
    std::vector<int16_t> s16(m.pcm.size());
    // Decoded Vorbis can go beyond 1, so values are clamped before scaling; 1.0 becomes 32767 and
    // -1.0 becomes -32767.
    for (size_t i = 0; i < m.pcm.size(); ++i)
        s16[i] = static_cast<int16_t>(std::lround(std::clamp(m.pcm[i], -1.0f, 1.0f) * 32767.0f));
    const int outCh = ch >= 2 ? 2 : 1;
    // Mono or stereo at the mixer's rate skips the conversion. More than two channels are mixed
    // down to stereo.
    if (m.vi.rate != AudioClip::kSampleRate || ch > 2) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(ch), static_cast<int>(m.vi.rate),
                              AUDIO_S16SYS, static_cast<Uint8>(outCh), AudioClip::kSampleRate) < 0) {
            Log::Error(name + ": the sound cannot be converted: " + SDL_GetError(), "Video");
            // No sound is not a failure for the caller: the clip opens and plays silently.
            return nullptr;
        }
        const size_t bytes = s16.size() * 2;
        // SDL converts in place and may need len_mult times the input size along the way, so the
        // buffer is made that large first.
        std::vector<uint8_t> buf(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(buf.data(), s16.data(), bytes);
        cvt.buf = buf.data();
        cvt.len = static_cast<int>(bytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Error(name + ": the sound cannot be converted: " + SDL_GetError(), "Video");
            return nullptr;
        }
        // SDL reports the length in bytes; halving gives 16-bit samples.
        const size_t out = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len) / 2;
        s16.assign(reinterpret_cast<const int16_t*>(buf.data()),
                   reinterpret_cast<const int16_t*>(buf.data()) + out);
    }
    return AudioClip::Create(name, std::move(s16), outCh);
}
}  // namespace

std::unique_ptr<VideoStream> TheoraBackend::Open(const VideoClip& clip, std::string& error) {
    std::vector<uint8_t> bytes;
    if (!clip.ReadBytes(bytes, error)) return nullptr;
    auto stream = OpenBytes(bytes, clip.GetName(), error);
    // Names the file in the message when the clip has one.
    if (!stream && !clip.GetFile().empty()) error = clip.GetFile() + ": " + error;
    return stream;
}

std::unique_ptr<VideoStream> TheoraBackend::OpenBytes(std::span<const uint8_t> bytes, const std::string& name,
                                                      std::string& error) {
    if (bytes.size() > VideoClip::kMaxFileBytes) {
        error = "the clip is too large";
        return nullptr;
    }
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) {
        error = "not an Ogg file";
        return nullptr;
    }
    ogg_sync_state oy;
    ogg_sync_init(&oy);
    // The whole file goes in at once, so a result of 0 from ogg_sync_pageout below means the end
    // of the data, not a wait for more.
    char* buf = ogg_sync_buffer(&oy, static_cast<long>(bytes.size()));
    if (!buf) {
        ogg_sync_clear(&oy);
        error = "out of memory";
        return nullptr;
    }
    std::memcpy(buf, bytes.data(), bytes.size());
    ogg_sync_wrote(&oy, static_cast<long>(bytes.size()));

    Demuxed m;
    bool ok = true;
    ogg_page og;
    int r;
    while (ok && (r = ogg_sync_pageout(&oy, &og)) != 0) {
        // Negative means bytes had to be skipped to find the next page; this is treated as damage
        // rather than played around.
        if (r < 0) {
            error = "damaged pages";
            ok = false;
            break;
        }
        const int serial = ogg_page_serialno(&og);
        auto it = m.streams.find(serial);
        if (it == m.streams.end()) {
            if (!ogg_page_bos(&og)) continue;  // a stream whose start is missing: not ours
            it = m.streams.emplace(serial, ogg_stream_state{}).first;
            ogg_stream_init(&it->second, serial);
        }
        if (ogg_stream_pagein(&it->second, &og) != 0) {
            error = "damaged pages";
            ok = false;
            break;
        }
        ogg_packet op;
        int pr;
        while (ok && (pr = ogg_stream_packetout(&it->second, &op)) != 0) {
            // Negative means a gap in the packet sequence, which would leave later frames without
            // the ones they build on.
            if (pr < 0) {
                error = "damaged pages";
                ok = false;
                break;
            }
            if (serial == m.theoraSerial) {
                ok = TheoraPacket(m, op, error);
            } else if (serial == m.vorbisSerial) {
                ok = VorbisPacket(m, op, error);
            } else if (op.b_o_s && m.theoraSerial < 0 &&
                       th_decode_headerin(&m.ti, &m.tc, &m.setup, &op) > 0) {
                // th_decode_headerin has already consumed this packet, so it is not passed to
                // TheoraPacket. The first Theora stream wins; later ones are ignored.
                m.theoraSerial = serial;
            } else if (op.b_o_s && m.vorbisSerial < 0 && vorbis_synthesis_idheader(&op)) {
                m.vorbisSerial = serial;
                // vorbis_synthesis_idheader only looks at the packet, so it still has to be read
                // as the first of the three headers.
                ok = VorbisPacket(m, op, error);
            }
        }
        // Lets a file cut off between pages be noticed below. Only the video has to reach its end;
        // a sound stream without an end mark is accepted.
        if (ok && serial == m.theoraSerial && ogg_page_eos(&og)) m.theoraEnded = true;
    }
    // Packets and samples have been copied into m by now, so the file buffer is no longer needed.
    ogg_sync_clear(&oy);
    if (!ok) return nullptr;
    if (m.theoraSerial < 0) {
        error = "no video stream";
        return nullptr;
    }
    if (!m.theoraHeaders) {
        error = "the video headers are incomplete";
        return nullptr;
    }
    if (!m.theoraEnded) {
        error = "the clip is cut short";
        return nullptr;
    }
    if (m.packets.empty()) {
        error = "the clip has no frames";
        return nullptr;
    }
    std::unique_ptr<AudioClip> sound;
    if (m.vorbisReady && !m.pcm.empty()) sound = MakeSound(m, name);
    // Leaves null behind, so the destructor of Demuxed does not free tables the stream now owns.
    th_setup_info* setup = std::exchange(m.setup, nullptr);
    th_info info = m.ti;
    // The stream takes the info over; the demuxer's copy must not be cleared too.
    th_info_init(&m.ti);
    return std::make_unique<TheoraStream>(name, info, setup, std::move(m.packets), std::move(sound));
}

}  // namespace engine
