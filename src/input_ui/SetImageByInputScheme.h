// A sprite whose picture follows the on-screen control scheme.
#pragma once

#include <string>

#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UISprite.h"
#include "input_ui/InputSchemeListener.h"

// The touch scheme shows m_ImageTouch when it is set, every other case m_ImageVirtual. Without a
// sprite set, the object's own is taken when enabled; nothing without one.
class SetImageByInputScheme : public InputSchemeListener {
public:
    SetImageByInputScheme() : InputSchemeListener(true, false) {}

    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<SetImageByInputScheme>& f);

    std::string m_ImageVirtual;
    std::string m_ImageTouch;
    engine::Ref<engine::UISprite> m_TheUISprite;

protected:
    void Refresh() override;
};
