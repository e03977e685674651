// The title's videos in real frames of the title scene, drawn into a 1280 x 720 software target:
// the picture's cross-fade of Vulmo by day into Vulmo by night (two clips decoding), one clip
// alone, and the prison list with Vulmo's card playing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessTitle.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderDevice.h"
#include "frontend/MapPreview.h"
#include "frontend/MapPreviewCycler.h"
#include "frontend/PrisonSelectScreen.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"

namespace {

// The title scene headless at the menu, on a profile of its own.
struct Title {
    bench::HeadlessTitle scene{"cellbreak-bench-title-video"};
    TitleScreen* title = scene.title();
    MapPreviewCycler* cycler = engine::FindObjectOfType<MapPreviewCycler>();
    std::unique_ptr<engine::RenderDevice> target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);

    void Frame() { scene.Frame(*target); }
    // Untimed frames until the cycler is (or is not) cross-fading.
    bool RunUntil(bool transitioning) {
        for (int i = 0; i < 60 * 20; ++i) {
            if (cycler->m_isTransitioning == transitioning) return true;
            Frame();
        }
        return false;
    }
};

// Timed frames, each while the cycler is in the state asked for; the worst frame as a counter.
void TitleFrames(benchmark::State& state, bool crossFade) {
    Title t;
    if (!t.cycler || !t.RunUntil(crossFade)) {
        state.SkipWithError("the title video did not run");
        return;
    }
    double worst = 0.0;
    for (auto _ : state) {
        if (t.cycler->m_isTransitioning != crossFade) {
            state.PauseTiming();
            t.RunUntil(crossFade);
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        t.Frame();
        worst = std::max(
            worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_ms"] = worst;
}

void BM_TitleCrossFadeFrame(benchmark::State& state) {
    TitleFrames(state, true);
}
void BM_TitleOneClipFrame(benchmark::State& state) {
    TitleFrames(state, false);
}
BENCHMARK(BM_TitleCrossFadeFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleOneClipFrame)->Unit(benchmark::kMillisecond);

// The prison list over the title with Vulmo's card playing (the title's own video hidden behind).
void BM_PrisonListPreviewFrame(benchmark::State& state) {
    Title t;
    if (!t.title) {
        state.SkipWithError("the title did not open");
        return;
    }
    t.title->ShowPrisonSelect();
    for (int i = 0; i < 120; ++i) t.Frame();
    auto* list =
        t.title->m_PrisonSelect ? t.title->m_PrisonSelect->GetComponent<PrisonSelectScreen>() : nullptr;
    if (!list || list->m_PrisonGridItems.empty() || !list->m_PrisonGridItems[0]->MapPreview()->IsPlaying()) {
        state.SkipWithError("Vulmo's card is not playing");
        return;
    }
    double worst = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        t.Frame();
        worst = std::max(
            worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_PrisonListPreviewFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
