// The sound manager's profile settings: read once the profile has loaded, applied, stored, and
// the defaults after a failed load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "framework/Encryption.h"
#include "framework/ExtendedSave.h"
#include "framework/SoundManager.h"

namespace sound_settings_test {

using engine::Files;
using State = SoundManager::MusicState;

// Takes the sound manager through whole runs of a game in a scratch folder and checks what it
// plays and what it stores. A test first puts an encrypted profile on disk, or leaves none, then
// calls Run to build a new app with the profile store and the sound manager on one object. The
// files outlive the app, so a second Run within a test reads what the first one wrote. Results are
// read from the manager, the global listener volume, the store and the audible sounds. The store
// and sound pointers are null before the first Run and replaced by each later one.
class SoundSettings : public testing::Test {
protected:
    void SetUp() override {
        // Both paths are static settings, so TearDown has to set them back to empty, or the next
        // test would go on using this test's folder.
        Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
    }
    void TearDown() override {
        // The app goes first, while the overrides still hold, so that anything written as its
        // objects are destroyed lands in the scratch folder.
        m_App.reset();
        Files::SetWriteFaultHook({});
        Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }
    // A new run: the profile store and the sound manager on the persistent object, title music.
    void Run() {
        // Without this reset the new app would be built while the old one still lives, because the
        // assignment deletes the old object only after make_unique has returned.
        m_App.reset();
        m_App = std::make_unique<test::TestApp>(0.1);
        engine::GameObject* persist = engine::GameObject::Create("Persist");
        store = persist->AddComponent<ExtendedSave>();
        sound = persist->AddComponent<SoundManager>();
        sound->StartupClip = m_Title.get();
    }
    // Relies on the data folder override from SetUp. A failed ASSERT leaves only this helper, so
    // the calling test carries on with the failure recorded.
    void WriteProfile(const std::string& xml) {
        ASSERT_TRUE(Files::CreateFolders(m_Dir / "data"));
        ASSERT_TRUE(Files::WriteBytes(ExtendedSave::SaveFilePath(), Encryption::EncryptData(xml)));
    }
    // Lists each audible sound as clip@volume with a trailing space, so silence gives an empty
    // string. The volume is cut to four characters, not rounded: 0.4 prints as 0.400000 and
    // becomes 0.40.
    static std::string MusicHeard() {
        std::string out;
        for (const engine::PlayingSound& p : engine::AudioModule::Get()->GetAudibleSounds()) {
            out += p.clip + "@" + std::to_string(p.volume).substr(0, 4) + " ";
        }
        return out;
    }

    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    // Owned by the fixture and not by the app, so one clip serves every Run of a test. TearDown
    // destroys the app before this member goes.
    std::unique_ptr<engine::AudioClip> m_Title =
        engine::AudioClip::Create("Title", std::vector<int16_t>(44100 * 30, 1000), 1);
    ExtendedSave* store = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundSettings, StoredSettingsAreAppliedOnceTheProfileHasLoaded) {
    WriteProfile(
        "<ExtendedSave><MusicStatus>1</MusicStatus><MusicVolume>0.4</MusicVolume>"
        "<SoundStatus>0</SoundStatus><SoundVolume>0</SoundVolume></ExtendedSave>");
    Run();
    EXPECT_FLOAT_EQ(sound->GetSoundVolume(), 0.5f) << "until the profile is read";
    m_App->Frames(1);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.5f)
        << "the profile loads at the end of the first frame";
    m_App->Frames(1);
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.0f);
    m_App->Frames(30);
    // The listener volume is 0 at this point, yet the title is listed at 0.40, so the volume
    // compared here is the clip's own, before the listener's is applied.
    EXPECT_EQ(MusicHeard(), "Title@0.40 ") << "the title music fades in to the stored volume";
}

TEST_F(SoundSettings, MusicSwitchedOffInTheProfileStaysOff) {
    WriteProfile("<ExtendedSave><MusicStatus>0</MusicStatus><MusicVolume>0</MusicVolume></ExtendedSave>");
    Run();
    m_App->Frames(30);
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_EQ(sound->GetMusicState(), State::Disabled);
    EXPECT_EQ(MusicHeard(), "");
    EXPECT_TRUE(sound->IsSoundOn()) << "a missing key reads as its default";
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
}

