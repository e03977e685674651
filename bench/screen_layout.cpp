// The level's UI after the window changes shape: the refit of everything that follows the screen
// (safe-area fits, shape layouts, fitted windows) and the layout pass that follows, on Vulmo with
// its HUD, item bar and (on a phone) on-screen controls. Also the layout pass of a frame in which
// nothing changed, and a whole frame right after a resize.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "engine/os/DeviceInfo.h"
#include "engine/render/RenderModule.h"
#include "engine/ui/UIModule.h"
#include "framework/LoadingManager.h"
#include "input_ui/SafeAreaAdjust.h"
#include "input_ui/UIFitInView.h"
#include "input_ui/UIShapeLayout.h"
#include "support/FirstPrison.h"

namespace {

struct Size {
    int w, h;
};

// The shapes a resize goes between: a window dragged narrower, and a phone turned upright.
constexpr Size kShapes[][2] = {{{1280, 720}, {1100, 720}}, {{1280, 720}, {720, 1280}}};

// A new game on Vulmo past its intro, on a desktop or on a phone (whose on-screen controls show).
struct Level {
    std::unique_ptr<engine::Application> app;
    bool ok = false;

    explicit Level(bool phone) {
        engine::Log::SetStderrEnabled(false);
        engine::DeviceInfo::SetModel(phone ? "Phone" : "");
        app = test::StartFirstPrisonHeadless(1.0 / 60.0);
        if (!app || !LoadingManager::IsLoadingFinished()) return;
        for (int i = 0; i < 400; ++i) app->Frame(1.0 / 60.0);
        ok = true;
    }
    ~Level() {
        app.reset();
        engine::DeviceInfo::SetModel("");
        engine::Log::SetStderrEnabled(true);
    }
};

void Resize(Size s) {
    engine::RenderModule::Get()->SetScreenSize(s.w, s.h);
    engine::InputModule::Get()->SetScreenSize(s.w, s.h);
}

// What follows the screen refits in its frame step; here it is asked to at once.
struct Followers {
    std::vector<SafeAreaAdjust*> safe = engine::FindObjectsOfType<SafeAreaAdjust>();
    std::vector<UIShapeLayout*> shapes = engine::FindObjectsOfType<UIShapeLayout>();
    std::vector<UIFitInView*> fits = engine::FindObjectsOfType<UIFitInView>();
    void Refit() {
        for (SafeAreaAdjust* s : safe) s->Fit();
        for (UIShapeLayout* l : shapes) l->Apply();
        for (UIFitInView* f : fits) f->Update();
    }
};

// range(0): the pair of shapes; range(1): 1 on a phone.
void BM_LevelLayoutAfterResize(benchmark::State& state) {
    Level level(state.range(1) != 0);
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    Followers followers;
    const auto& pair = kShapes[state.range(0)];
    int i = 0;
    for (auto _ : state) {
        i ^= 1;
        Resize(pair[i]);
        followers.Refit();
        engine::UIModule::Get()->LayoutNow();
    }
    state.counters["layouts"] = static_cast<double>(followers.shapes.size());
}
BENCHMARK(BM_LevelLayoutAfterResize)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"turned", "phone"})
    ->Unit(benchmark::kMicrosecond);

// The layout pass of a frame in which nothing of the UI changed.
void BM_LevelLayoutWithoutChange(benchmark::State& state) {
    Level level(state.range(0) != 0);
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) engine::UIModule::Get()->LayoutNow();
}
BENCHMARK(BM_LevelLayoutWithoutChange)->Arg(0)->Arg(1)->ArgName("phone")->Unit(benchmark::kMicrosecond);

// A whole frame right after the window turned, against a frame at a steady size (the same level,
// alternately), so the difference is what the resize costs the frame.
void BM_LevelFrameAfterResize(benchmark::State& state) {
    Level level(true);
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    const bool resize = state.range(0) != 0;
    int i = 0;
    for (auto _ : state) {
        if (resize) {
            i ^= 1;
            Resize(kShapes[1][i]);
        }
        level.app->Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_LevelFrameAfterResize)->Arg(0)->Arg(1)->ArgName("resized")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
