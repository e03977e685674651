// The title scene headless at its main menu, on a profile folder of its own, for benchmarks that
// draw title frames into a software target.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"
#include "support/FirstPrison.h"

namespace bench {

class HeadlessTitle {
public:
    static constexpr double kDt = 1.0 / 60.0;

    // `folder` names the scratch profile folder under /tmp. title() is null when the scene
    // did not come up.
    explicit HeadlessTitle(const char* folder) {
        engine::Log::SetStderrEnabled(false);
        std::string pattern = std::string("/tmp/") + folder + "-XXXXXX";
        if (const char* made = mkdtemp(pattern.data())) m_Dir = made;
        engine::Files::SetDataFolderOverride(m_Dir);
        engine::ApplicationOptions o;
        o.headless = true;
        o.fixedFrameTime = kDt;
        m_App = std::make_unique<engine::Application>(o);
        test::LoadLayerTables();
        StartUp::m_bShownBefore = true;
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::MainMenu;
        engine::SceneManager::LoadScene("TitleScene");
        for (int i = 0; i < 200 && !m_Title; ++i) {
            m_App->Frame(kDt);
            m_Title = engine::FindObjectOfType<TitleScreen>();
        }
        if (m_Title) Frames(30);
    }
    ~HeadlessTitle() {
        m_App.reset();
        engine::Files::SetDataFolderOverride("");
        TitleScreen::OpeningLocation = TitleScreen::OpenLocation::PressA;
        std::error_code ec;
        if (!m_Dir.empty()) std::filesystem::remove_all(m_Dir, ec);
        engine::Log::SetStderrEnabled(true);
    }
    HeadlessTitle(const HeadlessTitle&) = delete;
    HeadlessTitle& operator=(const HeadlessTitle&) = delete;

    TitleScreen* title() const { return m_Title; }
    // Untimed frames, not drawn.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_App->Frame(kDt);
    }
    // One frame, drawn into the target.
    void Frame(engine::RenderDevice& target) {
        m_App->Frame(kDt);
        target.Clear({0, 0, 0, 255});
        engine::RenderModule::Get()->RenderScreenTo(target);
    }

private:
    std::string m_Dir;
    std::unique_ptr<engine::Application> m_App;
    TitleScreen* m_Title = nullptr;
};

}  // namespace bench
