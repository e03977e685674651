// A new game on the first prison for benchmarks, loaded and past its intro.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Window.h"
#include "framework/LoadingManager.h"
#include "support/FirstPrison.h"

namespace bench {

// A new game on Vulmo, loaded and past its intro; with a window when asked (dummy video driver).
struct Vulmo {
    std::unique_ptr<engine::Application> app;
    bool ok = false;

    explicit Vulmo(bool window = false) {
        engine::Log::SetStderrEnabled(false);
        if (window) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        engine::ApplicationOptions o;
        o.headless = !window;
        o.fixedFrameTime = 1.0 / 60.0;
        app = std::make_unique<engine::Application>(o);
        test::LoadLayerTables();
        if (window && !app->AddModule<engine::WindowModule>()->Open("cellbreak", 1280, 720)) return;
        if (!test::RequestNewGameOnFirstPrison()) return;
        for (int i = 0; i < 100000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(1.0 / 60.0);
        if (!LoadingManager::IsLoadingFinished()) return;
        for (int i = 0; i < 400; ++i) app->Frame(1.0 / 60.0);
        ok = true;
    }
    ~Vulmo() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
};

}  // namespace bench