TEST_F(SoundSettings, ChangesAreStoredAndReadBackByTheNextRun) {
    Run();
    m_App->Frames(3);
    EXPECT_TRUE(sound->IsMusicOn()) << "no profile file: the defaults";
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
    // The fallback of -1 is no valid status, so a key that was never stored can't pass for a
    // stored 0 or 1.
    EXPECT_EQ(store->GetInt(SoundManager::sMusicStatus, -1), 1) << "applying the settings stores them";
    EXPECT_EQ(store->GetInt(SoundManager::sSoundStatus, -1), 1);

    // What the options screen does to switch both off.
    sound->SetMusicVolume(0.0f, true);
    sound->SetMusic(false);
    sound->SetSoundVolume(0.0f);
    sound->SetSound(false);
    // Without the save flag only the running manager takes 0.6; the store keeps 0, which is what
    // the next run reads.
    sound->SetMusicVolume(0.6f, false);
    EXPECT_FLOAT_EQ(store->GetFloat(SoundManager::sMusicVolume, -1.0f), 0.0f) << "not stored without save";
    EXPECT_EQ(store->GetInt(SoundManager::sMusicStatus, -1), 0);
    EXPECT_FLOAT_EQ(store->GetFloat(SoundManager::sSoundVolume, -1.0f), 0.0f);
    EXPECT_EQ(store->GetInt(SoundManager::sSoundStatus, -1), 0);
    m_App->Frames(1);
    EXPECT_EQ(store->result(), ExtSaveResult::kSuccess) << "written one frame after the change";

    Run();
    m_App->Frames(3);
    EXPECT_FALSE(sound->IsMusicOn());
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 0.0f);
    EXPECT_EQ(MusicHeard(), "");

    // And on again, with the toggles.
    sound->SetMusicVolume(1.0f, true);
    // Both switches were loaded as off, so one toggle each turns them on.
    sound->ToggleMusic();
    sound->SetSoundVolume(1.0f);
    sound->ToggleSound();
    m_App->Frames(3);
    EXPECT_EQ(MusicHeard(), "Title@1.00 ") << "back at once, no fade-in";
    EXPECT_EQ(store->GetInt(SoundManager::sMusicStatus, -1), 1);
    EXPECT_EQ(store->GetInt(SoundManager::sSoundStatus, -1), 1);
}

TEST_F(SoundSettings, AFailedProfileLoadGivesTheDefaults) {
    WriteProfile("<NotAProfile/>");
    // The fresh profile that replaces the broken one cannot be written either.
    Files::SetWriteFaultHook([](const std::string&) { return true; });
    Run();
    m_App->Frames(3);
    EXPECT_NE(store->result(), ExtSaveResult::kSuccess) << "the store never reaches success";
    EXPECT_TRUE(sound->IsMusicOn());
    EXPECT_TRUE(sound->IsSoundOn());
    EXPECT_FLOAT_EQ(sound->GetMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f) << "not left at 0.5";

    // A broken profile that cannot be moved aside leaves the store failed for the run.
    Files::SetWriteFaultHook({});
    WriteProfile("<NotAProfile/>");
    // Clears the path of a file the first half may have left, as a folder can't be created over a
    // file. The folder made next isn't empty, so it blocks the rename of the broken profile.
    Files::Delete(ExtendedSave::SaveFilePath() + ".broken");
    ASSERT_TRUE(Files::CreateFolders(ExtendedSave::SaveFilePath() + ".broken/in the way"));
    Run();
    m_App->Frames(3);
    EXPECT_EQ(store->result(), ExtSaveResult::kFailure);
    EXPECT_TRUE(sound->IsSoundOn());
    EXPECT_FLOAT_EQ(engine::AudioListener::GetVolume(), 1.0f);
}

}  // namespace sound_settings_test
