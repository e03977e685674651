// The menu button to the extra prisons: disabled from its first frame when no extra prison is listed.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

// Disabled, it shows m_UnavailableNote (a line saying why), which stays hidden otherwise.
class UIDLCButton : public engine::UIButton {
public:
    void Start() override;

    static void DescribeFields(engine::FieldTable<UIDLCButton>& f);

    // Scene data: the note saying why the button cannot be used; may be absent.
    engine::Ref<engine::GameObject> m_UnavailableNote;
};
