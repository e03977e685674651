// Frames of the living game for benchmarks: the player counts at every roll call, so no lockdown
// stops the clock, and frames in which game time stood still are told apart from played ones.
#pragma once

#include <algorithm>
#include <chrono>
#include <numeric>
#include <vector>

#include "characters/Player.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "regime/RollCallManager.h"

namespace bench {

// No shakedown names the player: the tools in his desk would send him to solitary and the
// letter would stop the day (whether it does hangs on the level's draws).
inline void SparePlayerFromShakedowns() {
    RollCallManager* rollCall = RollCallManager::GetInstance();
    if (!rollCall) return;
    rollCall->m_fChancePlayerIsPicked = 0.0f;
    if (!rollCall->m_ShakedownTargetsArray) return;
    for (size_t i = 0; i < rollCall->m_ShakedownTargetsArray->size(); ++i)
        rollCall->SetShakedownTargets(static_cast<int>(i));
}

// Frame times of one run: mean, 99th percentile and worst, in microseconds; wall in seconds.
struct FrameTimes {
    double mean = 0, p99 = 0, worst = 0, wall = 0;
    FrameTimes() = default;
    explicit FrameTimes(std::vector<double> us) {
        if (us.empty()) return;
        wall = std::accumulate(us.begin(), us.end(), 0.0) / 1e6;
        mean = wall * 1e6 / static_cast<double>(us.size());
        std::sort(us.begin(), us.end());
        p99 = us[us.size() * 99 / 100];
        worst = us.back();
    }
};

// The microseconds of each played frame, of each paused one (scaled frame time 0: a panel or
// message box stopped the game), and of every frame in order.
struct PlayedFrames {
    std::vector<double> playUs;
    std::vector<double> pausedUs;
    std::vector<double> allUs;

    void Reserve(size_t frames) {
        playUs.reserve(frames);
        allUs.reserve(frames);
    }

    // One frame with the player counted at roll call (as if he stood in the corridor); its time.
    double Frame(engine::Application& app, double dt) {
        if (Player* player = Player::GetInstance()) player->wentToRollCall = true;
        const auto t0 = std::chrono::steady_clock::now();
        app.Frame(dt);
        const auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        (engine::Time::DeltaTime() == 0.0f ? pausedUs : playUs).push_back(us);
        allUs.push_back(us);
        return us;
    }
    // Game seconds played per wall second of the played frames.
    double RealTimeMultiple(double dt) const {
        const FrameTimes t(playUs);
        return t.wall > 0 ? static_cast<double>(playUs.size()) * dt / t.wall : 0.0;
    }
};

}  // namespace bench
