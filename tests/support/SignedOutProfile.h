// A test on a profile of its own in a scratch folder, with the recording games service whose
// automatic sign-in after the profile loads fails: the tests sign in themselves.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "RecordingGamesService.h"
#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "framework/ExtendedSave.h"

namespace test {

class SignedOutProfile : public ::testing::Test {
protected:
    // The profile is loaded (one frame run) when this returns.
    void SetUp() override {
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        m_App = std::make_unique<TestApp>(0.5);
        service = RecordingGamesService::Install();
        service->signInSucceeds = false;
        profile = engine::GameObject::Create("Profile")->AddComponent<ExtendedSave>();
        m_App->Frames(1);
    }
    void TearDown() override {
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
    }

    ScratchFolder m_Dir;
    std::unique_ptr<TestApp> m_App;
    RecordingGamesService* service = nullptr;
    ExtendedSave* profile = nullptr;
};

}  // namespace test
