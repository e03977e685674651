// Day and night: the day level through dusk and dawn, the Day and Night events, and what the level
// writes into the map's materials.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "TestApp.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "regime/WorldDayNight.h"
#include "regime/WorldTime.h"
#include "world/MapMaterials.h"

namespace {

// Writes the static clock directly, without running the game. The seconds count from midnight, not
// from the minute, and must agree with the other two fields: 19:45 gives 19 * 3600 + 45 * 60 =
// 71100.
void SetClock(int h, int m, int s = 0) {
    WorldTime::hours = h;
    WorldTime::minutes = m;
    WorldTime::seconds = h * 3600 + m * 60 + s;
}

struct LevelCase {
    const char* name;
    int h, m;
    float level;
};

// GoogleTest finds this by the type's namespace and uses it to show a failing case as a time and a
// level instead of raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.h << ":" << c.m << " -> " << c.level;
}

class DayLevel : public ::testing::TestWithParam<LevelCase> {
protected:
    test::TestApp m_App;
};

// Sunset 20:00, sunrise 07:00, half an hour of dusk and dawn.
TEST_P(DayLevel, FollowsTheClock) {
    // No frame is run after the component is created, so the level has to come from the clock
    // alone.
    auto* light = engine::GameObject::Create("WorldLight")->AddComponent<WorldDayNight>();
    SetClock(GetParam().h, GetParam().m);
    EXPECT_NEAR(light->GetDayNightNormal(), GetParam().level, 1e-5f);
}

// The cases take the middle and the edges of both ramps. Dusk runs from 19:30 to 20:00, so 19:45
// is halfway and gives 0.5; dawn runs from 6:30 to 7:00, so 6:29 is still fully night.
INSTANTIATE_TEST_SUITE_P(Times, DayLevel,
                         testing::Values(LevelCase{.name = "Dusk", .h = 19, .m = 45, .level = 0.5f},
                                         LevelCase{.name = "Dawn", .h = 6, .m = 45, .level = 0.5f},
                                         LevelCase{.name = "Noon", .h = 12, .m = 0, .level = 1.0f},
                                         LevelCase{.name = "Night", .h = 23, .m = 0, .level = 0.0f},
                                         LevelCase{.name = "DuskBegins", .h = 19, .m = 30, .level = 1.0f},
                                         LevelCase{.name = "Sunset", .h = 20, .m = 0, .level = 0.0f},
                                         LevelCase{.name = "BeforeDawn", .h = 6, .m = 29, .level = 0.0f},
                                         LevelCase{.name = "Sunrise", .h = 7, .m = 0, .level = 1.0f}),
                         [](const testing::TestParamInfo<LevelCase>& i) {
                             // The name becomes part of the test's name, so it has to be unique
                             // and made of letters, digits or underscores.
                             return std::string(i.param.name);
                         });

// The material tables are static, so they are emptied before and after each test; leftovers would
// shift the layer numbers. The underground is added first and becomes layer 0, and the prison
// layer that the checks read is layer 1.
class WorldDayNightTest : public ::testing::Test {
protected:
    WorldDayNightTest() {
        MapMaterials::ClearMaterials();
        // Layer 0 (the underground) keeps its lights; the others follow the level.
        MapMaterials::AddMaterial(engine::Material::Create(nullptr, "u"), "Underground",
                                  MaterialType::MT_Light);
        for (MaterialType t :
             {MaterialType::MT_TileOrGameObject, MaterialType::MT_Shadow, MaterialType::MT_Light})
            MapMaterials::AddMaterial(engine::Material::Create(nullptr, "m"), "Prison", t);
        light = engine::GameObject::Create("WorldLight")->AddComponent<WorldDayNight>();
        light->DayColour = {1.0f, 1.0f, 1.0f, 1.0f};
        // Three different channels, so that a mixed-up channel or a colour left at white shows in
        // the checks.
        light->NightColour = {0.2f, 0.3f, 0.6f, 1.0f};
        WorldDayNight::Day.Add(this, &WorldDayNightTest::OnDay);
        WorldDayNight::Night.Add(this, &WorldDayNightTest::OnNight);
    }
    ~WorldDayNightTest() override { MapMaterials::ClearMaterials(); }
    void OnDay() { ++days; }
    void OnNight() { ++nights; }
    // Uses at(), so a layer that was not set up throws instead of reading outside the list.
    static const TilesetLayerMaterials& Layer() { return MapMaterials::m_LayerMaterials.at(1); }
    // Colours are stored by the material's position in the layer, not by its type, hence the
    // lookup through IndexOf.
    static float Alpha(MaterialType t) {
        return Layer().Colors.at(static_cast<size_t>(Layer().IndexOf(t))).a;
    }

