// A headless level for the save registry's tests: private folders, a selected map and the registry.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ScratchFolder.h"
#include "TestApp.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "framework/SaveGame.h"
#include "regime/RoutineManager.h"
#include "regime/WorldTime.h"
#include "world/MapData.h"
#include "world/MapsConfiguration.h"

namespace savetest {

// Gives each test a running headless app, one selected map and a live save registry, with save
// files and preferences kept in a scratch folder. SetUp redirects the folders first, then starts
// the app and adds the map list and the registry; TearDown ends the app before it undoes the
// redirection. Make adds registered objects, and Write and Load pass whole saves through the
// registry as text.
class SaveLevel : public ::testing::Test {
protected:
    static constexpr const char* kMapName = "Test Prison";

    void SetUp() override {
        engine::Files::SetDataFolderOverride(m_Dir / "data");
        engine::PreferenceStore::SetFilePath(m_Dir / "prefs.xml");
        ResetClockAndRoutine();
        m_App = std::make_unique<test::TestApp>();
        m_Maps = engine::GameObject::Create("Maps")->AddComponent<MapsConfiguration>();
        MapData map;
        map.MapName = kMapName;
        map.MapID = 100;
        m_Maps->MapsInfo.push_back(map);
        // Selects the entry just added, the only one in the list.
        m_Maps->LevelIndex = 0;
        m_Save = engine::GameObject::Create("SaveGame")->AddComponent<SaveGame>();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against another
        // registry.
        ASSERT_EQ(SaveGame::Instance(), m_Save);
    }

    void TearDown() override {
        // The app goes first, while the folders still point into m_Dir, so anything written during
        // shutdown lands there.
        m_App.reset();
        engine::Files::SetWriteFaultHook({});
        engine::Files::SetDataFolderOverride("");
        engine::PreferenceStore::SetFilePath("");
        ResetClockAndRoutine();
    }

    // The clock and routine are static and outlive a test, so they are reset on both sides of it.
    static void ResetClockAndRoutine() {
        RoutineManager::c_ActiveRoutine.reset();
        WorldTime::day = 1;
        WorldTime::hours = 0;
        WorldTime::minutes = 0;
        WorldTime::seconds = 0;
    }

    template <class T>
    T* Make(const std::string& name) {
        T* t = engine::GameObject::Create(name)->AddComponent<T>();
        t->Register();
        return t;
    }

    // The whole save as text in that format, through the registry.
    std::string Write(SaveGame::SaveType format) {
        std::string out, error;
        EXPECT_TRUE(m_Save->WriteSaveText(format, out, error)) << error;
        return out;
    }
    // Loads a save's text of that format; false (and a failure) when it is refused.
    bool Load(SaveGame::SaveType format, const std::string& text) {
        std::string error;
        const bool ok = format == SaveGame::SaveType::Original ? m_Save->LoadXmlText(text, "save.xml", error)
                                                               : m_Save->LoadBasicJSonText(text, error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }

    std::string TypedTextPath() const { return SaveGame::FormatSaveName_BasicJSon(kMapName); }
    std::string XmlPath() const { return SaveGame::FormatSaveName(kMapName); }

    // Declared before m_App, so it is destroyed after it.
    test::ScratchFolder m_Dir;
    std::unique_ptr<test::TestApp> m_App;
    MapsConfiguration* m_Maps = nullptr;
    SaveGame* m_Save = nullptr;
};

}  // namespace savetest
