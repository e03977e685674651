// A widget showing a whole texture or part of it: a picture, or a render texture a camera draws.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UITexture : public UIWidget {
public:
    // Null draws nothing. A render texture shows what its cameras drew this frame.
    const std::shared_ptr<Texture>& GetMainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);
    // The part shown, as fractions of the texture with (0, 0) its bottom-left; (0, 0, 1, 1) by default.
    Rect GetUVRect() const { return m_UVRect; }
    void SetUVRect(Rect uv);
    // The rectangle takes the texture's size (times the UV rect).
    void MakePixelPerfect();

    static void DescribeFields(FieldTable<UITexture>& f);

    // Data field: a picture by resource path, looked up on first use.
    std::string m_TexturePath;

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    mutable std::shared_ptr<Texture> m_Texture;
    mutable bool m_Resolved = false;
    Rect m_UVRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
