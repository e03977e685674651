// Rendering: 5,000 visible sprites on the software target, and culling 40,000 renderers down to 2,000.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Builds sprite scenes and times either whole application frames or direct drawing into an
// offscreen software target. Each benchmark makes its own Scene, which starts the application,
// sets the screen size and places the camera before sprites are added. The sprites share a small
// set of 16 x 16 tile pictures, picked by index modulo the size of the set. Counts read from the
// render module after the loop are reported beside the times, so a change in the amount of work
// can be told from a change in speed.
std::vector<std::shared_ptr<engine::Sprite>> TileSprites() {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    if (auto atlas = engine::ArtLibrary::GetAtlas("Atlases/MapTiles")) {
        for (const auto& name : atlas->GetSpriteNames()) {
            auto s = atlas->GetSprite(name);
            if (s->GetRect().w == 16 && s->GetRect().h == 16) out.push_back(s);
        }
    }
    // Callers take an index modulo the size of this list, so it must not be empty; one plain grey
    // tile is used when the atlas is absent or has no 16 x 16 sprite.
    if (out.empty()) {
        out.push_back(engine::Sprite::Create(engine::Texture::Create(16, 16, "t", {200, 200, 200, 255}),
                                             {0, 0, 16, 16}, {0, 0}));
    }
    return out;
}

struct Scene {
    std::unique_ptr<engine::Application> app;
    engine::Camera* camera = nullptr;
    // Plain pointers in the order of the Add calls; the moving benchmark picks its renderers by
    // index from here.
    std::vector<engine::GameObject*> objects;

    // A 1280 x 720 screen; pixelsPerScreenUnit 16 draws a 16 x 16 sprite as 16 x 16 pixels.
    explicit Scene(float pixelsPerScreenUnit) {
        engine::ApplicationOptions o;
        o.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(o);
        engine::RenderModule::Get()->SetScreenSize(1280, 720);
        auto* go = engine::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        // The orthographic size is half the view's height in world units: 720 / 16 / 2 = 22.5, a
        // view 45 units high.
        camera->SetOrthographicSize(720.0f / pixelsPerScreenUnit / 2.0f);
        go->GetTransform()->SetPosition({0, 0, -10});
    }
    void Add(const std::shared_ptr<engine::Sprite>& s, float x, float y, int order) {
        auto* go = engine::GameObject::Create("Tile");
        go->GetTransform()->SetPosition({x, y, 0});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(s);
        r->SetSortingOrder(order);
        objects.push_back(go);
    }
};

// 5,000 sprites, all in view, drawn at 1:1 into a 1280 x 720 software target.
void BM_Render5000VisibleSpritesSoftware(benchmark::State& state) {
    Scene scene(16.0f);
    auto sprites = TileSprites();
    // A fixed seed gives the same scatter of sprites on each run, so times can be compared.
    engine::Random::InitState(7);
    // Half of the 80 x 45 unit view. The upper bounds below stop one unit short to leave room for
    // the tile itself.
    float halfW = 40.0f, halfH = 22.5f;
    for (int i = 0; i < 5000; ++i) {
        scene.Add(sprites[i % sprites.size()], engine::Random::Range(-halfW, halfW - 1.0f),
                  engine::Random::Range(-halfH, halfH - 1.0f), i % 4);
    }
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    auto* render = engine::RenderModule::Get();
    for (auto _ : state) {
        target->Clear({0, 0, 0, 255});
        render->RenderScreenTo(*target);
    }
    state.counters["drawn"] = render->GetDrawnCount();
}
BENCHMARK(BM_Render5000VisibleSpritesSoftware)->Unit(benchmark::kMillisecond);

// A 200 x 200 tile map (40,000 renderers); the camera sees 50 x 40 of them. Headless frame:
// index upkeep, culling, sorting and draw calls on the null device.
void SetupBigMap(Scene& scene) {
    auto sprites = TileSprites();
    // Rows run downwards from y = 0 to -199 and are added one after another, so tile (x, -y) is
    // objects[y * 200 + x].
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 200; ++x)
            scene.Add(sprites[(x * 7 + y * 3) % sprites.size()], float(x), float(-y), 0);
    }
    // Replaces the screen's own 16:9 shape. Half a height of 19.99 gives a view of about 49.98 x
    // 39.98 units, just under 50 x 40, which keeps its edges off the whole-number grid lines.
    scene.camera->SetAspect(50.0f / 40.0f);
    scene.camera->SetOrthographicSize(19.99f);
    scene.camera->GetTransform()->SetPosition({100.0f, -100.0f, -10});
}

