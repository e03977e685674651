// The title's credits: the frame that builds the column (every title, name and picture made and
// laid out) and a frame of its scroll, each drawn into a 1280 x 720 software target.
#include <benchmark/benchmark.h>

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
#include "frontend/CreditsController.h"
#include "frontend/LastCreditItem.h"
#include "frontend/OptionsScreen.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"

namespace {

// The title scene headless, on a profile of its own, with the credits open.
struct Title {
    bench::HeadlessTitle scene{"cellbreak-bench-credits"};
    OptionsScreen* options = nullptr;
    CreditsController* credits = nullptr;

    Title() {
        TitleScreen* title = scene.title();
        if (!title) return;
        title->ShowOptions();
        scene.Frames(60);
        options = title->m_Options ? title->m_Options->GetComponent<OptionsScreen>() : nullptr;
        if (!options) return;
        options->ShowCredits();
        scene.Frames(30);
        credits = options->m_CreditsScreen->GetComponent<CreditsController>();
    }
    void Frame(engine::RenderDevice& target) { scene.Frame(target); }
};

// The column is thrown away (untimed) and built again in the timed frame.
void BM_CreditsBuildFrame(benchmark::State& state) {
    Title title;
    if (!title.credits) {
        state.SkipWithError("the credits did not open");
        return;
    }
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    engine::Transform* column = title.credits->m_credits_container->GetTransform();
    for (auto _ : state) {
        state.PauseTiming();
        while (column->GetChildCount() > 1)
            engine::DestroyImmediate(column->GetChild(column->GetChildCount() - 1)->GetGameObject());
        title.credits->m_bImagePosition = false;
        column->SetPosition({0.0f, 0.0f, 0.0f});
        state.ResumeTiming();
        title.credits->PopulateCreditsStrings();
        title.Frame(*target);
    }
    state.counters["entries"] = column->GetChildCount();
}
BENCHMARK(BM_CreditsBuildFrame)->Unit(benchmark::kMillisecond);

// A frame of the scroll, the whole column alive (most of it off screen).
void BM_CreditsScrollFrame(benchmark::State& state) {
    Title title;
    if (!title.credits) {
        state.SkipWithError("the credits did not open");
        return;
    }
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    engine::Transform* column = title.credits->m_credits_container->GetTransform();
    int frames = 0;
    for (auto _ : state) {
        // Back to the top before the end passes, so every frame scrolls.
        if (++frames % 3000 == 0) {
            state.PauseTiming();
            column->SetPosition({0.0f, 0.0f, 0.0f});
            title.credits->m_last_item->Reset();
            state.ResumeTiming();
        }
        title.Frame(*target);
    }
    state.counters["entries"] = column->GetChildCount();
}
BENCHMARK(BM_CreditsScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
