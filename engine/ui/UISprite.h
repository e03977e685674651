// A widget showing a sprite of a UI atlas by name, whole (simple) or nine-sliced by its borders.
//
// Sliced: the corners keep their size (border texels x pixel size), the edges stretch along
// their side and the centre both ways; the rectangle is never smaller than the borders.
#pragma once

#include <memory>
#include <string>

#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIWidget.h"

namespace engine {

struct UIBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
};

class UISprite : public UIWidget {
public:
    enum class Type { Simple, Sliced };

    // "" means UIAtlas::GetDefaultPath(). Loaded on first use.
    const std::string& GetAtlasPath() const { return m_Atlas; }
    void SetAtlas(std::string resourcePath);
    // An atlas made in code; it replaces the path until SetAtlas(path) is called again.
    void SetAtlas(std::shared_ptr<UIAtlas> atlas);
    UIAtlas* GetAtlas() const;

    const std::string& GetSpriteName() const { return m_SpriteName; }
    // An unknown name draws nothing (logged once per atlas and name).
    void SetSpriteName(std::string name);
    const UIAtlas::SpriteData* GetSpriteData() const;

    Type GetType() const { return m_Type; }
    void SetType(Type t);
    bool GetFillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool fill);

    // The sprite's borders in texels (0 without a sprite).
    UIBorder GetBorder() const;
    // Virtual pixels per texel (the atlas's pixel size).
    float GetPixelSize() const;
    // Simple: the sprite's size in virtual pixels. Sliced: only keeps the size whole and at
    // least the borders.
    void MakePixelPerfect();

    int GetMinWidth() const override;
    int GetMinHeight() const override;

    static void DescribeFields(FieldTable<UISprite>& f);

    // Data fields.
    std::string m_Atlas;
    std::string m_SpriteName;
    Type m_Type = Type::Simple;
    bool m_FillCenter = true;

protected:
    void OnFill(UIGeometry& geometry) override;

private:
    mutable std::shared_ptr<UIAtlas> m_AtlasRef;
    mutable bool m_AtlasResolved = false;
    mutable const UIAtlas::SpriteData* m_Data = nullptr;
    mutable std::string m_DataName;  // the name m_Data was looked up for
    mutable const UIAtlas* m_DataAtlas = nullptr;
    mutable std::string m_WarnedName;
};
ENGINE_ENUM_NAMES(UISprite::Type, Simple, Sliced)

}  // namespace engine
