// One mark per carousel item, the focused one highlighted.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Object.h"
#include "engine/ui/UIGrid.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIWidget.h"
#include "input_ui/GridItemHelper.h"

// The marks are copies of the mark template in a centred grid named "Grid" under this object,
// m_SpacingX apart (64 high). With m_MatchToHeight they are scaled by a = min(widget height / 64,
// widget width / (m_SpacingX x count)) to fit the own widget: 10 marks at spacing 90 in a
// 600 x 128 widget give a = 0.6667 and cells 60 x 42.7. No marks for a single item unless
// m_DisplaySingle. Without a tracker the component disables itself.
class GridItemMarks : public engine::Component {
public:
    // The tracker's focus as last told; -1 for none.
    void OnFocusChanged(int index) { m_NewIndex = index; }
    void RebuildMarks();
    void UpdateMarks();

    static void DescribeFields(engine::FieldTable<GridItemMarks>& f);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Data fields.
    engine::Ref<GridItemHelper> m_GridItemHelper;
    engine::Ref<engine::UISprite> m_MarkTemplate;
    std::string m_ActiveSpriteName = "ActiveMark";
    std::string m_InactiveSpriteName = "InactiveMark";
    bool m_MatchToHeight = false;
    bool m_DisplaySingle = true;
    float m_SpacingX = 90.0f;

    // State.
    engine::Ref<engine::UIGrid> m_GridContainer;
    std::vector<engine::Ref<engine::UISprite>> m_Marks;
    engine::Ref<engine::UIWidget> m_OurWidget;
    int m_NumberOfMarks = 0;
    int m_CurrentIndex = -1;
    int m_NewIndex = -1;

private:
    // The tracker's focus event is joined once a tracker is known (it may be set after Awake).
    void Subscribe();
    engine::Ref<GridItemHelper> m_Subscribed;
    engine::EventKey m_Key = 0;
};
