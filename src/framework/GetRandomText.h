// A label showing a random variant of a key stem (loading tips, idle lines), "$NAME$" being the
// player character's name.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UILabel.h"
#include "framework/LocalizationLabelFont.h"

class GetRandomText : public engine::Component {
public:
    enum class When : int {
        Start = 0,   // once, at start
        Enable = 1,  // each time the object is enabled
    };

    std::string tip_prefix;
    When m_When = When::Start;
    // The object's label, taken when the component is created; without one nothing is shown.
    engine::Ref<engine::UILabel> m_MyLable;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<GetRandomText>& f);

private:
    void Show();

    LocalizationLabelFont m_Font;
};
ENGINE_ENUM_NAMES(GetRandomText::When, Start, Enable)
