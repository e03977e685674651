// Full-screen carousel cells.
#include "input_ui/FullScreenGrid.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

// Sizes the grid's cells to the screen and fits the children's widgets to the same width. Start
// does this once, so children added later or a changed aspect need another MakeFullScreen call.
ENGINE_REGISTER_COMPONENT(FullScreenGrid)

void FullScreenGrid::Start() {
    MakeFullScreen();
}

void FullScreenGrid::MakeFullScreen() {
    if (!m_Grid) m_Grid = GetComponent<engine::UIGrid>();
    engine::UIGrid* grid = m_Grid.Get();
    if (!grid) return;
    engine::UIRoot* root = GetComponentInParent<engine::UIRoot>();
    const float height = root ? static_cast<float>(root->GetActiveHeight()) : kFallbackHeight;
    // Zero means not known yet: the camera is asked first, then the root, then 16:9 is assumed. A
    // height of 1080 then gives a width of 1920.
    float aspect = 0.0f;
    if (engine::Camera* main = engine::Camera::GetMain()) aspect = main->GetAspect();
    if (aspect <= 0.0f && root && root->GetActiveHeight() > 0)
        aspect = root->GetActiveWidth() / root->GetActiveHeight();
    if (aspect <= 0.0f) aspect = 16.0f / 9.0f;
    const float width = aspect * height;
    grid->SetCellSize(width, height);
    for (engine::Transform* child : GetTransform()->GetChildren()) {
        auto* w = child->GetGameObject()->GetComponent<engine::UIWidget>();
        if (!w) continue;
        w->SetKeepAspectRatio(engine::UIWidget::AspectRatioSource::BasedOnWidth);
        w->SetAspectRatio(kChildAspect);
        // The height follows from the ratio: 1920 wide gives 1440 high.
        w->SetWidth(static_cast<int>(width));
    }
}
