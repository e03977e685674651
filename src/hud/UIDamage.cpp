// Floating stat pop-ups: start and drift, colours, icon, and the fade that removes them.
#include "hud/UIDamage.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "hud/WorldLabelUnits.h"
#include "input_ui/UICameraHelper.h"

// Shows a short-lived number or text with an optional icon that drifts and fades over a world
// position. An Attach overload picks the label and turns the other one off, then DoAttach works
// out start and target, sets text, colours and icon, and starts Move. Move interpolates between
// the two stored points until the lifetime is over and then destroys the whole object, so an
// instance serves for one pop-up.
ENGINE_REGISTER_COMPONENT(UIDamage)

void UIDamage::DescribeFields(engine::FieldTable<UIDamage>& f) {
    ENGINE_FIELD(f, m_label_Damage);
    ENGINE_FIELD(f, m_label_Stats);
    ENGINE_FIELD(f, m_sprite_icon);
    ENGINE_FIELD(f, m_bool_ShowImage);
    ENGINE_FIELD(f, m_fLifeTime);
    ENGINE_FIELD(f, m_fXDistance);
    ENGINE_FIELD(f, m_fYDistance);
    ENGINE_FIELD(f, positiveColourTop);
    ENGINE_FIELD(f, positiveColourBottom);
    ENGINE_FIELD(f, negativeColourTop);
    ENGINE_FIELD(f, negativeColourBottom);
    ENGINE_FIELD(f, neutralColourTop);
    ENGINE_FIELD(f, neutralColourBottom);
    ENGINE_FIELD(f, m_fXDeviance);
}

void UIDamage::Attach(engine::Vector3 position, int value, eStatDisplayType displayType,
                      eStatIconDisplayCategory displayIcon) {
    // DoAttach and Move work on m_label_current, so it must be chosen before DoAttach runs.
    m_label_current = m_label_Damage;
    if (engine::UILabel* other = m_label_Stats.Get()) other->SetEnabled(false);
    DoAttach(position, std::to_string(value), displayType, displayIcon);
}

void UIDamage::Attach(engine::Vector3 position, const std::string& text, eStatDisplayType displayType,
                      eStatIconDisplayCategory displayIcon) {
    m_label_current = m_label_Stats;
    if (engine::UILabel* other = m_label_Damage.Get()) other->SetEnabled(false);
    DoAttach(position, text, displayType, displayIcon);
}

void UIDamage::DoAttach(engine::Vector3 position, const std::string& text, eStatDisplayType displayType,
                        eStatIconDisplayCategory displayIcon) {
    // The offsets below are multiplied by this unit, so they scale together.
    const float unit = WorldLabelUnits::Length();
    const engine::Vector3 u = UICameraHelper::WorldToUIPosition(position);
    const bool negative = displayType == eStatDisplayType::Negative;
    engine::Vector3 start = u;
    // Negative values start lower and drift the opposite way sideways. With unit 1, distances 0.1
    // and 0.2, no deviance and a point at (0, 0), the path runs from (0, -0.06) to (-0.1, 0.14).
    if (negative) start.y -= 0.06f * unit;
    const float drift = (negative ? -m_fXDistance : m_fXDistance) * unit;
    // Subtracting 0.5 centres the random shift on the point: a value of 0.75 with a deviance of
    // 0.2 and unit 1 moves the start by +0.05.
    start.x = u.x + m_fXDeviance * (engine::Random::Value() - 0.5f) * unit;
    start.z = 0.0f;
    m_vector_start_position = start;
    // The target is measured from the shifted start, so the random offset moves the whole path and
    // leaves its length and direction alone.
    m_vector_target_position = {start.x + drift, start.y + m_fYDistance * unit, 0.0f};

    if (engine::UILabel* label = m_label_current.Get()) {
        label->SetText(text);
        label->SetApplyGradient(true);
        switch (displayType) {
            case eStatDisplayType::Positive:
                label->SetGradient(positiveColourTop, positiveColourBottom);
                break;
            case eStatDisplayType::Negative:
                label->SetGradient(negativeColourTop, negativeColourBottom);
                break;
            // Any type other than Positive or Negative takes the neutral colours.
            default:
                label->SetGradient(neutralColourTop, neutralColourBottom);
                break;
        }
    }
    SetDisplayIcon(displayIcon);
    GetTransform()->SetPosition(m_vector_start_position);
    // Move reads the stored points and the chosen label, so it starts after they are set.
    StartCoroutine(Move());
}

// The names must match the sprites letter for letter, including their mixed capitals; a category
// without a sprite gives an empty string.
const char* UIDamage::IconSpriteName(eStatIconDisplayCategory displayIcon) {
    switch (displayIcon) {
        case eStatIconDisplayCategory::Energy:
            return "energy_small";
        case eStatIconDisplayCategory::Strength:
            return "Dumbell_small";
        case eStatIconDisplayCategory::Speed:
            return "FForward_small";
        case eStatIconDisplayCategory::OpinionIncrease:
            return "ThumbsUp_Small";
        case eStatIconDisplayCategory::OpinionDecrease:
            return "ThumbsDown_small";
        case eStatIconDisplayCategory::Intellect:
            return "Intellect_small";
        case eStatIconDisplayCategory::IntellectDecrease:
            return "Intellectdecrease";
        case eStatIconDisplayCategory::Heat:
            return "heat_small";
        case eStatIconDisplayCategory::Health:
            return "heart_small";
        default:
            return "";
    }
}

void UIDamage::SetDisplayIcon(eStatIconDisplayCategory displayIcon) {
    engine::UISprite* icon = m_sprite_icon.Get();
    if (!icon) return;
    if (displayIcon == eStatIconDisplayCategory::None) {
        // None switches the icon's whole object off, because Move sets the sprite's enabled flag
        // again every frame but does not touch the object.
        icon->GetGameObject()->SetActive(false);
        return;
    }
    const std::string name = IconSpriteName(displayIcon);
    if (name.empty()) {
        icon->SetEnabled(false);
        return;
    }
    icon->SetEnabled(true);
    icon->SetSpriteName(name);
}

engine::Routine UIDamage::Move() {
    m_fStartTime = engine::Time::ScaledTime();
    for (;;) {
        // With a lifetime of 2 started at 10, time 10.5 gives t = 0.25 and an alpha of 0.75. A
        // lifetime of zero or less goes straight to t = 1, which avoids the division.
        const float t = m_fLifeTime > 0.0f ? (engine::Time::ScaledTime() - m_fStartTime) / m_fLifeTime : 1.0f;
        GetTransform()->SetPosition(
            engine::Vector3::Lerp(m_vector_start_position, m_vector_target_position, t));
        if (engine::UILabel* label = m_label_current.Get()) {
            // m_bool_ShowImage chooses between the two: the icon shows when it is set, the text
            // when it is not.
            label->SetEnabled(!m_bool_ShowImage);
            label->SetAlpha(1.0f - t);
        }
        if (engine::UISprite* icon = m_sprite_icon.Get()) {
            icon->SetEnabled(m_bool_ShowImage);
            icon->SetAlpha(1.0f - t);
        }
        co_await engine::WaitForEndOfFrame{};
        // The end is tested after the wait, so the final position and full fade are applied for a
        // frame before the object goes.
        if (t >= 1.0f) break;
    }
    engine::Destroy(GetGameObject());
}
