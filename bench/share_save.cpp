// Saving the results poster: the cost in the frame in which the save starts (the button's frame;
// the PNG is written by a worker), and the worker's whole write ("write_ms").
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "frontend/ResultsHandler2.h"
#include "platform/AndroidNative.h"
#include "platform/DesktopBridge.h"

namespace {

// Measures two costs of one image save from a single start time. The call that starts the
// SaveImage coroutine is reported as the iteration's manual time; one more frame then runs, and
// the span up to its end is added to the average in "write_ms". Pictures go to a temporary folder
// named after the process id, which is removed at the end, so the folder override has to be set
// before the first save.
void BM_SaveStartingFrame(benchmark::State& state) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("cellbreak-bench-share-" + std::to_string(::getpid())))
            .string();
    std::filesystem::create_directories(folder);
    engine::Log::SetStderrEnabled(false);
    engine::Files::SetPicturesFolderOverride(folder);
    engine::ApplicationOptions options;
    options.headless = true;
    options.fixedFrameTime = 1.0 / 60.0;
    auto app = std::make_unique<engine::Application>(options);
    NativeBridge::Install(std::make_unique<DesktopBridge>());
    AndroidNative* native = AndroidNative::Instance();
    app->Frame(1.0 / 60.0);

    // A poster-sized PNG's worth of bytes that do not compress.
    std::vector<uint8_t> png(static_cast<size_t>(ResultsHandler2::kPosterWidth) *
                             ResultsHandler2::kPosterHeight * 3);
    // A fixed seed gives the same bytes in every run, so results can be compared; the cast keeps
    // the low 8 bits of each 32-bit number.
    std::mt19937 random(7);
    for (uint8_t& b : png) b = static_cast<uint8_t>(random());

    double writeSeconds = 0.0;
    int saves = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        native->StartCoroutine(native->SaveImage("poster", "Wanted", png));
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        app->Frame(1.0 / 60.0);  // the outcome is taken
        // Counted from the same start, so this span holds the starting call and the frame as well
        // as the write.
        writeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++saves;
        if (!native->ImageSaved()) state.SkipWithError(("not saved: " + native->LastError()).c_str());
        std::error_code ec;
        // Each iteration starts without the album folder, so files do not pile up. The error_code
        // form reports a failure instead of throwing.
        std::filesystem::remove_all(std::filesystem::path(folder) / "Wanted", ec);
        state.ResumeTiming();
    }
    state.counters["png_kb"] = static_cast<double>(png.size()) / 1024.0;
    // With 0.5 s summed over 10 saves this gives 50 ms; the test on saves avoids dividing by zero.
    state.counters["write_ms"] = saves ? writeSeconds * 1000.0 / saves : 0.0;
    app.reset();
    engine::Files::SetPicturesFolderOverride("");
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_SaveStartingFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
