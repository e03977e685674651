// Day and night over the prison: the day level from the clock, the tile colour, the shadow and light
// layers, and the class-wide Day and Night events.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/BaseManager.h"

// On the level object "WorldLight". The level runs from 1 (full day) to 0 (full night) over a
// dusk before sunset and a dawn before sunrise, gameMinutesToLerp long each; Night is raised at
// sunset and Day at sunrise. The world floors manager switches the lighting off underground under
// the spot light (frozen at full day, no events) and on elsewhere.
class WorldDayNight : public BaseManager {
public:
    using WorldEvent = engine::Event<>;

    static constexpr float kDefaultShadowAlphaMax = 145.0f / 255.0f;
    static constexpr float kDefaultLightAlphaMax = 228.0f / 255.0f;
    // The root objects are grandchildren of this object (the map loader's: map, then layers).
    static constexpr const char* kGameWorldName = "MapLoader";
    static constexpr const char* kShadowRootName = "PrisonShadows";
    static constexpr const char* kLightRootName = "PrisonLights";

    // Emptied when a WorldDayNight wakes; characters with a torch subscribe at start.
    static inline WorldEvent Night;
    static inline WorldEvent Day;

    engine::Color NightColour{0.22f, 0.27f, 0.5f, 1.0f};
    engine::Color DayColour{1.0f, 1.0f, 1.0f, 1.0f};
    float ShadowAlphaMax = kDefaultShadowAlphaMax;
    float LightAlphaMax = kDefaultLightAlphaMax;
    // The level last applied; -1 before the first.
    float LastAlphaNormal = -1.0f;
    int SunsetHour = 20;
    int SunsetMin = 0;
    int SunriseHour = 7;
    int SunriseMin = 0;
    int gameMinutesToLerp = 30;
    bool lightEnabled = true;
    engine::Ref<engine::GameObject> m_shadowRootObject;
    engine::Ref<engine::GameObject> m_lightRootObject;
    bool m_IsNight = false;

    // From the sunset hour and minute of the clock until the sunrise hour and minute.
    bool IsNight() const;
    // Night or Day raised by the clock, then the lighting applied at once.
    void ForceDayNight();
    // No change when already so. Enabling applies the current lighting; disabling freezes it at
    // full day (level 1, full shadows, no lights).
    void SetLightEnabled(bool bEnabled);
    bool IsLightEnabled() const { return lightEnabled; }

    // The level of the clock: 1 by day, 0 by night, blending over the L seconds before sunset
    // (down) and before sunrise (up).
    float GetDayNightNormal() const;
    // Shadows max(0, n - 0.4 (1 - n)), lights max(0, m - 0.6 (1 - m)) with m = 1 - n (roots hidden
    // at 0), the tile colour blended night to day; nothing when n is the level last applied.
    void UpdateDayNightLevels(float n);
    static float ShadowFactor(float n);
    static float LightFactor(float n);

    // A new level's lighting drops the subscribers of the last one.
    void Awake() override;
    void StartManager() override;
    void UpdateManager() override;

    static void DescribeFields(engine::FieldTable<WorldDayNight>& f);

private:
    void FindRoots();
    void ApplyFactors(float shadows, float lights, engine::Color colour);
};
