// Video decoding: a 640 x 360 frame of a panning, detailed picture decoded and converted to ARGB,
// and application frames with one and with two players (a cross-fade) drawing into render textures.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/video/OgvWriter.h"
#include "engine/video/TheoraBackend.h"
#include "engine/video/VideoPlayer.h"

namespace {

// Encodes a synthetic clip in memory on first use and times the video path on it at three levels:
// opening a stream, decoding and converting single frames, and whole application frames with
// players attached. Clip() is the shared source, and its picture and sound are computed from
// indices alone, so the input to the encoder is the same in every run and needs no file.
// PlayersFrame is the common body of the last two benchmarks, which differ only in the player
// count they pass.
constexpr int kW = 640, kH = 360, kFrames = 90;

// A pan over 16-pixel tiles with a little speckle in each, like a map seen from above, with sound.
const std::vector<uint8_t>& Clip() {
    static const std::vector<uint8_t> bytes = [] {
        engine::OgvOptions o;
        o.width = kW;
        o.height = kH;
        o.frameCount = kFrames;
        // At 30 frames a second each frame covers 44100 / 30 = 1470 samples, so 90 frames take
        // 132300, which is three seconds of sound.
        o.sound.assign(static_cast<size_t>(kFrames) * 44100 / 30, 0);
        for (size_t i = 0; i < o.sound.size(); ++i) o.sound[i] = static_cast<int16_t>((i * 37 % 2000) - 1000);
        std::vector<uint8_t> out;
        std::string error;
        engine::EncodeOgv(
            o,
            [](int f, uint32_t* argb) {
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) {
                        const int mx = x + f * 3, my = y + f;
                        // The unsigned factors make the products wrap instead of overflowing a
                        // signed int. Dividing by 16 first gives a whole tile one hash, while n
                        // hashes the single pixel and keeps three bits, 0 to 7.
                        uint32_t h = static_cast<uint32_t>((mx / 16) * 73856093u ^ (my / 16) * 19349663u);
                        uint32_t n = static_cast<uint32_t>(mx * 2654435761u ^ my * 40503u) >> 29;
                        // A channel reaches at most 127 + 7 = 134, so it stays within its eight
                        // bits and the shifts below cannot carry into a neighbour.
                        const uint32_t r = (h & 0x7F) + n, g = ((h >> 8) & 0x7F) + n,
                                       b = ((h >> 16) & 0x7F) + n;
                        argb[y * kW + x] = 0xFF000000u | r << 16 | g << 8 | b;
                    }
            },
            out, error);
        return out;
    }();
    return bytes;
}

void BM_VideoFrameDecodeAndConvert(benchmark::State& state) {
    std::string error;
    auto stream = engine::TheoraBackend::OpenBytes(Clip(), "Bench", error);
    if (!stream) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<uint32_t> px(static_cast<size_t>(kW) * kH);
    for (auto _ : state) {
        if (!stream->Advance()) {
            // The restart is kept off the clock, and the extra Advance gives Convert a frame to
            // work on after the rewind.
            state.PauseTiming();
            stream->Rewind();
            stream->Advance();
            state.ResumeTiming();
        }
        stream->Convert(px.data(), kW, kH, kW);
        benchmark::DoNotOptimize(px.data());
    }
    state.counters["clip_kB"] = static_cast<double>(Clip().size()) / 1024.0;
}
BENCHMARK(BM_VideoFrameDecodeAndConvert)->Unit(benchmark::kMillisecond);

void BM_VideoPrepare(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto stream = engine::TheoraBackend::OpenBytes(Clip(), "Bench", error);
        benchmark::DoNotOptimize(stream.get());
    }
}
BENCHMARK(BM_VideoPrepare)->Unit(benchmark::kMillisecond);

// Application frames at 30 a second: each shows a new frame of every player.
void PlayersFrame(benchmark::State& state, int players) {
    engine::Log::SetStderrEnabled(false);
    engine::ApplicationOptions options;
    options.fixedFrameTime = 1.0 / 30.0;
    engine::Application app(options);
    auto clip = engine::VideoClip::FromBytes("Bench", Clip());
    for (int i = 0; i < players; ++i) {
        auto* p = engine::GameObject::Create("Video")->AddComponent<engine::VideoPlayer>();
        p->SetClip(clip.get());
        p->SetLooping(true);
        p->SetTargetTexture(engine::RenderTexture::Create(kW, kH));
        p->Play();
    }
    // Three untimed frames let the players start before measuring.
    for (int i = 0; i < 3; ++i) app.Frame(1.0 / 30.0);
    // The mean hides a single slow frame, so the longest one is kept and reported beside it.
    double worst = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        app.Frame(1.0 / 30.0);
        worst = std::max(
            worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_ms"] = worst;
}
void BM_OnePlayerFrame(benchmark::State& state) {
    PlayersFrame(state, 1);
}
void BM_CrossFadeFrame(benchmark::State& state) {
    PlayersFrame(state, 2);
}
BENCHMARK(BM_OnePlayerFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossFadeFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
