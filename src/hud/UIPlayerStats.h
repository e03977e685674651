// The HUD's counters: money, health, heat, energy and followers, with the money and heat icon
// bumps and the follower counter's pulse and slide.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"

namespace engine {
class TweenPosition;
class TweenScale;
class UILabel;
}  // namespace engine
class CharacterStats;

// Polls every frame and writes a label only when its value changes (the cached values start at
// -1, so the first frame shows every counter and pulses the follower counter). Incomplete editor
// data is logged at start; the counters whose labels exist go on working.
//
// Layout the data keeps to: the follower label carries a scale tween (the pulse) and its parent a
// position tween (the slide in, forward, and out, backwards); the money and heat labels each have
// a sibling icon with a position tween (the bump, rising 20 units and back by its curve).
class UIPlayerStats : public engine::Component {
public:
    static constexpr float m_fTweenDeltaY = 20.0f;

    engine::Ref<CharacterStats> m_Player;
    engine::Ref<engine::UILabel> m_label_money;
    engine::Ref<engine::UILabel> m_label_health;
    engine::Ref<engine::UILabel> m_label_energy;
    engine::Ref<engine::UILabel> m_label_guard_Aggro;
    engine::Ref<engine::UILabel> m_label_minion_folow;
    int m_iPrevMinionCount = -1;
    engine::Ref<engine::TweenScale> m_tween_minion_scale;
    engine::Ref<engine::TweenPosition> m_tween_minion_position;
    engine::Ref<engine::TweenPosition> m_heat_icon_position_tween;
    std::string m_heat_last_value = "0";
    engine::Ref<engine::TweenPosition> m_cash_icon_position_tween;
    std::string m_cash_last_value = "0";
    // Last values shown; energy keeps the fatigue value.
    int newMoney = -1;
    int newHealth = -1;
    int newAggro = -1;
    int newEnergy = -1;
    int newMinions = -1;

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<UIPlayerStats>& f);

private:
    // The stats of the level's player, once there is one.
    void FindPlayer();
    void UpdateMoney();
    void UpdateHeat();
    void UpdateMinions();
    // Shows value on the label; bumps the icon when it rose past the last text (unless a bump
    // still plays) and makes the text the last one.
    static void ShowRising(engine::UILabel& label, int value, std::string& lastValue,
                           engine::TweenPosition* icon);
    static void Bump(engine::TweenPosition& tween);
};
