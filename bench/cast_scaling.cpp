// How the cost of a living day grows with the cast: a whole game day on prisons that tools/mapgen
// generates for 18, 50, 100 and 200 AI characters (each with a cell, a standing place at every
// period and a path between them), headless at 1/60 s a frame with the player at every roll call.
// Each size runs the day living, then again with the cast standing (every behaviour controller
// off): the difference is the AI's share. CELLBREAK_BENCH_HOURS shortens the day (game hours).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "ai/AIBehaviourController.h"
#include "characters/Character.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/LoadingManager.h"
#include "frontend/RunSummary.h"
#include "support/FirstPrison.h"
#include "world/MapsConfiguration.h"

namespace {

constexpr double kFrameTime = 1.0 / 60.0;
constexpr int kFramesPerDay = 60280;

int DayFrames() {
    const char* hours = std::getenv("CELLBREAK_BENCH_HOURS");
    const double h = hours ? std::atof(hours) : 24.0;
    return std::clamp(static_cast<int>(kFramesPerDay * h / 24.0), 60, kFramesPerDay);
}

// The generated prison of that many people, chosen as the first prison's map; false when its map
// was not generated.
bool ChooseGeneratedPrison(int people) {
    engine::DataRoots::AddBundleRoot(CELLBREAK_BENCH_PRISONS_DIR);
    const std::string path = "Maps/Vulmo/Gen" + std::to_string(people);
    auto* text = engine::Resources::Load<engine::TextAsset>(path);
    MapsConfiguration* config = MapsConfiguration::GetInstance();
    if (!text || !config || config->MapsInfo.empty()) return false;
    // The map's size, for the path-finding graph that covers it.
    const std::string& tmx = text->GetText();
    auto attribute = [&](const char* name) {
        const size_t at = tmx.find(std::string(" ") + name + "=\"");
        return at == std::string::npos
                   ? 0
                   : std::atoi(tmx.c_str() + at + std::char_traits<char>::length(name) + 3);
    };
    const int w = attribute("width"), h = attribute("height");
    if (w <= 0 || h <= 0) return false;
    MapData& map = config->MapsInfo[0];
    map.MapTMXFile = text;
    map.AStarNodeCentre[0] = {w / 2.0f, -h / 2.0f};
    map.AStarNodeSize[0] = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

struct Day {
    std::unique_ptr<engine::Application> app;
    std::vector<double> frameUs;
    int people = 0;
    int mostAtPlace = 0;  // inmates at their period's place (at meals: seated with food), sampled
    int mostWalking = 0;
    bool ok = false;

    Day(int size, bool living) {
        engine::Log::SetStderrEnabled(false);
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = kFrameTime;
        app = std::make_unique<engine::Application>(o);
        test::LoadLayerTables();
        if (!ChooseGeneratedPrison(size) || !test::RequestNewGameOnFirstPrison()) return;
        for (int i = 0; i < 100000 && !LoadingManager::IsLoadingFinished(); ++i) app->Frame(kFrameTime);
        if (!LoadingManager::IsLoadingFinished()) return;
        for (Character* c : Character::allCharacters) {
            auto* ai = c ? c->GetComponent<AIBehaviourController>() : nullptr;
            if (!ai) continue;
            ++people;
            if (!living) ai->SetEnabled(false);
        }
        ok = people > 0;
    }
    ~Day() {
        app.reset();
        engine::DataRoots::RemoveBundleRoot(CELLBREAK_BENCH_PRISONS_DIR);
        engine::Log::SetStderrEnabled(true);
    }
    void Run(int frames) {
        frameUs.reserve(frames);
        for (int f = 0; f < frames; ++f) {
            if (Player* player = Player::GetInstance()) player->wentToRollCall = true;
            const auto t0 = std::chrono::steady_clock::now();
            app->Frame(kFrameTime);
            const auto t1 = std::chrono::steady_clock::now();
            frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            if (f % 300 == 0) Sample();
        }
    }
    // The summary's own counts: AI characters walking a path, inmates at their period's place.
    void Sample() {
        auto count = [](const char* field) {
            return std::atoi(RunSummary::FieldValue(field).value_or("0").c_str());
        };
        const int atPlace = count("ai_at_place"), walking = count("ai_walking");
        mostAtPlace = std::max(mostAtPlace, atPlace);
        mostWalking = std::max(mostWalking, walking);
    }
    double Mean() const {
        return frameUs.empty() ? 0.0
                               : std::accumulate(frameUs.begin(), frameUs.end(), 0.0) /
                                     static_cast<double>(frameUs.size());
    }
    double P99() const {
        std::vector<double> us = frameUs;
        std::sort(us.begin(), us.end());
        return us.empty() ? 0.0 : us[us.size() * 99 / 100];
    }
};

void BM_GeneratedPrisonDay(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int frames = DayFrames();
    for (auto _ : state) {
        double living = 0.0, standing = 0.0;
        {
            Day day(size, true);
            if (!day.ok) {
                state.SkipWithError("the generated prison did not load (is bench-prisons built?)");
                return;
            }
            day.Run(frames);
            living = day.Mean();
            state.counters["people"] = day.people;
            state.counters["frame_mean_us"] = living;
            state.counters["frame_p99_us"] = day.P99();
            state.counters["per_person_us"] = living / day.people;
            state.counters["at_place_most"] = day.mostAtPlace;
            state.counters["walking_most"] = day.mostWalking;
            state.counters["realtime_x"] = frames * kFrameTime / (living * frames / 1e6);
        }
        {
            Day day(size, false);
            if (!day.ok) {
                state.SkipWithError("the generated prison did not load");
                return;
            }
            day.Run(frames);
            standing = day.Mean();
        }
        state.counters["standing_frame_mean_us"] = standing;
        state.counters["ai_share"] = living > 0.0 ? (living - standing) / living : 0.0;
    }
}
BENCHMARK(BM_GeneratedPrisonDay)
    ->Arg(18)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
