// The length the world labels measure their drifts and distances in.
#include "hud/WorldLabelUnits.h"

#include "engine/render/Camera.h"
#include "input_ui/UICameraHelper.h"

namespace WorldLabelUnits {

float Length() {
    const UICameraHelper* helper = UICameraHelper::m_instance.Get();
    const engine::UICamera* ui = helper ? helper->GetCamera() : nullptr;
    const engine::Camera* camera = ui ? ui->GetCamera() : nullptr;
    const float size = camera ? camera->GetOrthographicSize() : 0.0f;
    return size > 0.0f ? size : 1.0f;
}

}  // namespace WorldLabelUnits
