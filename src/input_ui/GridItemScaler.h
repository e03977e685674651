// Grows and fades parts of a carousel item as it nears the middle of the view.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "input_ui/GridItemHelper.h"

// Sits on one grid item. In LateUpdate each entry's object gets, while this item is the focus,
// scale and alpha between the initial (half a cell or more away) and the final values (exactly
// centred) by 1 - FocusedGridItemDist; the initial ones otherwise. m_CounterScale keeps an
// object's own size however its parent is scaled (its recorded scale over the parent's), and
// m_CounterPosition its place likewise. The alpha goes to a UI widget, or to a sprite renderer
// as white with that alpha. The tracker is the nearest one above, found on first use.
class GridItemScaler : public engine::Component {
public:
    struct ItemScale {
        engine::Ref<engine::GameObject> m_Item;
        float m_InitialAlpha = 1.0f;
        float m_FinalAlpha = 1.0f;
        engine::Vector3 m_InitialScale = engine::Vector3::one();
        engine::Vector3 m_FinalScale = engine::Vector3::one();
        bool m_CounterScale = false;
        bool m_CounterPosition = false;
        // Recorded when the component is created (or by RecordInitial).
        engine::Vector3 m_InitialLocalScale = engine::Vector3::one();
        engine::Vector3 m_InitialLocalPosition;
    };

    // Records each entry's local scale and position; Awake does it for entries set up by then.
    void RecordInitial();

    void Awake() override;
    void LateUpdate() override;

    std::vector<ItemScale> m_ItemScales;
    engine::Ref<GridItemHelper> m_GridItemHelper;
};
