// One saved game of the first prison continued twice with the same seed and input: the two games
// play the same 600 frames, person by person. A save changes nothing: a new game played with and
// without saves plays the same.
#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FirstPrisonLevel.h"
#include "ScratchFolder.h"
#include "characters/BaseCharacterState.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/InputScript.h"
#include "framework/BasicJSon.h"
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

// The same new game and input played to a few thousand frames after the breakfast start, with no
// save and with one save in each format while he walks out of his cell and one as breakfast begins:
// every person and the random stream stay the same frame by frame, and the records a save would
// write at the end are the same.
struct Played {
    std::vector<std::string> frames;             // each frame's digest and the random stream's state
    std::map<std::string, std::string> records;  // the typed text of each record at the end, by id
    int saves = 0;
};

Played PlayNewGame(std::optional<SaveGame::SaveType> format) {
    Played played;
    test::FirstPrisonLevel level(1.0 / 60.0);
    SaveGame::SetRunSaveType(format);
    if (!level.Start(600)) {
        ADD_FAILURE() << "loading never finished";
        return played;
    }
    std::vector<engine::SourceError> errors;
    level.App().GetModule<engine::InputModule>()->PlayScript(engine::InputScript::Parse(kInput, errors));
    EXPECT_TRUE(errors.empty());
    SaveGame* save = SaveGame::Instance();
    auto frame = [&] {
        level.Frames(1);
        std::ostringstream rng;
        rng << engine::Random::Shared().GetState();
        played.frames.push_back(Digest() + rng.str());
    };
    // Out of his cell (the input's first walk), then on to breakfast.
    for (int i = 0; i < 120; ++i) frame();
    if (format) EXPECT_TRUE(save->SAVE(SaveGame::PeriodToSaveIn()));
    int until = 9000;
    while (RoutineManager::GetCurrentRoutinePeriod() != RoutineManager::RoutineSubTypes::BreakfastTime &&
           until-- > 0)
        frame();
    EXPECT_EQ(RoutineManager::GetCurrentRoutinePeriod(), RoutineManager::RoutineSubTypes::BreakfastTime);
    if (format) EXPECT_TRUE(save->SAVE(SaveGame::PeriodToSaveIn()));
    for (int i = 0; i < 3000; ++i) frame();
    played.saves = save->GetSavesWritten();
    EXPECT_EQ(played.saves, format ? 2 : 0);
    // The records of one more save, in typed text.
    save->m_SaveType = SaveGame::SaveType::BasicJSon;
    EXPECT_TRUE(save->SAVE(SaveGame::PeriodToSaveIn()));
    level.Frames(1);
    const std::unique_ptr<BasicJSon> root = BasicJSon::CreateFromText(save->GetSaveDataAsString());
    if (const BasicJSon::ObjectList* records = root ? root->GetNodesChildren("") : nullptr) {
        for (const auto& record : *records)
            if (record && record->IsNode()) played.records[record->GetName()] = record->OutputText(true);
    }
    SaveGame::SetRunSaveType(std::nullopt);
    return played;
}

TEST(VulmoReload, ASaveChangesNothingInTheGame) {
    const Played unsaved = PlayNewGame(std::nullopt);
    ASSERT_GT(unsaved.frames.size(), 3120u);
    for (SaveGame::SaveType format : {SaveGame::SaveType::BasicJSon, SaveGame::SaveType::Original}) {
        SCOPED_TRACE(format == SaveGame::SaveType::Original ? "XML" : "typed text");
        const Played saved = PlayNewGame(format);
        ASSERT_EQ(saved.frames.size(), unsaved.frames.size()) << "breakfast began at another frame";
        for (size_t i = 0; i < saved.frames.size(); ++i)
            ASSERT_EQ(saved.frames[i], unsaved.frames[i]) << "the games part at frame " << i + 1;
        EXPECT_EQ(saved.records.size(), unsaved.records.size());
        for (const auto& [id, record] : unsaved.records) {
            const auto found = saved.records.find(id);
            EXPECT_TRUE(found != saved.records.end() && found->second == record) << id;
        }
    }
}

}  // namespace
