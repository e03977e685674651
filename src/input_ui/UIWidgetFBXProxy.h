// A widget that lends its alpha to a renderer on the same object, so it fades with the UI.
#pragma once

#include <memory>

#include "engine/core/FieldTable.h"
#include "engine/render/Material.h"
#include "engine/ui/UIWidget.h"

// The renderer's own material (found when the widget is invalidated and holds none) takes the
// widget's final alpha on its "_Color" when the widget starts and every frame; red, green and
// blue stay. The toolkit draws widgets without draw calls or render queues, so there is no queue
// to follow, and the widget itself draws nothing.
class UIWidgetFBXProxy : public engine::UIWidget {
public:
    engine::Material* GetMaterial() const { return mMat.get(); }
    // A different material is stored and the widget marked changed.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // The material's (none without one).
    const engine::Shader* GetShader() const { return mMat ? mMat->GetShader() : nullptr; }

    // Takes the renderer's material when none is held.
    void Invalidate();
    void ApplySettingsToMaterial();

    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> mMat;
};
