// Theora and Vorbis encoding, pages interleaved by time.
#include "engine/video/OgvWriter.h"

#include <ogg/ogg.h>
#include <theora/theoraenc.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace engine {
namespace {
// Encodes pictures and 16-bit sound into one Ogg byte vector. EncodeOgv writes the headers of both
// streams first, then for each frame converts the picture, copies it into a padded coded frame,
// encodes it and feeds the sound that belongs to the same time span. Packets collect in one Ogg
// stream state per codec, and finished pages are appended to the output as they come, which
// interleaves the two. Failures after setup clear a shared flag and fall through to a single
// cleanup block.
void Append(std::vector<uint8_t>& out, const ogg_page& og) {
    out.insert(out.end(), og.header, og.header + og.header_len);
    out.insert(out.end(), og.body, og.body + og.body_len);
}

// Forces waiting packets out even when they do not fill a page; needed where a page must end,
// after headers and at the end.
void Flush(std::vector<uint8_t>& out, ogg_stream_state& os) {
    ogg_page og;
    while (ogg_stream_flush(&os, &og) > 0) Append(out, og);
}

// Takes only the pages libogg considers ready; remaining packets wait for more data, which keeps
// page overhead low.
void Pages(std::vector<uint8_t>& out, ogg_stream_state& os) {
    ogg_page og;
    while (ogg_stream_pageout(&os, &og) > 0) Append(out, og);
}

// Full-range RGB to BT.601 studio-range 4:2:0.
void ToYcbcr(const std::vector<uint32_t>& argb, int w, int h, th_ycbcr_buffer planes) {
    for (int y = 0; y < h; ++y) {
        unsigned char* yr = planes[0].data + static_cast<ptrdiff_t>(y) * planes[0].stride;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * w + x];
            const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // White gives (220 * 255 + 128) >> 8 = 219, so 235; black gives 16.
            yr[x] = static_cast<unsigned char>(16 + ((66 * r + 129 * g + 25 * b + 128) >> 8));
        }
    }
    for (int cy = 0; cy < (h + 1) / 2; ++cy) {
        unsigned char* ur = planes[1].data + static_cast<ptrdiff_t>(cy) * planes[1].stride;
        unsigned char* vr = planes[2].data + static_cast<ptrdiff_t>(cy) * planes[2].stride;
        for (int cx = 0; cx < (w + 1) / 2; ++cx) {
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = cx * 2 + dx, y = cy * 2 + dy;
                    // With an odd side the last block has fewer pixels: at width 5 the block at cx
                    // 2 covers only x = 4. Its first pixel always exists, so n is at least 1 in
                    // the divisions below.
                    if (x >= w || y >= h) continue;
                    const uint32_t p = argb[static_cast<size_t>(y) * w + x];
                    r += (p >> 16) & 255;
                    g += (p >> 8) & 255;
                    b += p & 255;
                    ++n;
                }
            r /= n;
            g /= n;
            b /= n;
            // The weights add up to zero, so grey gives 128. Pure blue gives 128 + 112 = 240.
            ur[cx] = static_cast<unsigned char>(128 + ((-38 * r - 74 * g + 112 * b + 128) >> 8));
            vr[cx] = static_cast<unsigned char>(128 + ((112 * r - 94 * g - 18 * b + 128) >> 8));
        }
    }
}
}  // namespace

