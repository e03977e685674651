// One saved game of the first prison continued twice with the same seed and input: the two games
// play the same 600 frames, person by person.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "framework/SaveGame.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

constexpr int kFrames = 600;

// Every person in one line each: id, exact position, facing, state, health, knocked out, bound.
std::string Digest() {
    std::string out;
    for (const Character* c : Character::allCharacters) {
        if (!c) continue;
        const engine::Vector3 at = c->GetTransform()->GetPosition();
        const BaseCharacterState* state = c->state.Get();
        char line[256];
        std::snprintf(line, sizeof line, "%s %a,%a f%d %s hp%a ko%d b%d\n",
                      c->characterID.value_or("?").c_str(), static_cast<double>(at.x),
                      static_cast<double>(at.y), static_cast<int>(c->facingDirection),
                      state ? state->GetClassName().c_str() : "-",
                      static_cast<double>(c->stats ? c->stats->health() : -1.0f), c->isKnockedOut ? 1 : 0,
                      c->isBound ? 1 : 0);
        out += line;
    }
    return out;
}

// The player walks out of his cell and back while the cast lives the morning.
constexpr const char* kInput =
    "version 1\n"
    "at 30 hold Down 40\n"
    "at 90 hold Right 90\n"
    "at 240 hold Left 60\n"
    "at 330 hold Up 40\n";

// The saved game continued, then kFrames of play: the digest of each frame.
std::vector<std::string> ContinueAndPlay(const std::string& folder) {
    test::FirstPrisonLevel level(1.0 / 60.0, folder);
    std::vector<std::string> frames;
    if (!level.Continue(900)) {
        ADD_FAILURE() << "the continued game never finished loading";
        return frames;
    }
    EXPECT_TRUE(SaveGame::Instance()->HasLoadedSave());
    std::vector<engine::SourceError> errors;
    level.App().GetModule<engine::InputModule>()->PlayScript(engine::InputScript::Parse(kInput, errors));
    EXPECT_TRUE(errors.empty());
    for (int i = 0; i < kFrames; ++i) {
        level.Frames(1);
        frames.push_back(Digest());
    }
    return frames;
}

TEST(VulmoReload, OneSaveContinuedTwiceWithTheSameSeedAndInputPlaysTheSame) {
    test::ScratchFolder folder;
    {
        // Saved during the morning roll call, so people resume where they stood.
        test::FirstPrisonLevel level(1.0 / 60.0, folder.Path());
        ASSERT_TRUE(level.Start(600)) << "loading never finished";
        WorldTime::GetInstance()->SetTime(8, 5);
        level.Frames(120);
        ASSERT_EQ(RoutineManager::GetCurrentRoutinePeriod(),
                  RoutineManager::RoutineSubTypes::MorningRollCall);
        ASSERT_TRUE(SaveGame::Instance()->SAVE(RoutineManager::GetCurrentRoutinePeriod()));
        level.Frames(1);
        ASSERT_EQ(SaveGame::Instance()->GetSavesWritten(), 1);
    }
    const std::vector<std::string> first = ContinueAndPlay(folder.Path());
    const std::vector<std::string> second = ContinueAndPlay(folder.Path());
    ASSERT_EQ(first.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(second.size(), first.size());
    // The player's line: the input must move him, or the check would not see the input.
    auto player = [](const std::string& frame) {
        const size_t at = frame.find("Prisoner04 ");
        return at == std::string::npos ? std::string() : frame.substr(at, frame.find('\n', at) - at);
    };
    ASSERT_FALSE(player(first.front()).empty());
    EXPECT_NE(player(first.front()), player(first[300])) << "the input does not move the player";
    for (size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(first[i], second[i]) << "the two games part at frame " << i + 1 << " after loading";
}

}  // namespace
