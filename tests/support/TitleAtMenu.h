// The shipped title scene opened straight at its main menu, as a returning player sees it.
#pragma once

#include "TestApp.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "frontend/StartUp.h"
#include "frontend/TitleScreen.h"

namespace test {

// Loads "TitleScene" opening at the menu and runs frames until its title screen is up, then ten
// more; null when it never comes on.
inline TitleScreen* OpenTitleAtMenu(TestApp& app) {
    StartUp::m_bShownBefore = true;
    TitleScreen::OpeningLocation = TitleScreen::OpenLocation::MainMenu;
    engine::SceneManager::LoadScene("TitleScene");
    TitleScreen* title = nullptr;
    for (int i = 0; i < 60 && !title; ++i) {
        app.Frames(1);
        title = engine::FindObjectOfType<TitleScreen>();
    }
    if (title) app.Frames(10);
    return title;
}

}  // namespace test
