// A brawl on the first prison: 15 combatants (the player and 14 of the cast) packed together in
// the yard, each fighting the next in a ring, so every combatant casts a sight line each frame.
// Blows do no damage (no weapons, unarmed damage 0), so the brawl never ends.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Combat.h"
#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/LoadingManager.h"
#include "support/FirstPrison.h"

namespace {

constexpr int kCombatants = 15;

struct Brawl {
    std::unique_ptr<engine::Application> app;
    std::vector<Combat*> fighters;
    bool ok = false;

    Brawl() {
        engine::Log::SetStderrEnabled(false);
        app = test::StartFirstPrisonHeadless(1.0 / 60.0);
        if (!app) return;
        if (!LoadingManager::IsLoadingFinished()) return;
        for (int i = 0; i < 400; ++i) app->Frame(1.0 / 60.0);
        std::vector<Character*> cast;
        if (Player* player = Player::GetInstance()) cast.push_back(player->character.Get());
        for (Character* c : Character::allCharacters) {
            if (static_cast<int>(cast.size()) == kCombatants) break;
            if (c && c->role != Character::eRole::Player && c->combat) cast.push_back(c);
        }
        if (static_cast<int>(cast.size()) < kCombatants) return;
        // Five by three in the roll-call square, 0.8 apart.
        for (int i = 0; i < kCombatants; ++i) {
            Character* c = cast[static_cast<size_t>(i)];
            c->GetTransform()->SetPosition(
                {35.5f + 0.8f * static_cast<float>(i % 5), -31.5f - 0.8f * static_cast<float>(i / 5), 0.0f});
            c->weapon(nullptr);
            c->stats->unarmedDamage = 0.0f;
            fighters.push_back(c->combat.Get());
        }
        for (int i = 0; i < kCombatants; ++i)
            fighters[static_cast<size_t>(i)]->AddCombatant(
                fighters[static_cast<size_t>((i + 1) % kCombatants)]->GetGameObject());
        ok = true;
    }
    ~Brawl() {
        app.reset();
        engine::Log::SetStderrEnabled(true);
    }
    int Fighting() const {
        int n = 0;
        for (const Combat* f : fighters) n += f->HasCombatants();
        return n;
    }
};

[[gnu::noinline]] void TimedCombatSteps(benchmark::State& state, const std::vector<Combat*>& fighters) {
    for (auto _ : state)
        for (Combat* f : fighters) f->UpdateCombat(1.0f / 60.0f);
}

// The combat step of all 15 in one frame: strikes, reach and one sight cast each.
void BM_VulmoBrawlCombatStep(benchmark::State& state) {
    Brawl brawl;
    if (!brawl.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    TimedCombatSteps(state, brawl.fighters);
    state.counters["fighting"] = brawl.Fighting();
}
BENCHMARK(BM_VulmoBrawlCombatStep)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

[[gnu::noinline]] void TimedFrames(benchmark::State& state, engine::Application& app) {
    for (auto _ : state) app.Frame(1.0 / 60.0);
}

// A whole headless frame of the prison during the brawl (guards chasing, everyone striking).
void BM_VulmoBrawlFrame(benchmark::State& state) {
    Brawl brawl;
    if (!brawl.ok) {
        state.SkipWithError("the level did not load");
        return;
    }
    TimedFrames(state, *brawl.app);
    state.counters["fighting"] = brawl.Fighting();
}
BENCHMARK(BM_VulmoBrawlFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
