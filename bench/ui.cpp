// Benchmarks of the UI toolkit: the layout pass and a drawn frame of the test screen and of many widgets.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIModule.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIShowcase.h"
#include "engine/ui/UISprite.h"

namespace {
using namespace engine;

// Builds UI scenes in a headless application and times three separate costs: a layout pass over
// many widgets, drawing a finished screen into an offscreen software target, and a whole frame in
// which one label's text changes. Each benchmark owns its Application for the length of the
// function and creates its UI after it. The first two run one untimed frame before their loops, so
// the first-frame work is not measured.
ApplicationOptions Headless() {
    ApplicationOptions o;
    o.headless = true;
    o.fixedFrameTime = 1.0 / 60.0;
    return o;
}

// 1,000 sliced sprites and 500 labels in 10 panels, anchored every tenth.
void BuildMany(UIRoot* root) {
    for (int p = 0; p < 10; ++p) {
        GameObject* pgo = GameObject::Create("Panel", root->GetTransform());
        pgo->SetLayer(root->GetGameObject()->GetLayer());
        pgo->AddComponent<UIPanel>()->SetDepth(p);
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("Sprite", pgo->GetTransform());
            // A grid of 20 columns and 5 rows, 60 units apart: i = 37 is column 17, row 1, so x =
            // 420 and y = -240 + p. Each panel lies one unit higher than the last, so the panels
            // almost cover each other.
            go->GetTransform()->SetLocalPosition(
                {-600.0f + (i % 20) * 60.0f, -300.0f + (i / 20) * 60.0f + p, 0.0f});
            auto* s = go->AddComponent<UISprite>();
            s->SetSpriteName("UI_Button");
            s->SetType(UISprite::Type::Sliced);
            s->SetDimensions(56, 40);
            // Ten sprites in each panel, 100 in all, are tied to the panel's transform.
            if (i % 10 == 0) s->SetAnchor(pgo->GetTransform(), 0, 0, 0, 0);
            // Even cells get a label as a child of their sprite: 50 a panel, 500 in all.
            if (i % 2 == 0) {
                auto* l = GameObject::Create("Label", go->GetTransform())->AddComponent<UILabel>();
                l->SetOverflow(UILabel::Overflow::ResizeFreely);
                l->SetFontSize(14);
                l->SetText("Cell " + std::to_string(i));
            }
        }
    }
}

void BM_LayoutPass1500Widgets(benchmark::State& state) {
    Application app(Headless());
    UIRoot* root = UIRoot::Create("UI Root", 720);
    BuildMany(root);
    app.Frame(1.0 / 60.0);
    // Nothing changes between passes, so this is the cost of laying out a settled tree.
    for (auto _ : state) UIModule::Get()->LayoutNow();
}
BENCHMARK(BM_LayoutPass1500Widgets)->Unit(benchmark::kMicrosecond);

void BM_DrawShowcaseSoftware(benchmark::State& state) {
    Application app(Headless());
    RenderModule::Get()->SetScreenSize(1280, 720);
    UIShowcase::Build();
    app.Frame(1.0 / 60.0);
    auto device = SdlRenderDevice::CreateOffscreen(1280, 720);
    // Only the drawing is repeated; no frame advances between the draws.
    for (auto _ : state) RenderModule::Get()->RenderScreenTo(*device);
}
BENCHMARK(BM_DrawShowcaseSoftware)->Unit(benchmark::kMillisecond);

void BM_FrameWithChangingLabel(benchmark::State& state) {
    Application app(Headless());
    UIRoot* root = UIRoot::Create("UI Root", 720);
    auto* l = GameObject::Create("Clock", root->GetTransform())->AddComponent<UILabel>();
    l->SetOverflow(UILabel::Overflow::ResizeFreely);
    int n = 0;
    for (auto _ : state) {
        // The text differs in every iteration, so the label never keeps its old string: n = 125
        // gives day 2 and 5. Building the string is part of the measured time.
        l->SetText("Day " + std::to_string(n / 60) + "  " + std::to_string(n % 60));
        ++n;
        app.Frame(1.0 / 60.0);
    }
}
BENCHMARK(BM_FrameWithChangingLabel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
