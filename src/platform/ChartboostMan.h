// The advert hook the menus call. No advert service is part of the game: every hook shows nothing.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

class ChartboostMan : public engine::Component {
public:
    // Where an interstitial would be asked for; empty.
    static inline std::string CBLocation_Startup;
    static inline std::string CBLocation_HomeScreen;
    static inline std::string CBLocation_LevelComplete;

    // The advert service's object template (not read).
    engine::Template* chartboostPrefab = nullptr;

    // The service's object exists: never, so false.
    static bool IsInited() { return static_cast<bool>(ms_chartboostObject); }
    // False: the caller takes its own action.
    static bool ShowMoreGame() { return false; }
    // Nothing is shown; counted for tests.
    static void ShowInterstitial(const std::string& location);
    static int InterstitialsAsked() { return ms_interstitialsAsked; }
    static void ResetStatics() { ms_interstitialsAsked = 0; }

    static void DescribeFields(engine::FieldTable<ChartboostMan>& f);

private:
    static inline engine::Ref<engine::GameObject> ms_chartboostObject;
    static inline int ms_interstitialsAsked = 0;
};
