// One reset clears what classes keep between levels, so no test sees what an earlier one left.
#include <gtest/gtest.h>

#include "QuietLog.h"
#include "TestApp.h"
#include "ai/AIBedsheetRemoval.h"
#include "ai/AStarControl.h"
#include "ai/RoutinePatrols.h"
#include "ai/RoutineWaypoints.h"
#include "characters/Character.h"
#include "engine/core/DataRoots.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/SortingLayers.h"
#include "framework/LoadingManager.h"
#include "framework/SaveGame.h"
#include "frontend/GameCustomisationData.h"
#include "hud/MainPauseMenuPanel.h"
#include "hud/UIItemBuilder.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"

namespace {

using Routines = RoutineManager::Routines;
using Agents = RoutineManager::AgentTypes;

// Fills class-level state from one application, lets that application end, and checks that
// building a second one starts from defaults. This state belongs to the process and not to a
// scene, so it would otherwise carry over from test to test. The second test applies the same idea
// to the log setting, which QuietLog changes only for its own lifetime.
TEST(GameWideState, ATestApplicationStartsFromAFreshGame) {
    {
        test::TestApp earlier;
        engine::GameObject::Create("LoadingManager")->AddComponent<LoadingManager>();
        RoutineWaypoints::AddRoutineWaypoint(Routines::MealTime, Agents::Inmate, {1, 1}, false);
        RoutinePatrols::AddNonRoutinePatrolPoint(Agents::Guard, 0, {2, 2}, {1, 1}, 0);
        // A null entry has no object behind it that could remove it on destruction, so it is sure
        // to outlast the inner block.
        Character::allCharacters.push_back(nullptr);
        UIItemBuilder::SetForcedToShow(true);
        GameCustomisationData::bLoadGame = true;
        engine::LayerMask::SetLayerName(20, "Leftover");
        engine::SortingLayers::SetSortingLayers({"Default", "Leftover"});
        engine::RenderSettings::SetAmbientLight({0.1f, 0.2f, 0.3f, 1.0f});
        engine::DataRoots::AddBundleRoot("/tmp/left-over-bundle");
        // The list is started before a sheet is added to it.
        AIBedsheetRemoval::StartList();
        AIBedsheetRemoval::AddBedSheet(engine::GameObject::Create("Bars"));
        Character::itemGivenEvent.Add([](engine::GameObject*, Character*, Character*) {});
        SaveGame::m_SaveGameEvent.Add([](RoutineManager::RoutineSubTypes) {});
        SaveGame::m_LoadGameEvent.Add([] {});
        AStarControl::ActivatedCB = [] {};
        MainPauseMenuPanel::SetPanelToOpen(MainPauseMenuPanel::EPanelType::Quit);
        WorldTime::LockdownTimer = 500.0f;
        WorldTime::LockdownWarned = true;
        // Proves that the state really was changed. Without this, the zero counts expected later
        // could pass with nothing to clear.
        ASSERT_GT(RoutineWaypoints::CountAllWaypoints(), 0);
        ASSERT_EQ(LoadingManager::GetLoadingState(), LoadingManager::LoadingState::Started);
    }
    // A class-level list the earlier application's objects did not clean up themselves.
    ASSERT_FALSE(Character::allCharacters.empty());

    // The reset comes with building this application, not with the end of the earlier one: the
    // list was still filled just above.
    test::TestApp app;
    EXPECT_TRUE(Character::allCharacters.empty());
    EXPECT_EQ(RoutineWaypoints::CountAllWaypoints(), 0);
    EXPECT_EQ(RoutinePatrols::CountAllPatrolPoints(), 0);
    EXPECT_EQ(LoadingManager::GetLoadingState(), LoadingManager::LoadingState::Invalid);
    EXPECT_EQ(LoadingManager::ManagersWaiting(), 0u);
    EXPECT_FALSE(UIItemBuilder::AreCharacterNamesForced());
    EXPECT_FALSE(GameCustomisationData::bLoadGame);
    // -1 is the answer for a name that is not registered, so the leftover name must be gone and
    // not merely moved to another number.
    EXPECT_EQ(engine::LayerMask::NameToLayer("Leftover"), -1);
    EXPECT_EQ(engine::SortingLayers::NameToID("Leftover"), -1);
    // Looks for the one leftover path instead of expecting an empty list, since the application
    // may have roots of its own.
    for (const std::string& root : engine::DataRoots::All()) EXPECT_NE(root, "/tmp/left-over-bundle");
    ASSERT_NE(AIBedsheetRemoval::BedSheets(), nullptr) << "a new list for the next level";
    EXPECT_TRUE(AIBedsheetRemoval::BedSheets()->empty());
    EXPECT_EQ(Character::itemGivenEvent.Count(), 0u);
    EXPECT_EQ(SaveGame::m_SaveGameEvent.Count(), 0u);
    EXPECT_EQ(SaveGame::m_LoadGameEvent.Count(), 0u);
    EXPECT_FALSE(AStarControl::ActivatedCB);
    EXPECT_EQ(MainPauseMenuPanel::GetPanelToOpen(), MainPauseMenuPanel::EPanelType::Profile);
    EXPECT_EQ(WorldTime::LockdownTimer, 0.0f);
    EXPECT_FALSE(WorldTime::LockdownWarned);
}

TEST(GameWideState, AQuietFixturePutsBackTheLogSettingItFound) {
    const bool original = engine::Log::IsStderrEnabled();
    // Both starting values are needed. A fixture that always ended with logging off would pass
    // with false alone, and one that always turned it on would pass with true alone.
    for (const bool before : {false, true}) {
        engine::Log::SetStderrEnabled(before);
        {
            // Lives in its own block so that its destructor has run before the setting is
            // compared.
            const test::QuietLog quiet;
            EXPECT_FALSE(engine::Log::IsStderrEnabled());
        }
        EXPECT_EQ(engine::Log::IsStderrEnabled(), before);
    }
    // The setting is shared by the whole process, so the loop's last value must not reach later
    // tests.
    engine::Log::SetStderrEnabled(original);
}

}  // namespace
