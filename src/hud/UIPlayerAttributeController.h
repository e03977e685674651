// The gym HUD's attribute bar: the player's strength, speed or intellect with its name and
// what trains it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class UILabel;
class UISlider;
}  // namespace engine
class Character;

// On "UI Player Attribute" (a child of "UI Root", where the reading state finds it too). Shown by
// activating its own object, hidden by deactivating it; it hides itself when it starts. While it
// shows it polls the value every frame and writes the labels and the slider only when the shown
// value changes. Showing it hides the job quota bar ("UI Job Quota") when that was showing, and
// hiding it brings the quota bar back only then.
class UIPlayerAttributeController : public engine::Component {
public:
    enum class AttributeType : int { Strength = 0, Speed = 1, Intellect = 2, NumTypes = 3 };

    engine::Ref<engine::UILabel> m_AttributeName;
    engine::Ref<engine::UILabel> m_AttributeValue;
    engine::Ref<engine::UILabel> m_AttributeDesc;
    engine::Ref<engine::UISlider> m_AttributeSlider;
    AttributeType m_AttributeType = AttributeType::NumTypes;
    engine::Ref<Character> m_PlayerCharacter;
    std::vector<std::string> m_Names{"Text.Stats.Strength", "Text.Stats.Speeds", "Text.Stats.Intelligence"};
    std::vector<std::string> m_Descs{"Text.WorkoutStrengthDesc", "Text.WorkoutSpeedDesc",
                                     "Text.WorkoutIntDesc"};
    bool m_bHideJobQuotaUI = false;
    engine::Ref<engine::GameObject> m_JobQuotaUIobj;

    // Nothing for NumTypes.
    void Show(AttributeType eAttribute);
    void Hide();
    // The player's strength, speed or intellect; 0 without the player or for NumTypes.
    float GetAttributeValue() const;
    AttributeType GetAttributeType() const { return m_AttributeType; }

    // The value label's text: intellect cut to a whole number, strength and speed rounded to the
    // nearest with halves to the even neighbour (44.5 "44", 45.5 "46", intellect 44.9 "44").
    static std::string FormatValue(AttributeType eAttribute, float value);
    // The slider's value: value / 100 kept to 0..1.
    static float SliderValue(float value);

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldTable<UIPlayerAttributeController>& f);

private:
    Character* PlayerCharacter();
    void Refresh(bool force);
    float m_ShownValue = -1.0f;
    bool m_Started = false;
};
ENGINE_ENUM_NAMES(UIPlayerAttributeController::AttributeType, Strength, Speed, Intellect, NumTypes)