bool EncodeOgv(const OgvOptions& o, const OgvFrameSource& frames, std::vector<uint8_t>& out,
               std::string& error) {
    // Checked before anything is allocated. A refusal here leaves out untouched, while later
    // failures leave it empty.
    if (o.width < 1 || o.height < 1 || o.width > 4096 || o.height > 4096 || o.frameRate < 1 ||
        o.frameCount < 1 || o.quality < 0 || o.quality > 63 ||
        (!o.sound.empty() && (o.channels < 1 || o.channels > 2 || o.sampleRate < 8000))) {
        error = "video options out of range";
        return false;
    }
    out.clear();
    const bool withSound = !o.sound.empty();

    th_info ti;
    th_info_init(&ti);
    // Theora codes whole 16-pixel blocks: height 360 becomes 368, while pic_height stays 360 so
    // players crop the padding.
    ti.frame_width = static_cast<ogg_uint32_t>((o.width + 15) & ~15);
    ti.frame_height = static_cast<ogg_uint32_t>((o.height + 15) & ~15);
    ti.pic_width = static_cast<ogg_uint32_t>(o.width);
    ti.pic_height = static_cast<ogg_uint32_t>(o.height);
    ti.fps_numerator = static_cast<ogg_uint32_t>(o.frameRate);
    ti.fps_denominator = 1;
    ti.aspect_numerator = 1;
    ti.aspect_denominator = 1;
    ti.colorspace = TH_CS_UNSPECIFIED;
    ti.pixel_fmt = TH_PF_420;
    ti.quality = o.quality;
    th_enc_ctx* enc = th_encode_alloc(&ti);
    // The encoder holds its own copy of the settings by now.
    th_info_clear(&ti);
    if (!enc) {
        error = "the video encoder refused the options";
        return false;
    }

    ogg_stream_state vs, as;
    // The serial numbers must differ, as they are what tells the two streams apart in the file.
    ogg_stream_init(&vs, 1);
    ogg_stream_init(&as, 2);
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
    bool ok = true;
    // vd and vb are uninitialised until the sound encoder opens; the cleanup may touch them only
    // when this is set.
    bool vorbisOpen = false;

    th_comment tc;
    th_comment_init(&tc);
    ogg_packet op;
    // The first packet of each stream has a page of its own, video first.
    if (th_encode_flushheader(enc, &tc, &op) <= 0) ok = false;
    if (ok) {
        ogg_stream_packetin(&vs, &op);
        Flush(out, vs);
    }
    if (ok && withSound) {
        ok = vorbis_encode_init_vbr(&vi, o.channels, o.sampleRate, 0.3f) == 0;
        if (ok) {
            vorbis_analysis_init(&vd, &vi);
            vorbis_block_init(&vd, &vb);
            vorbisOpen = true;
            ogg_packet h, hc, hb;
            vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hb);
            ogg_stream_packetin(&as, &h);
            // Ogg wants the opening pages of all streams before any other page, so this one goes
            // out before the remaining video headers.
            Flush(out, as);
            ogg_stream_packetin(&as, &hc);
            ogg_stream_packetin(&as, &hb);
        }
    }
    while (ok) {
        int r = th_encode_flushheader(enc, &tc, &op);
        if (r < 0) ok = false;
        // Zero means that there are no more headers.
        if (r <= 0) break;
        ogg_stream_packetin(&vs, &op);
    }
    th_comment_clear(&tc);
    if (ok) {
        // Ends the header pages here, so that the first frame and sound packets start on fresh
        // pages.
        Flush(out, vs);
        if (withSound) Flush(out, as);
    }

    std::vector<uint32_t> argb(static_cast<size_t>(o.width) * o.height);
    // Sides are rounded up to even so each chroma plane is exactly a quarter: a 5 x 3 picture uses
    // 6 x 4 = 24 luma and 6 chroma bytes.
    std::vector<unsigned char> yp(static_cast<size_t>((o.width + 1) & ~1) * ((o.height + 1) & ~1));
    std::vector<unsigned char> up(yp.size() / 4), vp(yp.size() / 4);
    th_ycbcr_buffer planes;
    planes[0] = {(o.width + 1) & ~1, (o.height + 1) & ~1, (o.width + 1) & ~1, yp.data()};
    planes[1] = {planes[0].width / 2, planes[0].height / 2, planes[0].width / 2, up.data()};
    planes[2] = {planes[1].width, planes[1].height, planes[1].stride, vp.data()};
    // The encoder wants the whole coded frame; the picture sits at its top left.
    std::vector<unsigned char> fy(static_cast<size_t>((o.width + 15) & ~15) * ((o.height + 15) & ~15), 16);
    // Together with luma 16, chroma 128 makes the padding black.
    std::vector<unsigned char> fu(fy.size() / 4, 128), fv(fy.size() / 4, 128);
    const int fw = (o.width + 15) & ~15, fh = (o.height + 15) & ~15;
    th_ycbcr_buffer frame;
    frame[0] = {fw, fh, fw, fy.data()};
    frame[1] = {fw / 2, fh / 2, fw / 2, fu.data()};
    frame[2] = {fw / 2, fh / 2, fw / 2, fv.data()};

    // Counted per channel, not per interleaved value.
    const int64_t totalSamples = withSound ? static_cast<int64_t>(o.sound.size() / o.channels) : 0;
    int64_t fedSamples = 0;
    // Feeds sound up to the given sample position, in blocks of at most 4096, then moves whatever
    // the encoder has ready into pages.
    auto feedSound = [&](int64_t until) {
        until = std::min(until, totalSamples);
        while (fedSamples < until) {
            const int n = static_cast<int>(std::min<int64_t>(until - fedSamples, 4096));
            float** buf = vorbis_analysis_buffer(&vd, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < o.channels; ++c)
                    buf[c][i] = o.sound[static_cast<size_t>(fedSamples + i) * o.channels + c] / 32768.0f;
            vorbis_analysis_wrote(&vd, n);
            fedSamples += n;
        }
        // Writing zero samples tells Vorbis that the sound has ended. Raising fedSamples past the
        // total makes this happen once, even when the sound ends before the video and later frames
        // call again.
        if (until == totalSamples && fedSamples == totalSamples) {
            vorbis_analysis_wrote(&vd, 0);
            ++fedSamples;  // ended
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet ap;
            while (vorbis_bitrate_flushpacket(&vd, &ap) == 1) ogg_stream_packetin(&as, &ap);
        }
        Pages(out, as);
    };

    for (int i = 0; ok && i < o.frameCount; ++i) {
        // Pixels the source leaves undrawn come out black instead of showing the previous frame.
        std::fill(argb.begin(), argb.end(), 0xFF000000u);
        frames(i, argb.data());
        ToYcbcr(argb, o.width, o.height, planes);
        // Copied row by row because the coded frame has a longer stride than the picture: 368
        // against 360 for a width of 360.
        for (int y = 0; y < planes[0].height; ++y)
            std::copy_n(yp.data() + static_cast<size_t>(y) * planes[0].stride, planes[0].width,
                        fy.data() + static_cast<size_t>(y) * fw);
        for (int y = 0; y < planes[1].height; ++y) {
            std::copy_n(up.data() + static_cast<size_t>(y) * planes[1].stride, planes[1].width,
                        fu.data() + static_cast<size_t>(y) * (fw / 2));
            std::copy_n(vp.data() + static_cast<size_t>(y) * planes[2].stride, planes[2].width,
                        fv.data() + static_cast<size_t>(y) * (fw / 2));
        }
        if (th_encode_ycbcr_in(enc, frame) != 0) {
            ok = false;
            break;
        }
        // Tells the encoder to mark its final packet as the end of the stream, which TheoraBackend
        // requires when reading.
        const bool last = i + 1 == o.frameCount;
        while (th_encode_packetout(enc, last ? 1 : 0, &op) > 0) ogg_stream_packetin(&vs, &op);
        if (withSound) {
            // Computed from the frame index, so rounding never adds up: at 44100 Hz and 30 frames
            // per second the first frame brings 1470 samples. The last frame takes all that is
            // left, so sound longer than the video is still written whole.
            const int64_t until =
                last ? totalSamples : static_cast<int64_t>(i + 1) * o.sampleRate / o.frameRate;
            feedSound(until);
        }
        Pages(out, vs);
    }
    if (ok) {
        Flush(out, vs);
        if (withSound) Flush(out, as);
    } else {
        error = "the video encoder failed";
    }

    // The block and the analysis state refer to vi, so vi is cleared after them.
    if (vorbisOpen) {
        vorbis_block_clear(&vb);
        vorbis_dsp_clear(&vd);
    }
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    ogg_stream_clear(&as);
    ogg_stream_clear(&vs);
    th_encode_free(enc);
    // A partly written file is not handed to the caller.
    if (!ok) out.clear();
    return ok;
}

}  // namespace engine
