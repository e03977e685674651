// The AI on the first prison: sight queries (a typical one and a line through 32 colliders), the
// movement step with the whole cast walking, the opinion drift and chat step of the whole cast, and
// a whole routine day with its path requests (also with the player at every roll call, so the cast
// eats its meals), every guard chasing the player at once, and the inmates' look for escape damage
// to report.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlayedFrames.h"
#include "ai/AIBedsheetRemoval.h"
#include "ai/AIBehaviourController.h"
#include "ai/AIBondage.h"
#include "ai/AICharacter_Camera.h"
#include "ai/AICharacter_Guards.h"
#include "ai/AICharacter_Inmates.h"
#include "ai/AIChase.h"
#include "ai/AIChat.h"
#include "ai/AICleaningJob.h"
#include "ai/AIDeliverItemsJob.h"
#include "ai/AIGym_Inmates.h"
#include "ai/AIItemsHandler.h"
#include "ai/AIMealTime_Inmates.h"
#include "ai/AIMinion.h"
#include "ai/AIMovement.h"
#include "ai/AIOpinionHandler.h"
#include "ai/AIPathService.h"
#include "ai/AISnitch.h"
#include "ai/AISnitchResponse.h"
#include "ai/AIToiletHandler.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "characters/KOManager.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/pathfinding/Pathfinder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/UIModule.h"
#include "framework/AIWorldEventMan.h"
#include "framework/LoadingManager.h"
#include "frontend/GameCustomisationData.h"
#include "frontend/RunSummary.h"
#include "items/ItemContainer.h"
#include "items/ItemManager.h"
#include "items/ItemObject.h"
#include "jobs/ItemProcessingMachine.h"
#include "jobs/JobCommon.h"
#include "jobs/JobManager.h"
#include "jobs/ProcessItemsJob.h"
#include "regime/RollCallManager.h"
#include "regime/RoutineManager.h"
#include "regime/SolitaryManager.h"
#include "regime/ToiletInteraction.h"
#include "regime/WorldTime.h"
#include "support/FirstPrison.h"
#include "world/GameWorldManager.h"
#include "world/MapsConfiguration.h"
#include "world/ObjectCanSeeOver.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"
#include "world/VedudevedaPhysics2D.h"

namespace {

// A new game on Vulmo, loaded, with its AI cast.
struct Vulmo {
    std::unique_ptr<engine::Application> app;
    std::vector<Character*> cast;
    bool ok = false;

    Vulmo() {
        engine::Log::SetStderrEnabled(false);
        app = test::StartFirstPrisonHeadless(0.02);
        if (!app) return;
        if (!LoadingManager::IsLoadingFinished()) return;
        for (int i = 0; i < 10; ++i) app->Frame(0.02);
        for (Character* c : Character::allCharacters)
            if (c->GetComponent<AIBehaviourController>()) cast.push_back(c);
        ok = !cast.empty();
    }
    ~Vulmo() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
};

bool Look(Character* from, Character* to) {
    AIBehaviourController* ai = from->GetComponent<AIBehaviourController>();
    return ai->CanISeeThisPoint(to->GetTransform()->GetPosition(), ai->SightRange, to->GetGameObject());
}

// Every AI character looking at every other one, in turn, at the daytime range (the level starts in
// the full lights out, whose short range would end most queries at the distance test).
void BM_SightQueryVulmo(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    const size_t n = level.cast.size();
    int pairsSeen = 0;
    for (Character* a : level.cast)
        for (Character* b : level.cast)
            if (a != b)
                pairsSeen += a->GetComponent<AIBehaviourController>()->CanISeeThisObject(b->GetGameObject());
    size_t i = 0, j = 1;
    int seen = 0;
    for (auto _ : state) {
        seen += Look(level.cast[i], level.cast[j]);
        if (++j == n) {
            j = 0;
            i = (i + 1) % n;
        }
        if (j == i) j = (j + 1) % n;
    }
    benchmark::DoNotOptimize(seen);
    state.counters["pairs"] = static_cast<double>(n * (n - 1));
    state.counters["pairs_seen"] = pairsSeen;
}
BENCHMARK(BM_SightQueryVulmo)->Repetitions(5)->ReportAggregatesOnly(true);

// A guard looking along a line through 40 thin low colliders: the hit buffer is full (32 hits).
void BM_SightQuery32Hits(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    Character* guard = level.cast.front();
    const engine::Vector3 p = guard->GetTransform()->GetPosition();
    const int prison = engine::LayerMask::NameToLayer("Prison");
    for (int k = 0; k < 40; ++k) {
        engine::GameObject* stool = engine::GameObject::Create("Stool");
        stool->SetLayer(prison);
        stool->GetTransform()->SetPosition({p.x + 0.5f + 0.15f * static_cast<float>(k), p.y, p.z});
        stool->AddComponent<engine::BoxCollider2D>()->SetSize({0.05f, 0.5f});
        stool->AddComponent<ObjectCanSeeOver>();
    }
    level.app->Frame(0.02);
    AIBehaviourController* ai = guard->GetComponent<AIBehaviourController>();
    const engine::Vector3 target{p.x + 7.0f, p.y, p.z};
    int hits = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ai->CanISeeThisPoint(target, ai->SightRange, nullptr));
    hits = VedudevedaPhysics2D::LinecastAll({p.x, p.y}, {target.x, target.y}, ~0u);
    state.counters["hits"] = hits;
}
BENCHMARK(BM_SightQuery32Hits)->Repetitions(5)->ReportAggregatesOnly(true);

