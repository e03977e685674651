// A map object whose use opens a page of the custom message panel (a notice board).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class Character;

// Beside an ObjectInteraction (whose state is CustomMessageState): using the object shows page
// m_iCustomMessageIndex of "UI Root/UI Custom Message". Without the panel, or with an index that
// names no page, the use is logged and ends at once.
class CustomMessageInteraction : public engine::Component {
public:
    int m_iCustomMessageIndex = 0;

    // The interaction callback.
    void ShowMessage(Character* caller);

    void Start() override;
    static void DescribeFields(engine::FieldTable<CustomMessageInteraction>& f);
};
