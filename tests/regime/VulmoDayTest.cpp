// The first prison's day: its schedule from the level scene covers the day with keys in both text
// tables, and in the running level the bell rings at each change, the period's music follows and
// a lockdown shows its countdown and plays its own music.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "FirstPrison.h"
#include "QuietLog.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/LoadingManager.h"
#include "framework/SoundManager.h"
#include "frontend/GameCustomisationData.h"
#include "input_ui/MessageBox.h"
#include "regime/LockdownTimer.h"
#include "regime/RoutineLocationsManager.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "world/MapsConfiguration.h"
#include "world/PhysicsLayerTable.h"
#include "world/SortingLayerTable.h"

namespace {

using SubTypes = RoutineManager::RoutineSubTypes;

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for it, as the schedule test does before it looks up any key. Binary mode keeps the bytes
// as they are on disk.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The table holds a row for the key with an English text.
bool HasEnglish(const std::string& table, const std::string& key) {
    // The newline before the key and the comma after it make the whole first field match, so
    // "Text.Clock.Lockdown" is not found in the row of "Text.Clock.LockdownWarning". A key on the
    // table's very first line has no newline before it and is not found.
    const size_t at = table.find("\n" + key + ",");
    // The match begins at the newline, so the text begins after that newline, the key and the
    // comma. In "\nAB,Hi" the match is at 0 and the key has 2 characters, so index 4 is the 'H'.
    // The size is tested first, since a key ending the file would otherwise be read past the end.
    // A comma or newline at that place means an empty field.
    return at != std::string::npos && table.size() > at + key.size() + 2 &&
           table[at + key.size() + 2] != ',' && table[at + key.size() + 2] != '\n';
}

// Looks at what is playing at this moment, so it must be asked in a frame where the bell can still
// be heard. A sound with the same clip that is not a one-shot does not count.
bool BellIsRinging() {
    for (const engine::PlayingSound& s : engine::AudioModule::Get()->GetPlayingSounds()) {
        if (s.oneShot && s.clip == "Sounds/RoutineBell") return true;
    }
    return false;
}

// No manager and no current music both give an empty name, so a comparison with a track's name
// fails instead of reading through null.
std::string CurrentMusic() {
    const SoundManager* sound = SoundManager::Instance();
    return sound && sound->GetCurrentMusic() ? sound->GetCurrentMusic()->GetName() : "";
}

// The members are built before the constructor's body runs, so the app and the folder already
// exist when the data folder is redirected and the layer tables are loaded. The destructor's body
// runs before they are destroyed, so the override is gone before the scratch folder is.
class VulmoDay : public ::testing::Test {
protected:
    test::QuietLog m_QuietLog;
    VulmoDay() {
        engine::Files::SetDataFolderOverride(m_Folder.Path());
        test::LoadLayerTables();
    }
    ~VulmoDay() override {
        // The flag and the folder override are static and would otherwise carry over into the next
        // test of the same process.
        GameCustomisationData::bNewGame = false;
        engine::Files::SetDataFolderOverride("");
    }
    // A new game on Vulmo, as the runner's map option starts it, run until loading has finished.
    bool Start() {
        MapsConfiguration* config = MapsConfiguration::GetInstance();
        if (!config) return false;
        config->MapsInfo[0].IsUnlocked = true;
        if (!config->SetLevelToLoad(0)) return false;
        GameCustomisationData::bNewGame = true;
        engine::SceneManager::LoadScene("MainScene");
        // The limit makes a load that never finishes fail the test instead of hanging it. The loop
        // returns in the very frame that finishes loading, which the bell test relies on when it
        // looks at the first period and its bell.
        for (int frame = 0; frame < 600; ++frame) {
            m_App.Frames(1);
            ++m_Frames;
            if (LoadingManager::IsLoadingFinished()) return true;
        }
        return false;
    }
    test::ScratchFolder m_Folder;
    test::TestApp m_App;
    int m_Frames = 0;
};

TEST_F(VulmoDay, TheScheduleCoversTheDayWithItsTextsInBothTables) {
    ASSERT_TRUE(Start());
    const auto schedule = RoutineManager::GetMapRoutine();
    ASSERT_NE(schedule, nullptr) << "the scene's schedule for MinSecVulmo was refused (see the log)";
    EXPECT_EQ(schedule->startHour, 7);
    EXPECT_EQ(schedule->startMin, 50);
    // A negative index means that no period holds the hour, so a gap anywhere in the day shows up
    // with its hour.
    for (int h = 0; h < 24; ++h)
        EXPECT_GE(RoutineManager::FindPeriodIndex(*schedule, h), 0) << "hour " << h << " has no period";
    EXPECT_TRUE(WorldTime::IsPastBedTime()) << "7:50 is before the start hour + 1";
    EXPECT_EQ(WorldTime::LightsOutHour, 22);
    EXPECT_EQ(WorldTime::StartHour, 7);

    const auto& places = RoutineLocationsManager::RoutineLocations;
    ASSERT_NE(places[0].Get(), nullptr);
    EXPECT_EQ(places[0]->GetName(), "RollCallArea");
    // Together with the upper bound below, this keeps the place between -16 and -11 in y without
    // tying the test to an exact spot.
    EXPECT_LT(places[0]->GetTransform()->GetPosition().y, -11.0f)
        << "roll call is in the cell-block corridor";
    EXPECT_GT(places[0]->GetTransform()->GetPosition().y, -16.0f);
    for (size_t i : {1u, 2u, 4u, 5u, 6u})
        EXPECT_NE(places[i].Get(), nullptr) << "routine " << i << " has a place";
    EXPECT_NE(RoutineLocationsManager::JobLocations[static_cast<size_t>(eJobEnum::Kitchen)].Get(), nullptr);
    EXPECT_NE(RoutineLocationsManager::JobLocations[static_cast<size_t>(eJobEnum::Janitor)].Get(), nullptr);

    // The two lockdown texts are put in by hand because the loop below adds just the keys of the
    // schedule's own periods.
    std::vector<std::string> keys = {"Text.Clock.LockdownWarning", "Text.Clock.Lockdown"};
    for (const auto& p : schedule->routines) {
        keys.push_back(p.TextKey);
        // The key stored in the scene's schedule has to agree with the one the code derives from
        // the subtype, or the two would name the same period differently.
        EXPECT_EQ(p.TextKey, RoutineManager::GetSubRoutineString(p.RoutineSubType));
        EXPECT_NE(p.RoutineMusic, nullptr) << p.TextKey << " has no music";
    }
    for (const char* table : {"Resources/UI/LocalizationNew.csv", "Resources/UI/LocalizationAmazonTV.csv"}) {
        const std::string text = ReadText(test::DataPath(table));
        ASSERT_FALSE(text.empty()) << table;
        for (const std::string& key : keys) EXPECT_TRUE(HasEnglish(text, key)) << key << " in " << table;
    }
}

TEST_F(VulmoDay, TheBellRingsAtEachChangeAndThePeriodsMusicFollows) {
    ASSERT_TRUE(Start());
    SubTypes period = RoutineManager::GetCurrentRoutinePeriod();
    EXPECT_EQ(period, SubTypes::LightsOut) << "the frame that finishes loading starts the hour's period";
    EXPECT_TRUE(BellIsRinging());
    int changes = 0;
    // Counted from the end of loading: a slow build takes more frames to load, and the clock
    // only runs once it has finished.
    for (int frame = 0; frame < 1500; ++frame) {
        // One frame at a time, so that the bell is looked for in the same frame as the change;
        // after a longer step it could already have ended.
        m_App.Frames(1);
        if (RoutineManager::GetCurrentRoutinePeriod() == period) continue;
        period = RoutineManager::GetCurrentRoutinePeriod();
        ++changes;
        EXPECT_TRUE(BellIsRinging()) << "at the change to " << static_cast<int>(period);
    }
    // The clock starts at 7:50, so the loop has to run past 8:00 but stop before the next period.
    // A different frame count or clock speed would change this number.
    EXPECT_EQ(changes, 1) << "the morning roll call at 8";
    EXPECT_EQ(WorldTime::day, 1);
    EXPECT_EQ(WorldTime::hours, 8);
    EXPECT_EQ(period, SubTypes::MorningRollCall);
    EXPECT_EQ(CurrentMusic(), "Music/RollCall");

    RoutineManager::LockdownStarted();
    m_App.Frames(1);
    EXPECT_EQ(RoutineManager::ActiveRoutineType(), RoutineManager::Routines::Lockdown);
    EXPECT_TRUE(BellIsRinging());
    engine::GameObject* label = engine::GameObject::Find("LockdownTimer");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->ActiveSelf()) << "the countdown shows";
    // The type and the bell are checked after a single frame, but the music is given 300 more
    // before it is compared.
    m_App.Frames(300);
    EXPECT_EQ(CurrentMusic(), "Music/Lockdown");
    // The label is compared with the clock's own string, so the check holds however much of the
    // countdown has run off.
    EXPECT_EQ(label->GetComponent<LockdownTimer>()->strTimer, WorldTime::GetLockdownTimerAsString());

    // Sets the countdown just above the warning's threshold, so that the next two frames cross it
    // without playing through the whole lockdown.
    WorldTime::LockdownTimer = WorldTime::LockdownWarningTime + 1.0f;
    m_App.Frames(2);
    const auto boxes = engine::FindObjectsOfType<MessageBox>();
    ASSERT_EQ(boxes.size(), 1u) << "the warning shows in the level";
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "and pauses the game";
}

}  // namespace
