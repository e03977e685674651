// The title's credits: the frame that builds the column (every title, name and picture made and
// laid out) and a frame of its scroll, each drawn into a 1280 x 720 software target.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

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
#include "support/FirstPrison.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// The title scene headless, on a profile of its own, with the credits open.
struct Title {
    std::string dir;
    std::unique_ptr<engine::Application> app;
    OptionsScreen* options = nullptr;
    CreditsController* credits = nullptr;

    Title() {
        engine::Log::SetStderrEnabled(false);
        char name[] = "/tmp/cellbreak-bench-credits-XXXXXX";
        if (const char* made = mkdtemp(name)) dir = made;
        engine::Files::SetDataFolderOverride(dir);
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = kDt;
        app = std::make_unique<engine::Application>(o);
        test::LoadLayerTables();
        StartUp::m_bShownBefore = true;
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::MainMenu;
        engine::SceneManager::LoadScene("TitleScene");
        TitleScreen* title = nullptr;
        for (int i = 0; i < 200 && !title; ++i) {
            app->Frame(kDt);
            title = engine::FindObjectOfType<TitleScreen>();
        }
        if (!title) return;
        for (int i = 0; i < 30; ++i) app->Frame(kDt);
        title->ShowOptions();
        for (int i = 0; i < 60; ++i) app->Frame(kDt);
        options = title->m_Options ? title->m_Options->GetComponent<OptionsScreen>() : nullptr;
        if (!options) return;
        options->ShowCredits();
        for (int i = 0; i < 30; ++i) app->Frame(kDt);
        credits = options->m_CreditsScreen->GetComponent<CreditsController>();
    }
    ~Title() {
        app.reset();
        engine::Files::SetDataFolderOverride("");
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PressA;
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
        engine::Log::SetStderrEnabled(true);
    }
    void Frame(engine::RenderDevice& target) {
        app->Frame(kDt);
        target.Clear({0, 0, 0, 255});
        engine::RenderModule::Get()->RenderScreenTo(target);
    }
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
