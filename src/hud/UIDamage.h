// A floating stat pop-up ("+HEAT", "$25" or a number) that drifts up over a character, fades
// out and removes itself.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "hud/eStatDisplayType.h"
#include "hud/eStatIconDisplayCategory.h"

// Distances are UI units: the UI camera's half height (UIItemBuilder::UIUnit). A pop-up shows
// either its text or its icon, chosen by m_bool_ShowImage; the game's template shows text.
// The drift runs on scaled game time, so a pop-up holds while the game is paused.
class UIDamage : public engine::Component {
public:
    // The number form: the value in decimal on m_label_Damage.
    void Attach(engine::Vector3 position, int value, eStatDisplayType displayType,
                eStatIconDisplayCategory displayIcon);
    // The text form, on m_label_Stats.
    void Attach(engine::Vector3 position, const std::string& text, eStatDisplayType displayType,
                eStatIconDisplayCategory displayIcon);
    void DoAttach(engine::Vector3 position, const std::string& text, eStatDisplayType displayType,
                  eStatIconDisplayCategory displayIcon);
    void SetDisplayIcon(eStatIconDisplayCategory displayIcon);
    // The sprite name of a category's icon; "" for None and unknown values.
    static const char* IconSpriteName(eStatIconDisplayCategory displayIcon);

    engine::Vector3 StartPosition() const { return m_vector_start_position; }
    engine::Vector3 TargetPosition() const { return m_vector_target_position; }
    engine::UILabel* CurrentLabel() const { return m_label_current.Get(); }

    static void DescribeFields(engine::FieldTable<UIDamage>& f);

    // Data fields.
    engine::Ref<engine::UILabel> m_label_Damage;
    engine::Ref<engine::UILabel> m_label_Stats;
    engine::Ref<engine::UISprite> m_sprite_icon;
    bool m_bool_ShowImage = true;
    float m_fLifeTime = 1.0f;
    float m_fXDistance = 0.04f;
    float m_fYDistance = 0.1f;
    engine::Color positiveColourTop = engine::Color::green();
    engine::Color positiveColourBottom = {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    engine::Color negativeColourTop = engine::Color::red();
    engine::Color negativeColourBottom = {0.5f, 0.5f, 0.5f, 1.0f};
    engine::Color neutralColourTop = engine::Color::white();
    engine::Color neutralColourBottom = {1.0f, 0.92156863f, 0.015686275f, 1.0f};
    float m_fXDeviance = 0.15f;

private:
    engine::Routine Move();

    float m_fStartTime = 0.0f;
    engine::Vector3 m_vector_target_position;
    engine::Vector3 m_vector_start_position;
    engine::Ref<engine::UILabel> m_label_current;
};
