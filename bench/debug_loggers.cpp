// The developers' on-screen logs: one logger frame with 10,000 entries and the window at the end
// (the text of 30 lines built and handed to its element). "holes" removes every tenth tracked title
// first, so the window is found by walking the listing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "platform/DebugStepLogger.h"
#include "platform/TrackedDebugLogger.h"

namespace {

struct Logs {
    std::unique_ptr<engine::Application> app;

    Logs() {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions options;
        options.headless = true;
        options.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(options);
        engine::LayerMask::SetLayerName(24, "DEBUG");
    }
    ~Logs() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
};

void BM_StepLogFrame(benchmark::State& state) {
    Logs logs;
    DebugStepLogger* log = DebugStepLogger::Instance();
    for (int i = 0; i < 10000; ++i)
        log->AddDebugText("Step message number " + std::to_string(i), LogLevel::DebugLog);
    logs.app->Frame(1.0 / 60.0);
    for (auto _ : state) {
        log->Update();
        benchmark::DoNotOptimize(log->m_DebugStringBuilder.data());
    }
    if (log->m_CurrentStartDisplay != 10000 - 30) state.SkipWithError("the window is not at the end");
}
BENCHMARK(BM_StepLogFrame)->Unit(benchmark::kMicrosecond);

void BM_TrackedLogFrame(benchmark::State& state) {
    Logs logs;
    TrackedDebugLogger* log = TrackedDebugLogger::Instance();
    for (int i = 0; i < 10000; ++i)
        log->AddTrackedDebugText("Title " + std::to_string(i), "value " + std::to_string(i),
                                 LogLevel::WarningLog);
    if (state.range(0))
        for (int i = 0; i < 10000; i += 10) log->DeleteTrackedDebugText("Title " + std::to_string(i));
    logs.app->Frame(1.0 / 60.0);
    for (auto _ : state) {
        log->Update();
        benchmark::DoNotOptimize(log->m_DebugStringBuilder.data());
    }
    state.counters["entries"] = log->EntryCount();
}
BENCHMARK(BM_TrackedLogFrame)->Arg(0)->Arg(1)->ArgName("holes")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