void BM_Cull40kRenderers2kInView(benchmark::State& state) {
    Scene scene(16.0f);
    SetupBigMap(scene);
    auto* render = engine::RenderModule::Get();
    for (auto _ : state) scene.app->Frame(1.0 / 60.0);
    state.counters["drawn"] = render->GetDrawnCount();
    state.counters["candidates"] = render->GetCandidateCount();
}
BENCHMARK(BM_Cull40kRenderers2kInView)->Unit(benchmark::kMillisecond);

// The same with the view moving one tile a frame and 60 renderers moving (characters).
void BM_Cull40kRenderers2kInViewMoving(benchmark::State& state) {
    Scene scene(16.0f);
    SetupBigMap(scene);
    auto* render = engine::RenderModule::Get();
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f;
        // The centre swings between x = 60 and 140, so the 50-unit view spans at most 35 to 165
        // and stays inside the map. The step is largest near the middle, about 40 * 0.02 = 0.8
        // units a frame.
        float cx = 100.0f + 40.0f * std::sin(t * 0.02f);
        scene.camera->GetTransform()->SetPosition({cx, -100.0f, -10});
        for (int i = 0; i < 60; ++i) {
            // A stride of 631 picks 60 different tiles from all over the map, the last at 59 * 631
            // = 37229, below 40,000. They are set in a block of ten by six that travels with the
            // camera, so they stay in view; i / 10 is an integer division that gives the row.
            scene.objects[i * 631]->GetTransform()->SetPosition({cx + (i % 10) - 5.0f, -100.0f + i / 10, 0});
        }
        scene.app->Frame(1.0 / 60.0);
    }
    state.counters["drawn"] = render->GetDrawnCount();
}
BENCHMARK(BM_Cull40kRenderers2kInViewMoving)->Unit(benchmark::kMillisecond);

// The same view drawn into the software target (culling plus real drawing of 2,000 tiles).
void BM_Render40kRenderers2kInViewSoftware(benchmark::State& state) {
    Scene scene(16.0f);
    SetupBigMap(scene);
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    auto* render = engine::RenderModule::Get();
    // Calls the renderer directly instead of running a frame, so the rest of the application's
    // frame work is not in this time. Clearing the target is.
    for (auto _ : state) {
        target->Clear({0, 0, 0, 255});
        render->RenderScreenTo(*target);
    }
    state.counters["drawn"] = render->GetDrawnCount();
}
BENCHMARK(BM_Render40kRenderers2kInViewSoftware)->Unit(benchmark::kMillisecond);

// The game's own view: about 2,000 tiles at about 3.4 pixels a texel (orthographic size 6.5).
void BM_RenderGameViewSoftware(benchmark::State& state) {
    // 720 / 13 is about 55.4 pixels a unit, which makes the orthographic size 6.5.
    Scene scene(720.0f / 13.0f);
    auto sprites = TileSprites();
    for (int layer = 0; layer < 4; ++layer) {
        for (int y = -8; y < 8; ++y) {
            for (int x = -13; x < 13; ++x) {
                // The two lower layers are full, 26 x 16 = 416 tiles each; the two upper ones keep
                // about a third of that, as sparse objects over a floor would.
                if (layer > 1 && (x + y) % 3 != 0) continue;
                // The 100 keeps the index positive: at x = -13, y = -8 on layer 0 the sum is -65 -
                // 24 + 100 = 11. A negative sum would turn into a huge unsigned number before the
                // modulo.
                scene.Add(sprites[(x * 5 + y * 3 + layer + 100) % sprites.size()], float(x), float(y), layer);
            }
        }
    }
    auto target = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    auto* render = engine::RenderModule::Get();
    for (auto _ : state) {
        target->Clear({0, 0, 0, 255});
        render->RenderScreenTo(*target);
    }
    state.counters["drawn"] = render->GetDrawnCount();
}
BENCHMARK(BM_RenderGameViewSoftware)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