    test::TestApp m_App;
    WorldDayNight* light = nullptr;
    int days = 0, nights = 0;
};

TEST_F(WorldDayNightTest, NightComesAtSunsetAndDayAtSunriseOnceEach) {
    SetClock(19, 50);
    // Ten minutes before sunset the level is about a third, yet this counts as day: the first
    // forced update raises Day, and Night waits for the end of the ramp.
    light->ForceDayNight();
    EXPECT_EQ(days, 1);
    EXPECT_FALSE(light->m_IsNight) << "the dusk has begun, the day has not ended";
    light->UpdateManager();
    // The last second before sunset, to show that the event comes with the hour and not a moment
    // early.
    SetClock(19, 59, 59);
    light->UpdateManager();
    EXPECT_EQ(nights, 0);
    SetClock(20, 0);
    light->UpdateManager();
    // The second update at the same time must raise nothing, since the event belongs to the change
    // and not to the state.
    light->UpdateManager();
    EXPECT_EQ(nights, 1);
    SetClock(6, 59, 59);
    light->UpdateManager();
    EXPECT_EQ(days, 1);
    SetClock(7, 0);
    light->UpdateManager();
    EXPECT_EQ(days, 2);
    EXPECT_EQ(nights, 1);

    // A jump of the clock (a night slept) is followed at once.
    SetClock(23, 0);
    // Day was the last event, so going from 7:00 straight to 23:00 raises Night once more, without
    // passing through the dusk.
    light->ForceDayNight();
    EXPECT_EQ(nights, 2);
    EXPECT_FLOAT_EQ(light->LastAlphaNormal, 0.0f);
}

TEST_F(WorldDayNightTest, TheLevelSetsShadowsLightsAndColourOnceAndDisabledLightingStaysAtFullDay) {
    SetClock(12, 0);
    light->UpdateDayNightLevels(light->GetDayNightNormal());
    EXPECT_FLOAT_EQ(Alpha(MaterialType::MT_Shadow), WorldDayNight::kDefaultShadowAlphaMax);
    EXPECT_FLOAT_EQ(Alpha(MaterialType::MT_Light), 0.0f);
    SetClock(23, 0);
    light->UpdateDayNightLevels(light->GetDayNightNormal());
    EXPECT_FLOAT_EQ(Alpha(MaterialType::MT_Shadow), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(MaterialType::MT_Light), WorldDayNight::kDefaultLightAlphaMax);
    const engine::Color night =
        Layer().Colors.at(static_cast<size_t>(Layer().IndexOf(MaterialType::MT_TileOrGameObject)));
    // At level 0 the colour is the night colour itself, with nothing of the day colour mixed in.
    EXPECT_FLOAT_EQ(night.b, 0.6f);
    EXPECT_FLOAT_EQ(night.r, 0.2f);

    // The same level is not written again: a change made meanwhile stays.
    MapMaterials::SetAllLayersMaterialsAlpha(MaterialType::MT_Light, 0.25f);
    light->UpdateDayNightLevels(0.0f);
    EXPECT_FLOAT_EQ(Alpha(MaterialType::MT_Light), 0.25f);

    // Shadows are gone at 2/7 and below, lights at 0.625 and above.
    EXPECT_FLOAT_EQ(WorldDayNight::ShadowFactor(2.0f / 7.0f), 0.0f);
    // A value just above 2/7 (about 0.286) shows that the shadows start right there; 0.6 does the
    // same for the lights just below 0.625.
    EXPECT_GT(WorldDayNight::ShadowFactor(0.3f), 0.0f);
    EXPECT_FLOAT_EQ(WorldDayNight::LightFactor(0.625f), 0.0f);
    EXPECT_GT(WorldDayNight::LightFactor(0.6f), 0.0f);

    // The clock still says 23:00, so the full-day values checked here come from the switch and not
    // from the hour.
    light->SetLightEnabled(false);
    EXPECT_FLOAT_EQ(light->LastAlphaNormal, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(MaterialType::MT_Shadow), WorldDayNight::kDefaultShadowAlphaMax);
    EXPECT_FLOAT_EQ(Alpha(MaterialType::MT_Light), 0.0f);
    const int before = nights;
    light->UpdateManager();
    EXPECT_FLOAT_EQ(light->LastAlphaNormal, 1.0f) << "frozen at full day";
    light->SetLightEnabled(true);
    EXPECT_FLOAT_EQ(light->LastAlphaNormal, 0.0f) << "enabling applies the night";
    // Switching the lighting off and on changes the look alone and must not announce another
    // night.
    EXPECT_EQ(nights, before);
}

}  // namespace
