// The illegal-activity panel's live preview on the first prison: its camera drawing the 256 x 256
// picture (orthographic size 6, the roll call's) of the corridor, as each frame it shows.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "framework/LoadingManager.h"
#include "hud/UIIllegalActivityInfo.h"
#include "regime/IllegalActivityMonitor.h"
#include "support/FirstPrison.h"

namespace {

// The library may call this several times while it settles on an iteration count, and each call
// loads the level anew; loading stays outside the timed loop.
void BM_IllegalActivityPreviewRender(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto app = test::StartFirstPrisonHeadless(1.0 / 60.0);
    engine::GameObject* root = engine::GameObject::Find("UI Root");
    // A missing root or child leaves the pointer null, so one test below covers the whole chain of
    // lookups.
    engine::Transform* t = root ? root->GetTransform()->Find("IllegalActivityInfo") : nullptr;
    auto* panel = t ? t->GetGameObject()->GetComponent<UIIllegalActivityInfo>() : nullptr;
    if (!app || !LoadingManager::IsLoadingFinished() || !panel) {
        state.SkipWithError("no level or no panel");
        return;
    }
    panel->Show(IllegalActivityMonitor::ActivityInfo(
        {28.0f, -14.5f}, 6.0f, "Text.Illegal.MissedRollCallTitle", "Text.Illegal.MissedRollCallDesc"));
    // This frame runs after Show and before the loop, so its cost is not timed.
    app->Frame(1.0 / 60.0);
    engine::Camera* camera = panel->m_PIPCamera.Get();
    if (!camera) {
        state.SkipWithError("no preview camera");
        return;
    }
    // No frame runs between renders, so game time stands still and the figure is the camera's
    // drawing alone.
    for (auto _ : state) camera->Render();
    if (engine::RenderModule* render = engine::RenderModule::Get())
        state.counters["drawn"] = static_cast<double>(render->GetDrawnCount());
    // Destroyed before logging returns, so shutdown messages stay silent too.
    app.reset();
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_IllegalActivityPreviewRender)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
