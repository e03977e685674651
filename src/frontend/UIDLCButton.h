// The menu button to the extra prisons: disabled from its first frame when no extra prison is listed.
#pragma once

#include "engine/core/FieldTable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UIButton.h"

// Disabled, it shows m_UnavailableNote (a line saying why), which stays hidden otherwise. An extra
// prison delivered after the first frame enables it the next time the menu shows it.
class UIDLCButton : public engine::UIButton {
public:
    void Start() override;
    void OnEnable() override;

    static void DescribeFields(engine::FieldTable<UIDLCButton>& f);

    // Scene data: the note saying why the button cannot be used; may be absent.
    engine::Ref<engine::GameObject> m_UnavailableNote;

private:
    void Refresh();
    bool m_Started = false;
    // Set while this button, not someone else, holds it disabled.
    bool m_DisabledHere = false;
};
