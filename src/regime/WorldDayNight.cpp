// Day and night lighting and its events.
#include "regime/WorldDayNight.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "regime/WorldTime.h"
#include "world/MapMaterials.h"

// Turns the world clock into a light level and applies it to shadows, lights and tile colour. Each
// UpdateManager computes the level and then compares night with the stored m_IsNight, raising
// Night or Day through ForceDayNight when they differ. StartManager must find the root objects
// before the first ForceDayNight, or their visibility would not be set by it.
ENGINE_REGISTER_COMPONENT(WorldDayNight)

void WorldDayNight::Awake() {
    Night.Clear();
    Day.Clear();
}

bool WorldDayNight::IsNight() const {
    const int h = WorldTime::hours, m = WorldTime::minutes;
    // Night spans midnight, so either test is enough. With the default hours 23:30 passes the
    // first and 03:00 the second.
    const bool afterSunset = h > SunsetHour || (h == SunsetHour && m >= SunsetMin);
    const bool beforeSunrise = h < SunriseHour || (h == SunriseHour && m < SunriseMin);
    return afterSunset || beforeSunrise;
}

float WorldDayNight::GetDayNightNormal() const {
    const float t =
        static_cast<float>(WorldTime::hours * 3600 + WorldTime::minutes * 60 + WorldTime::seconds % 60);
    const float r = static_cast<float>(SunriseHour * 3600 + SunriseMin * 60);
    const float s = static_cast<float>(SunsetHour * 3600 + SunsetMin * 60);
    const float L = static_cast<float>(gameMinutesToLerp * 60);
    if (t >= r) {
        if (t >= s) return 0.0f;
        // With sunset at 20:00 and 30 minutes of blending, 19:45 gives (72000 - 71100) / 1800 =
        // 0.5. The test on L keeps a blend of zero minutes from dividing by zero.
        if (L != 0.0f && t >= s - L) return (s - t) / L;
        return 1.0f;
    }
    if (L != 0.0f && t >= r - L) return 1.0f - (r - t) / L;
    return 0.0f;
}

// Shadows are gone before full night: 0.5 gives 0.3, and from about 0.29 down the result is 0.
float WorldDayNight::ShadowFactor(float n) {
    return std::max(0.0f, n - 0.4f * (1.0f - n));
}

// Lights wait until dusk is well under way: they stay at 0 down to a level of 0.625, and 0.5 gives
// 0.2.
float WorldDayNight::LightFactor(float n) {
    const float m = 1.0f - n;
    return std::max(0.0f, m - 0.6f * (1.0f - m));
}

void WorldDayNight::UpdateDayNightLevels(float n) {
    if (n == LastAlphaNormal) return;
    ApplyFactors(ShadowFactor(n), LightFactor(n), engine::Color::Lerp(NightColour, DayColour, n));
    LastAlphaNormal = n;
}

void WorldDayNight::ApplyFactors(float shadows, float lights, engine::Color colour) {
    if (engine::GameObject* root = m_shadowRootObject.Get()) root->SetActive(shadows != 0.0f);
    MapMaterials::SetAllLayersMaterialsAlpha(MaterialType::MT_Shadow, shadows * ShadowAlphaMax);
    if (engine::GameObject* root = m_lightRootObject.Get()) root->SetActive(lights != 0.0f);
    MapMaterials::SetRangeLayersMaterialsAlpha(1, 99, MaterialType::MT_Light, lights * LightAlphaMax);
    MapMaterials::SetAllLayersColour(colour);
}

void WorldDayNight::ForceDayNight() {
    m_IsNight = IsNight();
    if (m_IsNight) {
        Night.Raise();
    } else {
        Day.Raise();
    }
    UpdateDayNightLevels(GetDayNightNormal());
}

void WorldDayNight::SetLightEnabled(bool bEnabled) {
    if (lightEnabled == bEnabled) return;
    lightEnabled = bEnabled;
    if (bEnabled) {
        UpdateDayNightLevels(GetDayNightNormal());
        return;
    }
    // Records full day as the level applied, so switching on again by day has nothing to redo.
    // ApplyFactors is called directly because UpdateDayNightLevels would skip a level equal to the
    // last one.
    LastAlphaNormal = 1.0f;
    ApplyFactors(1.0f, 0.0f, DayColour);
}

void WorldDayNight::FindRoots() {
    const engine::GameObject* world = engine::GameObject::Find(kGameWorldName);
    if (!world) return;
    for (const engine::Transform* child : world->GetTransform()->GetChildren()) {
        for (const engine::Transform* grandchild : child->GetChildren()) {
            engine::GameObject* go = grandchild->GetGameObject();
            // The first match is kept, and a root already set from the fields is not replaced.
            if (!m_shadowRootObject && go->GetName() == kShadowRootName) m_shadowRootObject = go;
            if (!m_lightRootObject && go->GetName() == kLightRootName) m_lightRootObject = go;
        }
    }
}

void WorldDayNight::StartManager() {
    FindRoots();
    ForceDayNight();
}

void WorldDayNight::UpdateManager() {
    if (!lightEnabled) return;
    UpdateDayNightLevels(GetDayNightNormal());
    // While the lighting is off m_IsNight stays as it was, so a sunset or sunrise passed in that
    // time is raised on the first update after switching on, if night and day still differ.
    if (m_IsNight != IsNight()) ForceDayNight();
}

void WorldDayNight::DescribeFields(engine::FieldTable<WorldDayNight>& f) {
    ENGINE_FIELD(f, NightColour);
    ENGINE_FIELD(f, DayColour);
    ENGINE_FIELD(f, ShadowAlphaMax);
    ENGINE_FIELD(f, LightAlphaMax);
    ENGINE_FIELD(f, SunsetHour);
    ENGINE_FIELD(f, SunsetMin);
    ENGINE_FIELD(f, SunriseHour);
    ENGINE_FIELD(f, SunriseMin);
    ENGINE_FIELD(f, gameMinutesToLerp);
    ENGINE_FIELD(f, lightEnabled);
    ENGINE_FIELD(f, m_shadowRootObject);
    ENGINE_FIELD(f, m_lightRootObject);
}