// The physics step of every AI movement with the whole cast walking long paths; per character.
void BM_MovementStepWholeCast(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    const WaypointManager* yard = RoutineWaypoints::GetWaypointManager(RoutineManager::Routines::Excercise,
                                                                       RoutineManager::AgentTypes::Inmate);
    const WaypointManager* canteen = RoutineWaypoints::GetWaypointManager(RoutineManager::Routines::MealTime,
                                                                          RoutineManager::AgentTypes::Inmate);
    if (!yard || !canteen || yard->freeWaypoints.empty() || canteen->freeWaypoints.empty()) {
        state.SkipWithError("no standing places");
        return;
    }
    std::vector<AIMovement*> moves;
    for (Character* c : level.cast) moves.push_back(c->GetComponent<AIMovement>());
    int trip = 0;
    auto sendAll = [&] {
        const auto& places = (trip++ % 2 ? canteen : yard)->freeWaypoints;
        for (size_t k = 0; k < moves.size(); ++k) {
            const engine::Vector2 to = places[k % places.size()];
            moves[k]->TravelToPosition({to.x, to.y, level.cast[k]->GetTransform()->GetPosition().z}, nullptr,
                                       0.0f);
        }
        for (int f = 0; f < 10 && engine::Pathfinder::Get()->GetPendingRequestCount() > 0; ++f)
            level.app->Frame(0.02);
    };
    sendAll();
    for (auto _ : state) {
        int walking = 0;
        for (AIMovement* m : moves) {
            m->FixedUpdate();
            walking += m->IsWalkingAPath();
        }
        if (walking < static_cast<int>(moves.size()) / 2) {
            state.PauseTiming();
            sendAll();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(moves.size()));
    state.counters["characters"] = static_cast<double>(moves.size());
}
BENCHMARK(BM_MovementStepWholeCast)->Repetitions(5)->ReportAggregatesOnly(true);

// One frame of every cast member's opinion drift and chat, each chat with forced lines waiting so
// bubbles show, hide and pause; per frame of the whole cast.
void BM_OpinionAndChatWholeCast(benchmark::State& state) {
    Vulmo level;
    if (!level.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    std::vector<AIOpinionHandler*> opinions;
    std::vector<AIChat*> chats;
    for (Character* c : level.cast) {
        opinions.push_back(c->GetComponent<AIOpinionHandler>());
        chats.push_back(c->GetComponent<AIChat>());
        opinions.back()->SetOpinion(80.0f);
    }
    int64_t frames = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < chats.size(); ++k) {
            if (chats[k]->chatQueue.empty()) {
                chats[k]->NewMessage().SetForceSpeech(true).SaySomethingOpinionBased();
            }
            opinions[k]->AlterOpinionOverTime();
            chats[k]->Update();
        }
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["characters"] = static_cast<double>(chats.size());
}
BENCHMARK(BM_OpinionAndChatWholeCast)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Forwards the cast's path requests to the engine's path finder, counting them per frame and the
// frames each waits for its answer.
class CountingPaths final : public AIPathService {
public:
    int64_t frame = 0;
    int thisFrame = 0;
    int64_t requests = 0;
    int64_t answered = 0;
    int64_t worstWait = 0;
    // Requests of these owners (the movements of followers, say) are also counted apart.
    std::vector<const engine::Object*> watched;
    int64_t watchedRequests = 0;

    uint32_t RequestPath(engine::Vector3 start, engine::Vector3 end, Callback callback,
                         const engine::Object* owner, int graphIndex) override {
        if (std::find(watched.begin(), watched.end(), owner) != watched.end()) ++watchedRequests;
        return AIPathService::Default().RequestPath(start, end, Count(std::move(callback)), owner,
                                                    graphIndex);
    }
    uint32_t RequestPathLength(engine::Vector3 start, engine::Vector3 end, Callback callback,
                               const engine::Object* owner, int graphIndex) override {
        return AIPathService::Default().RequestPathLength(start, end, Count(std::move(callback)), owner,
                                                          graphIndex);
    }

private:
    Callback Count(Callback callback) {
        ++thisFrame;
        ++requests;
        return [this, asked = frame, callback = std::move(callback)](engine::PathResult& r) {
            ++answered;
            worstWait = std::max(worstWait, frame - asked);
            callback(r);
        };
    }
};

using bench::FrameTimes;

// A full game day on Vulmo, headless at 1/60 s a frame, from the end of loading (07:50) round to the
// next morning, the player counted at every roll call (so no lockdown stops the clock); with the AI
// living its routine (optionally without the inmates' own passive step), or with every behaviour
// controller off (the cast stands: no patrols, no routines, no walking). Frames in which game time
// stood still are timed apart from the played ones.
struct RoutineDay {
    enum class Cast { Living, LivingWithoutInmateStep, Standing, LivingWithoutCleanersAndMail };
    static constexpr int kFrames = 60280;
    std::unique_ptr<engine::Application> app;
    CountingPaths paths;
    bench::PlayedFrames frames;
    int worstRequests = 0;
    int worstRequestsAtPeriodStart = 0;
    int periodStarts = 0;
    bool ok = false;
    uint64_t physicsSteps = 0;
    uint64_t linecasts = 0;
    int mealStarts = 0;
    int worstRequestsAtMealStart = 0;
    double worstFrameUsAtMealStart = 0.0;
    int mostSeatedAtMeals = 0;
    int worstFrameAt = 0;
    // Frames in which something searched the whole scene, and frames that laid out some UI.
    int searchFrames = 0;
    int layoutFrames = 0;
    int exerciseFrames = 0;
    double worstFrameUsAtExercise = 0.0;
    int mostAtMachines = 0;
    // Called before each frame with its number.
    std::function<void(int)> everyFrame;

    explicit RoutineDay(bool ai) : RoutineDay(ai ? Cast::Living : Cast::Standing) {}
    explicit RoutineDay(Cast cast) {
        const bool ai = cast != Cast::Standing;
        engine::Log::SetStderrEnabled(false);
        app = test::StartFirstPrisonHeadless(1.0 / 60.0);
        if (!app) return;
        if (!LoadingManager::IsLoadingFinished()) return;
        bench::SparePlayerFromShakedowns();
        for (Character* c : Character::allCharacters) {
            if (auto* move = c->GetComponent<AIMovement>()) move->SetPathService(&paths);
            if (auto* slots = c->GetComponent<AIBehaviourController>(); slots && !ai)
                slots->SetEnabled(false);
            auto* inmate = c->GetComponent<AICharacter_Inmates>();
            auto* slots = c->GetComponent<AIBehaviourController>();
            if (inmate && slots && cast == Cast::LivingWithoutInmateStep)
                slots->DoPassiveBehaviour.Remove(inmate, &AICharacter_Inmates::DoBehaviour);
            // The cleaners and the mailman hold their jobs but never work them.
            if (cast == Cast::LivingWithoutCleanersAndMail) {
                engine::DestroyImmediate(c->GetComponent<AICleaningJob>());
                engine::DestroyImmediate(c->GetComponent<AIDeliverItemsJob>());
            }
        }
        ok = true;
    }
    ~RoutineDay() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
    [[gnu::noinline]] void Run() {
        frames.Reserve(kFrames);
        RoutineManager::RoutineSubTypes period = RoutineManager::GetCurrentRoutinePeriod();
        // A period's requests come in the frame it starts and the next one.
        int sinceStart = 2;
        const uint64_t steps0 = app->GetFixedStepCount();
        const uint64_t casts0 = VedudevedaPhysics2D::LinecastCount;
        int mealRequests = 0;
        // CELLBREAK_BENCH_TRACE=FILE: the summary fields and every character's position each game
        // ten seconds, so two builds can be shown to play the same day.
        std::FILE* trace = nullptr;
        if (const char* path = std::getenv("CELLBREAK_BENCH_TRACE"); path && *path)
            trace = std::fopen(path, "w");
        // CELLBREAK_BENCH_SLOW=FILE: every frame over a millisecond, wall and this thread's CPU
        // time, with the game clock before it (a slow wall frame with little CPU was descheduled).
        std::FILE* slow = nullptr;
        if (const char* path = std::getenv("CELLBREAK_BENCH_SLOW"); path && *path)
            slow = std::fopen(path, "w");
        // CELLBREAK_BENCH_FRAMES=FILE: every frame's wall time, fixed steps, line casts and path
        // requests, to line up a living day's frames against a standing one's.
        std::FILE* perFrame = nullptr;
        if (const char* path = std::getenv("CELLBREAK_BENCH_FRAMES"); path && *path)
            perFrame = std::fopen(path, "w");
        auto cpuUs = [] {
            timespec ts{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
            return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
        };
        for (int f = 0; f < kFrames; ++f) {
            paths.thisFrame = 0;
            if (everyFrame) everyFrame(f);
            if (trace && f % 600 == 0) Trace(trace, f);
            const uint64_t searches = app->GetSceneSearchCount();
            const std::string clock = slow ? WorldTime::GetAsString() : std::string();
            const double cpu0 = slow ? cpuUs() : 0.0;
            const uint64_t stepsBefore = app->GetFixedStepCount();
            const uint64_t castsBefore = VedudevedaPhysics2D::LinecastCount;
            const double us = frames.Frame(*app, 1.0 / 60.0);
            if (perFrame)
                std::fprintf(
                    perFrame, "%d %.2f %llu %llu %d\n", f, us,
                    static_cast<unsigned long long>(app->GetFixedStepCount() - stepsBefore),
                    static_cast<unsigned long long>(VedudevedaPhysics2D::LinecastCount - castsBefore),
                    paths.thisFrame);
            if (slow && us > 1000.0)
                std::fprintf(slow, "frame=%d time=%s wall_us=%.0f cpu_us=%.0f\n", f, clock.c_str(), us,
                             cpuUs() - cpu0);
            searchFrames += app->GetSceneSearchCount() != searches;
            if (const engine::UIModule* ui = engine::UIModule::Get())
                layoutFrames += ui->GetLastLayoutCount() > 0;
            ++paths.frame;
            if (us > frames.allUs[worstFrameAt]) worstFrameAt = f;
            if (const auto now = RoutineManager::GetCurrentRoutinePeriod(); now != period) {
                period = now;
                sinceStart = 0;
                ++periodStarts;
            }
            worstRequests = std::max(worstRequests, paths.thisFrame);
            const bool meal = RoutineManager::ActiveRoutineType() == RoutineManager::Routines::MealTime;
            if (meal && sinceStart == 0) {
                ++mealStarts;
                mealRequests = 0;
            }
            if (meal && sinceStart < 2) {
                mealRequests += paths.thisFrame;
                worstRequestsAtMealStart = std::max(worstRequestsAtMealStart, mealRequests);
                worstFrameUsAtMealStart = std::max(worstFrameUsAtMealStart, us);
            }
            if (meal && f % 60 == 0) mostSeatedAtMeals = std::max(mostSeatedAtMeals, SeatedWithFood());
            if (RoutineManager::ActiveRoutineType() == RoutineManager::Routines::Excercise) {
                ++exerciseFrames;
                worstFrameUsAtExercise = std::max(worstFrameUsAtExercise, us);
                if (f % 60 == 0) mostAtMachines = std::max(mostAtMachines, AtMachines());
            }
            if (sinceStart++ < 2)
                worstRequestsAtPeriodStart = std::max(worstRequestsAtPeriodStart, paths.thisFrame);
        }
        if (trace) {
            Trace(trace, kFrames);
            std::fclose(trace);
        }
        if (slow) std::fclose(slow);
        if (perFrame) std::fclose(perFrame);
        physicsSteps = app->GetFixedStepCount() - steps0;
        linecasts = VedudevedaPhysics2D::LinecastCount - casts0;
    }
    static void Trace(std::FILE* out, int frame) {
        std::fprintf(out, "%d%s%s\n", frame, RunSummary::SceneFields().c_str(),
                     RunSummary::GameFields().c_str());
        for (const Character* c : Character::allCharacters) {
            if (!c) continue;
            const engine::Vector3 p = c->GetTransform()->GetPosition();
            std::fprintf(out, " %s=%.4f,%.4f,%.4f", c->characterID.value_or("?").c_str(), p.x, p.y, p.z);
        }
        std::fputc('\n', out);
    }
    static int SeatedWithFood() {
        int n = 0;
        for (const Character* c : Character::allCharacters) {
            const auto* meal = c ? c->GetComponent<AIMealTime_Inmates>() : nullptr;
            n += meal && meal->IsSeatedWithFood();
        }
        return n;
    }
    static int AtMachines() {
        int n = 0;
        for (const Character* c : Character::allCharacters) {
            const auto* gym = c ? c->GetComponent<AIGym_Inmates>() : nullptr;
            n += gym && gym->IsAtPlace();
        }
        return n;
    }
    double CastsPerStep() const {
        return physicsSteps ? static_cast<double>(linecasts) / static_cast<double>(physicsSteps) : 0.0;
    }
};

// The day's figures of play: real-time multiple, frame mean, p99 and worst (and at which frame);
// the paused frames apart.
void PlayCounters(benchmark::State& state, const RoutineDay& day, const char* prefix = "") {
    const FrameTimes play(day.frames.playUs);
    const std::string p = prefix;
    state.counters[p + "realtime_x"] = day.frames.RealTimeMultiple(1.0 / 60.0);
    state.counters[p + "frame_mean_us"] = play.mean;
    state.counters[p + "frame_p99_us"] = play.p99;
    state.counters[p + "frame_worst_us"] = play.worst;
    state.counters[p + "paused_frames"] = static_cast<double>(day.frames.pausedUs.size());
    state.counters[p + "period_starts"] = day.periodStarts;
    state.counters[p + "scene_search_frames"] = day.searchFrames;
    state.counters[p + "ui_layout_frames"] = day.layoutFrames;
}

// The 99th percentile of the AI's share of a frame: each frame of the living day less the frame of
// the standing day at the same game moment (both days run the same clock from the same start).
double AiP99(const std::vector<double>& a, const std::vector<double>& b) {
    std::vector<double> diff(std::min(a.size(), b.size()));
    for (size_t k = 0; k < diff.size(); ++k) diff[k] = a[k] - b[k];
    if (diff.empty()) return 0.0;
    std::sort(diff.begin(), diff.end());
    return diff[diff.size() * 99 / 100];
}

// The day with the AI, then the same day with the cast standing; the AI's mean share of a frame is
// the difference. The frame figures of the first run bound the AI's own time per frame from above.
// A third day without the inmates' own passive step gives that step's share of a frame and of the
// line casts a physics step (approximately: without it no inmate starts a fight or a chase).
void BM_VulmoRoutineDay(benchmark::State& state) {
    for (auto _ : state) {
        auto living = std::make_unique<RoutineDay>(true);
        if (!living->ok) {
            state.SkipWithError("the level did not load");
            return;
        }
        living->Run();
        const FrameTimes withAI(living->frames.playUs);
        PlayCounters(state, *living);
        state.counters["wall_s"] = withAI.wall;
        state.counters["frame_worst_at"] = living->worstFrameAt;
        state.counters["path_requests"] = static_cast<double>(living->paths.requests);
        state.counters["path_unanswered"] =
            static_cast<double>(living->paths.requests - living->paths.answered);
        state.counters["requests_frame_worst"] = living->worstRequests;
        state.counters["requests_period_start_worst"] = living->worstRequestsAtPeriodStart;
        state.counters["answer_frames_worst"] = static_cast<double>(living->paths.worstWait);
        state.counters["casts_per_step"] = living->CastsPerStep();
        const double livingCasts = living->CastsPerStep();
        // One level at a time: the living day's frame times are kept, its level goes.
        const std::vector<double> livingUs = std::move(living->frames.allUs);
        living.reset();
        {
            RoutineDay noInmateStep(RoutineDay::Cast::LivingWithoutInmateStep);
            if (!noInmateStep.ok) {
                state.SkipWithError("the level did not load");
                return;
            }
            noInmateStep.Run();
            const FrameTimes without(noInmateStep.frames.playUs);
            state.counters["inmate_step_mean_us"] = withAI.mean - without.mean;
            state.counters["inmate_casts_per_step"] = livingCasts - noInmateStep.CastsPerStep();
        }
        RoutineDay standing(false);
        if (!standing.ok) {
            state.SkipWithError("the level did not load");
            return;
        }
        standing.Run();
        PlayCounters(state, standing, "standing_");
        state.counters["ai_mean_us"] = withAI.mean - FrameTimes(standing.frames.playUs).mean;
        state.counters["ai_p99_us"] = AiP99(livingUs, standing.frames.allUs);
    }
}
BENCHMARK(BM_VulmoRoutineDay)->Unit(benchmark::kSecond)->Iterations(1);

// The living day with the janitor, the gardener and the mailman at work, then the same day with
// their workers gone (they keep their jobs and stand idle at job time): the day's speed, the
// workers' mean share of a frame and, as the cleaners cast nothing, the mailman's chase's sight
// casts a physics step (approximately: the idle day also differs in who walks where).
void BM_VulmoJobsDay(benchmark::State& state) {
    for (auto _ : state) {
        double withMean = 0.0;
        double withCasts = 0.0;
        {
            RoutineDay day(RoutineDay::Cast::Living);
            if (!day.ok) {
                state.SkipWithError("the level did not load");
                return;
            }
            day.Run();
            PlayCounters(state, day);
            withMean = FrameTimes(day.frames.playUs).mean;
            withCasts = day.CastsPerStep();
            state.counters["casts_per_step"] = withCasts;
        }
        RoutineDay idle(RoutineDay::Cast::LivingWithoutCleanersAndMail);
        if (!idle.ok) {
            state.SkipWithError("the level did not load");
            return;
        }
        idle.Run();
        PlayCounters(state, idle, "idle_");
        state.counters["workers_mean_us"] = withMean - FrameTimes(idle.frames.playUs).mean;
        state.counters["chase_casts_per_step"] = withCasts - idle.CastsPerStep();
    }
}
BENCHMARK(BM_VulmoJobsDay)->Unit(benchmark::kSecond)->Iterations(1);

// The day with the cast standing (every behaviour controller off) on its own: the frame without
// the AI's own work.
void BM_VulmoStandingDay(benchmark::State& state) {
    for (auto _ : state) {
        RoutineDay day(RoutineDay::Cast::Standing);
        if (!day.ok) {
            state.SkipWithError("the level did not load");
            return;
        }
        day.Run();
        PlayCounters(state, day);
    }
}
BENCHMARK(BM_VulmoStandingDay)->Unit(benchmark::kSecond)->Iterations(1);

// The living day on its own, the cast eating its three meals: the day's speed, and at each meal's
// start the path requests of its first two frames (the walks to the trays), their longest wait and
// the longest frame; the most inmates seated with food at once. The exercise hour: its frames, its
// longest frame and the most inmates on the gym's machines at once.
void BM_VulmoMealDay(benchmark::State& state) {
    for (auto _ : state) {
        RoutineDay day(RoutineDay::Cast::Living);
        if (!day.ok) {
            state.SkipWithError("the level did not load");
            return;
        }
        day.Run();
        PlayCounters(state, day);
        state.counters["frame_worst_at"] = day.worstFrameAt;
        state.counters["meal_starts"] = day.mealStarts;
        state.counters["meal_start_requests_worst"] = day.worstRequestsAtMealStart;
        state.counters["meal_start_frame_worst_us"] = day.worstFrameUsAtMealStart;
        state.counters["answer_frames_worst"] = static_cast<double>(day.paths.worstWait);
        state.counters["path_unanswered"] = static_cast<double>(day.paths.requests - day.paths.answered);
        state.counters["seated_at_meals_most"] = day.mostSeatedAtMeals;
        state.counters["exercise_frames"] = day.exerciseFrames;
        state.counters["exercise_frame_worst_us"] = day.worstFrameUsAtExercise;
        state.counters["at_machines_most"] = day.mostAtMachines;
    }
}
BENCHMARK(BM_VulmoMealDay)->Unit(benchmark::kSecond)->Iterations(1);

// The workshops of the living day: the kitchen and the laundry, each worked by its inmate. Their
// products deposited and their machines' runs, then the same day with both jobs vacated and the
// machines switched off: the difference of the mean frames is the workers' and machines' share
// (less what the two inmates do instead at job time, jobless).
struct Workshops {
    std::vector<ProcessItemsJob*> jobs;
    std::vector<ItemProcessingMachine*> machines;
    std::vector<ItemProcessingMachine::MachineState> last;
    // By job: the kitchen's, the laundry's.
    std::vector<int> deposits;
    int runs = 0;

    Workshops() {
        for (eJobEnum id : {eJobEnum::Kitchen, eJobEnum::Laundry}) {
            JobCommon* job = JobManager::GetInstance()->GetJobFromJobID(id);
            if (auto* mechanic = job ? job->GetComponent<ProcessItemsJob>() : nullptr) {
                const size_t k = jobs.size();
                jobs.push_back(mechanic);
                deposits.push_back(0);
                mechanic->finishedProductAddedEvent.Add(
                    [this, k](engine::Template*, ItemContainer*) { ++deposits[k]; });
                for (const auto& point : mechanic->GetIntermediateObjectChangers())
                    if (point) machines.push_back(point->GetComponent<ItemProcessingMachine>());
            }
        }
        last.assign(machines.size(), ItemProcessingMachine::MachineState::Idle);
    }
    void Watch() {
        for (size_t i = 0; i < machines.size(); ++i) {
            const auto state = machines[i] ? machines[i]->state : ItemProcessingMachine::MachineState::Idle;
            runs += state == ItemProcessingMachine::MachineState::Completed &&
                    last[i] != ItemProcessingMachine::MachineState::Completed;
            last[i] = state;
        }
    }
    void Close() {
        for (ProcessItemsJob* mechanic : jobs) {
            JobCommon* job = mechanic->GetComponent<JobCommon>();
            if (Character* held = job ? job->employee() : nullptr) job->QuitJob(held);
        }
        for (ItemProcessingMachine* machine : machines)
            if (machine) machine->SetEnabled(false);
    }
};

void BM_VulmoWorkshopDay(benchmark::State& state) {
    for (auto _ : state) {
        double workedMean = 0.0;
        {
            RoutineDay day(RoutineDay::Cast::Living);
            if (!day.ok) {
                state.SkipWithError("the level did not load");
                return;
            }
            Workshops shops;
            day.everyFrame = [&shops](int) { shops.Watch(); };
            day.Run();
            PlayCounters(state, day);
            workedMean = FrameTimes(day.frames.playUs).mean;
            state.counters["kitchen_deposits"] = shops.deposits.empty() ? 0 : shops.deposits[0];
            state.counters["laundry_deposits"] = shops.deposits.size() < 2 ? 0 : shops.deposits[1];
            state.counters["machine_runs"] = shops.runs;
            state.counters["machines"] = static_cast<double>(shops.machines.size());
        }
        RoutineDay closed(RoutineDay::Cast::Living);
        if (!closed.ok) {
            state.SkipWithError("the level did not load");
            return;
        }
        Workshops shut;
        shut.Close();
        closed.Run();
        PlayCounters(state, closed, "closed_");
        const double closedMean = FrameTimes(closed.frames.playUs).mean;
        state.counters["workshops_mean_us"] = workedMean - closedMean;
        state.counters["workshops_share_pct"] =
            workedMean > 0.0 ? 100.0 * (workedMean - closedMean) / workedMean : 0.0;
    }
}
BENCHMARK(BM_VulmoWorkshopDay)->Unit(benchmark::kSecond)->Iterations(1);

// The living day with three inmates following the player; every ten
// seconds he is put in another place of the cell block (his cell, the corridor, the canteen), so
// they keep walking after him. The day's speed and the followers' path requests a second.
void BM_VulmoFollowersDay(benchmark::State& state) {
    for (auto _ : state) {
        RoutineDay day(RoutineDay::Cast::Living);
        Player* player = Player::GetInstance();
        if (!day.ok || !player) {
            state.SkipWithError("the level did not load");
            return;
        }
        // Recruited once the cells open in the morning (asleep in bed, nobody follows).
        auto recruit = [&] {
            for (Character* c : Character::allCharacters) {
                if (player->GetNumMinions() == 3) return;
                if (c->role != Character::eRole::Inmate || !c->GetComponent<AIMinion>()) continue;
                if (auto* opinion = c->GetComponent<AIOpinionHandler>()) opinion->SetOpinion(100.0f);
                if (player->AddMinion(c->GetGameObject(), false))
                    day.paths.watched.push_back(c->GetComponent<AIMovement>());
            }
        };
        const engine::Vector3 places[] = {{20.5f, -10.5f, 0}, {26.5f, -13.5f, 0}, {36.5f, -17.5f, 0}};
        int next = 0;
        int followedFrames = 0;
        bool recruited = false;
        // The followers' requests of the frames in which all three followed.
        bool followed = false;
        int64_t followingRequests = 0, watchedBefore = 0;
        int releasedAt = -1;
        day.everyFrame = [&](int f) {
            if (followed) followingRequests += day.paths.watchedRequests - watchedBefore;
            watchedBefore = day.paths.watchedRequests;
            if (!recruited && RoutineManager::ActiveRoutineType() == RoutineManager::Routines::RollCall) {
                recruit();
                recruited = true;
            }
            const bool before = followed;
            followed = player->GetNumMinions() == 3;
            if (before && !followed && releasedAt < 0) releasedAt = f;
            followedFrames += followed;
            if (!recruited || f % 600 != 0) return;
            engine::Vector3 at = places[next++ % 3];
            at.z = player->GetTransform()->GetPosition().z;
            player->GetTransform()->SetPosition(at);
        };
        day.Run();
        PlayCounters(state, day);
        state.counters["followers_recruited"] = static_cast<double>(day.paths.watched.size());
        state.counters["followed_s"] = followedFrames / 60.0;
        state.counters["first_release_frame"] = releasedAt;
        state.counters["follower_requests_per_s"] =
            followedFrames ? static_cast<double>(followingRequests) / (followedFrames / 60.0) : 0.0;
        state.counters["path_requests"] = static_cast<double>(day.paths.requests);
    }
}
BENCHMARK(BM_VulmoFollowersDay)->Unit(benchmark::kSecond)->Iterations(1);

// A visitor hit in the first frame: every guard of Vulmo runs after the player, who jumps to another
// inmate's place every 2 s so the chases never settle. 30 s of game time at 1/60 s a frame; the
// frame figures bound the path finder's time per frame from above.
void BM_VulmoAllGuardsChasing(benchmark::State& state) {
    constexpr int kFrames = 1800;
    for (auto _ : state) {
        state.PauseTiming();
        Vulmo level;
        Player* player = Player::GetInstance();
        if (!level.ok || !player || !player->character || !AICharacter_Guards::c_GuardList) {
            state.SkipWithError("the level did not load");
            return;
        }
        CountingPaths paths;
        std::vector<Character*> inmates;
        for (Character* c : level.cast) {
            if (auto* move = c->GetComponent<AIMovement>()) move->SetPathService(&paths);
            if (c->GetGameObject()->CompareTag("Inmate")) inmates.push_back(c);
        }
        engine::GameObject* visitor = engine::GameObject::Create("Visitor");
        visitor->SetTag("Visitor");
        AIWorldEventMan::TriggerFightHappening(player->character->GetGameObject(), visitor);
        int chasing = 0;
        for (AICharacter_Guards* g : *AICharacter_Guards::c_GuardList)
            chasing += g->chase && g->chase->GetTarget() == player->character->GetGameObject();
        engine::Pathfinder* pf = engine::Pathfinder::Get();
        std::vector<double> us;
        us.reserve(kFrames);
        size_t worstPending = 0;
        int worstExpansions = 0;
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            if (f % 120 == 0 && !inmates.empty())
                player->GetTransform()->SetPosition(
                    inmates[(f / 120) % inmates.size()]->GetTransform()->GetPosition());
            paths.thisFrame = 0;
            const auto t0 = std::chrono::steady_clock::now();
            level.app->Frame(1.0 / 60.0);
            const auto t1 = std::chrono::steady_clock::now();
            ++paths.frame;
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            if (pf) {
                worstPending = std::max(worstPending, pf->GetPendingRequestCount());
                worstExpansions = std::max(worstExpansions, pf->GetLastFrameExpansions());
            }
        }
        state.PauseTiming();
        const FrameTimes times(us);
        int chasingAtEnd = 0;
        for (AICharacter_Guards* g : *AICharacter_Guards::c_GuardList)
            chasingAtEnd += g->chase && g->chase->GetTarget() == player->character->GetGameObject();
        state.counters["guards_chasing"] = chasing;
        state.counters["guards_chasing_at_end"] = chasingAtEnd;
        state.counters["path_requests_per_s"] = static_cast<double>(paths.requests) / (kFrames / 60.0);
        state.counters["answer_frames_worst"] = static_cast<double>(paths.worstWait);
        state.counters["pending_worst"] = static_cast<double>(worstPending);
        state.counters["expansions_frame_worst"] = worstExpansions;
        state.counters["frame_mean_us"] = times.mean;
        state.counters["frame_p99_us"] = times.p99;
        state.counters["frame_worst_us"] = times.worst;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VulmoAllGuardsChasing)->Unit(benchmark::kMillisecond)->Iterations(1);

// Both of Vulmo's cameras calling for a guard at every frame for 60 s of game time at 1/60 s a frame
// (a disguised player at high heat in view of both): the guards' path-length queries a second, the
// path finder's answers and the frame times, which bound its time per frame from above.
void BM_VulmoTwoCamerasCalling(benchmark::State& state) {
    constexpr int kFrames = 3600;
    for (auto _ : state) {
        state.PauseTiming();
        Vulmo level;
        std::vector<engine::GameObject*> cameras;
        for (AICharacter_Camera* camera : engine::FindObjectsOfType<AICharacter_Camera>())
            cameras.push_back(camera->GetGameObject());
        if (!level.ok || cameras.size() < 2) {
            state.SkipWithError("the level did not load");
            return;
        }
        CountingPaths paths;
        for (Character* c : level.cast)
            if (auto* move = c->GetComponent<AIMovement>()) move->SetPathService(&paths);
        engine::Pathfinder* pf = engine::Pathfinder::Get();
        std::vector<double> us;
        us.reserve(kFrames);
        int worstExpansions = 0;
        const int responsesBefore = AISnitchResponse::responsesMade;
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            AIWorldEventMan::TriggerCallAGuard(cameras[0]);
            AIWorldEventMan::TriggerCallAGuard(cameras[1]);
            const auto t0 = std::chrono::steady_clock::now();
            level.app->Frame(1.0 / 60.0);
            const auto t1 = std::chrono::steady_clock::now();
            ++paths.frame;
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            if (pf) worstExpansions = std::max(worstExpansions, pf->GetLastFrameExpansions());
        }
        state.PauseTiming();
        const FrameTimes times(us);
        state.counters["path_requests_per_s"] = static_cast<double>(paths.requests) / (kFrames / 60.0);
        state.counters["answer_frames_worst"] = static_cast<double>(paths.worstWait);
        state.counters["expansions_frame_worst"] = worstExpansions;
        state.counters["responses"] = AISnitchResponse::responsesMade - responsesBefore;
        state.counters["frame_mean_us"] = times.mean;
        state.counters["frame_p99_us"] = times.p99;
        state.counters["frame_worst_us"] = times.worst;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_VulmoTwoCamerasCalling)->Unit(benchmark::kMillisecond)->Iterations(1);

// One physics step of every inmate's snitch look on an afternoon, over 20 registered holes spread
// over the prison: each step every inmate looks (his pause cleared, the worst case: in play a
// caller pauses 3.5 s), and one that sees a hole calls; per step of the whole cast.
void BM_SnitchStepWholeCast(benchmark::State& state) {
    Vulmo level;
    SolitaryManager* solitary = SolitaryManager::GetInstance();
    if (!level.ok || !solitary || !WorldTime::GetInstance()) {
        state.SkipWithError("the level did not load");
        return;
    }
    WorldTime::GetInstance()->SetTime(14, 0);
    for (int i = 0; i < 600; ++i) level.app->Frame(0.02);
    // A grid of 5 by 4 over the prison: cells, corridor, canteen, yard.
    for (int col = 0; col < 5; ++col)
        for (int row = 0; row < 4; ++row)
            solitary->AddHole(
                {8.5f + 10.0f * static_cast<float>(col), -(9.5f + 9.0f * static_cast<float>(row))});
    std::vector<AISnitch*> snitches;
    for (Character* c : level.cast) {
        if (auto* snitch = c->GetComponent<AISnitch>()) {
            snitches.push_back(snitch);
            if (auto* opinion = c->GetComponent<AIOpinionHandler>()) opinion->SetOpinion(35.0f);
        }
    }
    const int callsBefore = AISnitch::callsMade;
    int64_t steps = 0;
    for (auto _ : state) {
        for (AISnitch* snitch : snitches) {
            snitch->callAgainTimer = -1.0f;
            snitch->DoBehaviour();
            if (AIChat* chat = snitch->chat.Get()) chat->chatQueue.clear();
        }
        ++steps;
    }
    state.SetItemsProcessed(steps);
    state.counters["snitches"] = static_cast<double>(snitches.size());
    state.counters["holes"] = static_cast<double>(solitary->GetHoles().size());
    state.counters["calls_per_step"] =
        steps ? static_cast<double>(AISnitch::callsMade - callsBefore) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_SnitchStepWholeCast)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// One physics step of every guard's four clean-up looks over 30 listed items (spread over the cell
// block, the corridor and the canteen), 12 listed sheets, the 12 toilets blocked and 4 bound
// inmates, in a lockdown (so every guard looks for sheets). A guard who claims something is
// handed back at once, outside the timing, so every guard looks at every step.
void BM_GuardDutiesSensingStep(benchmark::State& state) {
    Vulmo level;
    ItemManager* registry = ItemManager::GetInstance();
    GameWorldManager* world = GameWorldManager::GetInstance();
    ItemContainer* floor = AIItemsHandler::ObservedContainer.Get();
    if (!level.ok || !registry || !world || !floor) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (int i = 0; i < 30; ++i) {
        engine::GameObject* item = registry->InstantiateItemByName("CameraCover", true);
        if (!item) break;
        const float x = 7.5f + 2.0f * static_cast<float>(i % 15), row = i < 15 ? 13.5f : 19.5f;
        floor->AddItem(item, true, false, false);
        item->SetLayer(floor->GetGameObject()->GetLayer());
        item->GetTransform()->SetPosition({x, -row, 0.0f});
        if (auto* object = item->GetComponent<ItemObject>()) object->OnDiscardItem();
    }
    for (int i = 0; i < 12; ++i) {
        engine::GameObject* bars = engine::GameObject::Create("Bars");
        bars->GetTransform()->SetPosition(
            {8.5f + 4.0f * static_cast<float>(i % 6), i < 6 ? -6.5f : -20.5f, 0.0f});
        AIBedsheetRemoval::AddBedSheet(bars);
    }
    for (ToiletInteraction* toilet : engine::FindObjectsOfType<ToiletInteraction>()) toilet->BlockToilet();
    int bound = 0;
    for (Character* c : level.cast) {
        if (bound == 4 || c->role != Character::eRole::Inmate) continue;
        c->LoseConsciousness();
        ++bound;
    }
    for (int i = 0; i < 3; ++i) level.app->Frame(0.02);
    for (Character* c : level.cast)
        if (c->isKnockedOut) c->BindCharacter(1.0e6f);
    AIWorldEventMan::TriggerLockdown();
    std::vector<AIGuardDuty*> duties;
    for (AIItemsHandler* guard : engine::FindObjectsOfType<AIItemsHandler>()) {
        engine::GameObject* go = guard->GetGameObject();
        for (AIGuardDuty* duty :
             std::vector<AIGuardDuty*>{guard, go->GetComponent<AIBedsheetRemoval>(),
                                       go->GetComponent<AIToiletHandler>(), go->GetComponent<AIBondage>()})
            if (duty) duties.push_back(duty);
    }
    int64_t steps = 0, claims = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        for (AIGuardDuty* duty : duties) duty->DoSensingBehaviour();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        for (AIGuardDuty* duty : duties) {
            if (!duty->Target()) continue;
            ++claims;
            AIBehaviourController* ai = duty->behaviourController.Get();
            ai->PrimaryTaskDropped.Raise();
            ai->PrimaryTaskDropped.Clear();
        }
        ++steps;
    }
    state.SetItemsProcessed(steps);
    state.counters["guards"] = static_cast<double>(duties.size() / 4);
    state.counters["items"] = static_cast<double>(AIItemsHandler::ItemsToDestroy.size());
    state.counters["sheets"] = static_cast<double>(AIBedsheetRemoval::BedSheets()->size());
    state.counters["toilets"] = static_cast<double>(AIToiletHandler::BlockedToilets().size());
    state.counters["bound"] = static_cast<double>(KOManager::GetInstance()->GetInmates().size());
    state.counters["claims_per_step"] =
        steps ? static_cast<double>(claims) / static_cast<double>(steps) : 0.0;
}
BENCHMARK(BM_GuardDutiesSensingStep)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
