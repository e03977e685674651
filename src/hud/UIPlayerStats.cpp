// The HUD's counters and their small animations.
#include "hud/UIPlayerStats.h"

#include <charconv>

#include "ai/AICharacter_Guards.h"
#include "characters/Character.h"
#include "characters/CharacterStats.h"
#include "characters/Player.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/TweenScale.h"
#include "engine/ui/UILabel.h"

// Shows the player's money, health, energy and follower count and the guards' heat on HUD labels,
// and animates a few of the changes. Start finds the player's stats and the tweens; Update then
// reads the current values each frame and compares them with the cached ones, so an unchanged
// value costs no label write. Money and heat share one path, ShowRising and then Bump, which lifts
// the icon when the number grows. Followers take their own path, with a scale pulse on every
// change and a slide when the count leaves or reaches zero.
ENGINE_REGISTER_COMPONENT(UIPlayerStats)

namespace {

// The shown text as a whole number; 0 when it is none.
int ShownNumber(const std::string& text) {
    // from_chars leaves value untouched when it finds no number or one too big for an int, so the
    // 0 set here is the fallback.
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The first position tween below the label's parent (the parent itself not included).
engine::TweenPosition* IconTween(engine::UILabel* label) {
    engine::Transform* parent = label ? label->GetTransform()->GetParent() : nullptr;
    if (!parent) return nullptr;
    for (engine::Transform* child : parent->GetChildren()) {
        if (auto* t = child->GetGameObject()->GetComponentInChildren<engine::TweenPosition>(true)) return t;
    }
    return nullptr;
}

}  // namespace

void UIPlayerStats::DescribeFields(engine::FieldTable<UIPlayerStats>& f) {
    ENGINE_FIELD(f, m_label_money);
    ENGINE_FIELD(f, m_label_health);
    ENGINE_FIELD(f, m_label_energy);
    ENGINE_FIELD(f, m_label_guard_Aggro);
    ENGINE_FIELD(f, m_label_minion_folow);
}

void UIPlayerStats::Start() {
    if (engine::GameObject* go = engine::GameObject::Find("Player"))
        m_Player = go->GetComponent<CharacterStats>();
    if (!m_label_money || !m_label_health || !m_label_energy || !m_label_guard_Aggro || !m_label_minion_folow)
        engine::Log::Error("Please make sure that all of the public variables are set in the editor.",
                           GetName());
    if (engine::UILabel* minions = m_label_minion_folow.Get()) {
        m_tween_minion_scale = minions->GetGameObject()->GetComponent<engine::TweenScale>();
        engine::Transform* parent = minions->GetTransform()->GetParent();
        if (parent) m_tween_minion_position = parent->GetGameObject()->GetComponent<engine::TweenPosition>();
    }
    // Only logged: the tweens are fetched again through Get() and tested before each use, so the
    // counter still works without them.
    if (!m_tween_minion_scale || !m_tween_minion_position) {
        engine::Log::Error("Error finding minion count tweens for." + GetName(), GetName());
    }
    // Both tweens rest until UpdateMinions enables them, so neither plays before the count has
    // changed.
    if (engine::TweenScale* t = m_tween_minion_scale.Get()) t->SetEnabled(false);
    if (engine::TweenPosition* t = m_tween_minion_position.Get()) t->SetEnabled(false);
    m_heat_icon_position_tween = IconTween(m_label_guard_Aggro.Get());
    m_cash_icon_position_tween = IconTween(m_label_money.Get());
}

void UIPlayerStats::FindPlayer() {
    Player* player = Player::GetInstance();
    Character* character = player ? player->character.Get() : nullptr;
    if (character) m_Player = character->stats;
}

void UIPlayerStats::Update() {
    // The player may join the level after the HUD started.
    if (!m_Player) FindPlayer();
    CharacterStats* stats = m_Player.Get();
    // UpdateMoney dereferences m_Player without a test of its own, so it may run only when stats
    // were found.
    if (stats) UpdateMoney();
    if (engine::UILabel* label = m_label_health.Get(); label && stats) {
        const int health = static_cast<int>(stats->health());
        if (health != newHealth) {
            newHealth = health;
            label->SetText(std::to_string(health));
        }
    }
    UpdateHeat();
    if (engine::UILabel* label = m_label_energy.Get(); label && stats) {
        const int fatigue = static_cast<int>(stats->fatigue());
        if (fatigue != newEnergy) {
            // The cache holds fatigue while the label shows what is left of 100: fatigue 30 is
            // cached as 30 and shown as 70.
            newEnergy = fatigue;
            label->SetText(std::to_string(100 - fatigue));
        }
    }
    UpdateMinions();
}

void UIPlayerStats::UpdateMoney() {
    engine::UILabel* label = m_label_money.Get();
    const int money = m_Player->money;
    if (!label || money == newMoney) return;
    newMoney = money;
    ShowRising(*label, money, m_cash_last_value, m_cash_icon_position_tween.Get());
}

void UIPlayerStats::UpdateHeat() {
    engine::UILabel* label = m_label_guard_Aggro.Get();
    // Heat is read from the guards' class and not from the player, so this counter also runs
    // before a player is found.
    const int heat = static_cast<int>(AICharacter_Guards::GetHeat());
    if (!label || heat == newAggro) return;
    newAggro = heat;
    ShowRising(*label, heat, m_heat_last_value, m_heat_icon_position_tween.Get());
}

void UIPlayerStats::ShowRising(engine::UILabel& label, int value, std::string& lastValue,
                               engine::TweenPosition* icon) {
    std::string shown = std::to_string(value);
    label.SetText(shown);
    // Both sides are compared as numbers, since as text "9" would rank above "10". Going from 50
    // to 80 bumps the icon; falling to 30 does not, but 30 becomes the new mark, so 40 bumps
    // again.
    if (ShownNumber(shown) > ShownNumber(lastValue) && icon && !icon->IsPlaying()) Bump(*icon);
    lastValue = std::move(shown);
}

void UIPlayerStats::Bump(engine::TweenPosition& tween) {
    // The current position becomes the resting point, which is why ShowRising starts no bump while
    // one plays: a start read in mid-flight would leave the icon higher each time. From y 10 the
    // tween's far end is y 30.
    const engine::Vector3 from = tween.GetTransform()->GetLocalPosition();
    tween.m_From = from;
    tween.m_To = {from.x, from.y + m_fTweenDeltaY, from.z};
    tween.SetEnabled(true);
    tween.ResetToBeginning();
    tween.PlayForward();
}

void UIPlayerStats::UpdateMinions() {
    engine::UILabel* label = m_label_minion_folow.Get();
    Player* player = Player::GetInstance();
    const int count = player ? player->GetNumMinions() : 0;
    if (!label || count == newMinions) return;
    newMinions = count;
    label->SetText(std::to_string(count));
    if (engine::TweenScale* pulse = m_tween_minion_scale.Get()) {
        pulse->SetEnabled(true);
        // Drops the callback of a pulse that was cut short by a new count, so that callbacks do
        // not pile up. The new one runs once; otherwise the end of the reverse run would start
        // another reverse.
        pulse->ClearOnFinished();
        engine::Ref<engine::TweenScale> ref(pulse);
        pulse->AddOnFinishedOneShot(
            [ref] {
                if (engine::TweenScale* t = ref.Get()) t->PlayReverse();
            },
            this);
        pulse->PlayForward();
    }
    const int previous = m_iPrevMinionCount;
    if (engine::TweenPosition* slide = m_tween_minion_position.Get()) {
        // Slides only on the edges: 0 to 2 slides in, 2 to 3 stays put, 3 to 0 slides out. The
        // very first count meets a previous value of -1 and moves nothing.
        if (previous == 0 && count > 0) {
            slide->SetEnabled(true);
            slide->PlayForward();
        } else if (count == 0 && previous > 0) {
            slide->SetEnabled(true);
            slide->PlayReverse();
        }
    }
    m_iPrevMinionCount = count;
}
