// The generated music of the prison day, its jingles and the routine bell: level, no clipping,
// seamless loops, a piece of its own for every kind of period, and a day of hand-offs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "TestApp.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "framework/AIWorldEventMan.h"
#include "framework/SoundManager.h"
#include "regime/RoutineManager.h"

namespace generated_music_test {

using Routines = RoutineManager::Routines;

// Measures generated clips straight from their 16-bit samples, then plays them through
// SoundManager. The table-driven test checks length, peak and either loop quality or a clean start
// and end. The table of periods, kDay, feeds the other two tests: one compares the openings of the
// pieces pair by pair, the other changes the active routine and follows the music. Samples are
// interleaved, so the code steps by the channel count to stay on one channel.
struct PieceCase {
    const char* path;
    float minSeconds, maxSeconds;
    // Picks the set of checks: loudness, loop point and gaps for a loop, start and end for a
    // one-shot.
    bool loops;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PieceCase. Failures then show the path and not raw bytes.
void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.path;
}

const engine::AudioClip* Load(const char* path) {
    return engine::Resources::Load<engine::AudioClip>(path);
}

// Level relative to full scale, over all channels together. A steady 3277 is about a tenth of
// 32768 and gives -20 dB. The clip must not be empty, as the mean divides by its size.
double RmsDb(const std::vector<int16_t>& d) {
    double sum = 0.0;
    for (int16_t s : d) sum += static_cast<double>(s) * s;
    return 20.0 * std::log10(std::sqrt(sum / static_cast<double>(d.size())) / 32768.0);
}

class GeneratedPiece : public testing::TestWithParam<PieceCase> {};

TEST_P(GeneratedPiece, IsLevelUnclippedAndSeamless) {
    const PieceCase& c = GetParam();
    const engine::AudioClip* clip = Load(c.path);
    ASSERT_NE(clip, nullptr) << "was the sound generator run by the build?";
    EXPECT_GE(clip->GetLength(), c.minSeconds);
    EXPECT_LE(clip->GetLength(), c.maxSeconds);
    const std::vector<int16_t>& d = clip->GetSamples()->data;
    int peak = 0;
    // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
    for (int16_t s : d) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_LT(peak, 32000) << "no sample near full scale";
    const int ch = clip->GetChannels();
    if (c.loops) {
        EXPECT_EQ(ch, 2);
        // Every loop sits at the same loudness, so cross-fades between periods stay level.
        EXPECT_NEAR(RmsDb(d), -20.0, 1.5) << "loudness";
        // The step across the loop point is no larger than the steps near either end.
        const size_t near = 256 * static_cast<size_t>(ch);
        int largest = 0;
        // Starts at ch so that i - ch stays inside the data. In stereo, d[2] is compared with
        // d[0], the same channel one frame earlier, and never with the other channel.
        for (size_t i = ch; i < near; ++i) largest = std::max(largest, std::abs(d[i] - d[i - ch]));
        for (size_t i = d.size() - near; i < d.size(); ++i)
            largest = std::max(largest, std::abs(d[i] - d[i - ch]));
        // Pairs each channel's first sample with its own last one. In stereo these are d[0] with
        // d[size - 2] and d[1] with d[size - 1], the jump heard when the loop wraps.
        for (int k = 0; k < ch; ++k)
            EXPECT_LE(std::abs(d[k] - d[d.size() - ch + k]), largest) << "a click at the loop";
        // No long silence inside the loop (a gap would sound like the music stopped).
        const size_t window = static_cast<size_t>(0.5 * engine::AudioClip::kSampleRate) * ch;
        // The windows lie end to end without overlap, and a remainder shorter than half a second
        // is not measured.
        for (size_t at = 0; at + window <= d.size(); at += window) {
            int loud = 0;
            for (size_t i = at; i < at + window; ++i) loud = std::max(loud, std::abs(static_cast<int>(d[i])));
            EXPECT_GT(loud, 1000) << "silent half second at " << at / ch / 44100.0 << " s";
        }
    } else {
        // One-shots are judged by peak and not by average loudness, which their fade to silence
        // would pull down. With the limit above, the peak must lie between 8000 and 32000.
        EXPECT_GT(peak, 8000) << "too quiet";
        EXPECT_LT(std::abs(static_cast<int>(d.back())), 200) << "ends in silence";
        int start = 0;
        // Covers the first 4410 frames, a tenth of a second at 44100 per second, or the whole clip
        // if it is shorter.
        for (size_t i = 0; i < std::min<size_t>(d.size(), 4410 * ch); ++i)
            start = std::max(start, std::abs(static_cast<int>(d[i])));
        EXPECT_GT(start, 2000) << "starts at once";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, GeneratedPiece,
                         testing::Values(PieceCase{"Music/Title", 12.0f, 30.0f, true},
                                         PieceCase{"Music/RollCall", 12.0f, 30.0f, true},
                                         PieceCase{"Music/MealTime", 12.0f, 30.0f, true},
                                         PieceCase{"Music/JobTime", 12.0f, 30.0f, true},
                                         PieceCase{"Music/FreeTime", 12.0f, 30.0f, true},
                                         PieceCase{"Music/Exercise", 12.0f, 30.0f, true},
                                         PieceCase{"Music/ShowerTime", 12.0f, 30.0f, true},
                                         PieceCase{"Music/LightsOut", 12.0f, 30.0f, true},
                                         PieceCase{"Music/Lockdown", 12.0f, 30.0f, true},
                                         PieceCase{"Music/JingleEscape", 2.0f, 7.0f, false},
                                         PieceCase{"Music/JingleSolitary", 2.0f, 7.0f, false},
                                         PieceCase{"Sounds/RoutineBell", 1.5f, 4.0f, false}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so Music/Title becomes Music_Title. The results must also
                             // stay unique.
                             std::string n = info.param.path;
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

// The music of each kind of period.
struct DayPeriod {
    Routines type;
    const char* music;
};
// The order is also the order of play in the last test. The title piece belongs to no period, so
// the tests load it separately.
const DayPeriod kDay[] = {
    {Routines::RollCall, "Music/RollCall"},   {Routines::MealTime, "Music/MealTime"},
    {Routines::JobTime, "Music/JobTime"},     {Routines::FreeTime, "Music/FreeTime"},
    {Routines::Excercise, "Music/Exercise"},  {Routines::ShowerTime, "Music/ShowerTime"},
    {Routines::LightsOut, "Music/LightsOut"}, {Routines::Lockdown, "Music/Lockdown"},
};

// Mono mix of the first seconds.
std::vector<float> Opening(const engine::AudioClip* clip, float seconds) {
    const auto& d = clip->GetSamples()->data;
    const int ch = clip->GetChannels();
    // Zero-filled at full length, so a clip shorter than the requested time leaves silence at the
    // end and all results for the same duration have equal size.
    std::vector<float> out(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate));
    // The second condition stops before an incomplete frame, so the inner loop never reads past
    // the data.
    for (size_t i = 0; i < out.size() && (i + 1) * ch <= d.size(); ++i) {
        float v = 0.0f;
        for (int k = 0; k < ch; ++k) v += d[i * ch + k];
        out[i] = v / ch;
    }
    return out;
}

TEST(GeneratedMusic, EveryKindOfPeriodHasAPieceOfItsOwn) {
    std::vector<const engine::AudioClip*> clips;
    for (const DayPeriod& p : kDay) {
        clips.push_back(Load(p.music));
        ASSERT_NE(clips.back(), nullptr) << p.music;
    }
    clips.push_back(Load("Music/Title"));
    ASSERT_NE(clips.back(), nullptr);
    for (size_t a = 0; a < clips.size(); ++a) {
        const std::vector<float> x = Opening(clips[a], 4.0f);
        // Starting at a + 1 compares each pair once and no piece with itself: nine clips make 36
        // pairs.
        for (size_t b = a + 1; b < clips.size(); ++b) {
            const std::vector<float> y = Opening(clips[b], 4.0f);
            double xy = 0.0, xx = 0.0, yy = 0.0;
            for (size_t i = 0; i < x.size(); ++i) {
                xy += static_cast<double>(x[i]) * y[i];
                xx += static_cast<double>(x[i]) * x[i];
                yy += static_cast<double>(y[i]) * y[i];
            }
            // Normalised correlation: 1 for identical openings, -1 for inverted ones and near 0
            // for unrelated ones. Dividing by both energies removes loudness, so a quieter copy
            // still scores 1. Two silent openings give NaN, which also fails the check.
            EXPECT_LT(std::fabs(xy / std::sqrt(xx * yy)), 0.3)
                << clips[a]->GetName() << " sounds like " << clips[b]->GetName();
        }
    }
}

// A day in the prison: at each change of period the music of the new one takes over.
TEST(GeneratedMusic, ADayOfPeriodsHandsTheMusicOnInTurn) {
    // Each frame advances 0.1 s, so the 25 frames per period below make 2.5 s: two fades of 1 s
    // and half a second of steady music.
    test::TestApp app(0.1);
    auto* sound = engine::GameObject::Create("Persist")->AddComponent<SoundManager>();
    sound->StartupClip = engine::Resources::Load<engine::AudioClip>("Music/Title");
    engine::GameObject* level = engine::GameObject::Create("AIManagers");
    level->AddComponent<AIWorldEventMan>();
    level->AddComponent<RoutineManager>();
    // Three seconds for the startup piece to take over, so the first period has playing music to
    // replace.
    app.Frames(30);
    ASSERT_EQ(sound->GetCurrentMusic(), sound->StartupClip);
    for (const DayPeriod& p : kDay) {
        auto period = std::make_shared<RoutineManager::RoutinePeriod>();
        period->RoutineType = p.type;
        period->RoutineMusic = engine::Resources::Load<engine::AudioClip>(p.music);
        // The end of the old period is announced before the new one becomes active, and no frame
        // runs between the two steps.
        AIWorldEventMan::TriggerRoutineEnded();
        RoutineManager::c_ActiveRoutine = period;
        app.Frames(25);  // fades of 1 s each, then some of the period
        EXPECT_EQ(sound->GetCurrentMusic(), period->RoutineMusic) << p.music;
        EXPECT_EQ(sound->GetMusicState(), SoundManager::MusicState::Playing);
        EXPECT_TRUE(sound->CurrentAudio()->IsPlaying());
        // The hand-off uses two sources. Once it is complete only the current one may sound, or
        // two pieces would overlap.
        EXPECT_FALSE(sound->NextAudio()->IsPlaying());
    }
}

}  // namespace generated_music_test
