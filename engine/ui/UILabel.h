// A widget that prints text with a TrueType font: colour codes, alignment, overflow modes, effects.
//
// Text is laid out in virtual pixels at the font size (see UIText for colour codes and font
// fallback). Lines are LineSkip + SpacingY apart; a block of n lines is (n - 1) x that step plus
// the font size tall, and glyphs may reach a little above and below it. The block sits at the top,
// middle or bottom of the rectangle by the pivot's row and lines are aligned across the width.
// Overflow:
//   ShrinkContent  wraps at the width and shrinks the font until the text fits the rectangle
//   ClampContent   wraps at the width and leaves out the lines that do not fit the height
//   ResizeFreely   one line per "\n", and the rectangle takes the text's size
//   ResizeHeight   wraps at the width, and the height follows the text
// A coded colour multiplies the label's colour; the gradient (top to bottom of each line)
// multiplies both. The shadow is the text's shape in the effect colour, drawn first, moved by the
// effect distance (x right, y down).
#pragma once

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UIWidget.h"

namespace engine {

class UILabel : public UIWidget {
public:
    enum class Overflow { ShrinkContent, ClampContent, ResizeFreely, ResizeHeight };
    enum class Alignment { Automatic, Left, Center, Right };
    enum class Effect { None, Shadow };

    UILabel();

    const std::string& GetText() const { return m_Text; }
    // Raises TextChanged when the text differs from the current one.
    void SetText(std::string text);
    // Raised once after every change of the text.
    Event<>& TextChanged() { return m_TextChanged; }

    // A name of UIFontRegistry ("" is the default font).
    const std::string& GetFont() const { return m_Font; }
    void SetFont(std::string name);
    int GetFontSize() const { return m_FontSize; }
    // Kept to 1..512.
    void SetFontSize(int size);
    // The size printed: smaller than the font size when ShrinkContent had to shrink.
    int GetFinalFontSize();
    Alignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(Alignment a);
    // Extra pixels between lines (negative draws them closer).
    int GetSpacingY() const { return m_SpacingY; }
    void SetSpacingY(int spacing);
    Overflow GetOverflow() const { return m_Overflow; }
    void SetOverflow(Overflow o);
    bool GetSupportEncoding() const { return m_SupportEncoding; }
    void SetSupportEncoding(bool on);

    Effect GetEffect() const { return m_Effect; }
    void SetEffect(Effect e);
    Color GetEffectColor() const { return m_EffectColor; }
    void SetEffectColor(Color c);
    Vector2 GetEffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 d);
    bool GetApplyGradient() const { return m_ApplyGradient; }
    void SetApplyGradient(bool on);
    Color GetGradientTop() const { return m_GradientTop; }
    Color GetGradientBottom() const { return m_GradientBottom; }
    void SetGradient(Color top, Color bottom);

    // Lays the text out now with the current settings and size (it happens by itself before a
    // query below and before drawing).
    void ProcessText();
    // How many characters at the end of the text (UTF-8 code points, codes counted) are not
    // shown: 0 when all of it fits.
    int GetFitOffset();
    // The text as printed: cut after the last shown character when it does not fit.
    std::string GetProcessedText();
    // Width and height of the printed block.
    Vector2 GetPrintedSize();
    int GetLineCount();
    const UITextLayout& GetLayout();

    static void DescribeFields(FieldTable<UILabel>& f);

    // Data fields.
    std::string m_Text;
    std::string m_Font;
    int m_FontSize = 20;
    Alignment m_Alignment = Alignment::Automatic;
    int m_SpacingY = 0;
    Overflow m_Overflow = Overflow::ShrinkContent;
    bool m_SupportEncoding = true;
    Effect m_Effect = Effect::None;
    Color m_EffectColor = Color::black();
    Vector2 m_EffectDistance{1.0f, 1.0f};
    bool m_ApplyGradient = false;
    Color m_GradientTop = Color::white();
    Color m_GradientBottom{0.7f, 0.7f, 0.7f, 1.0f};

protected:
    void OnFill(UIGeometry& geometry) override;
    void OnLayout() override;

private:
    void Changed();
    void EnsureProcessed();
    void RenderTextures();
    Alignment EffectiveAlignment() const;

    Event<> m_TextChanged;
    UITextLayout m_Layout;
    bool m_TextDirty = true;
    bool m_TextureDirty = true;
    int m_ProcessedWidth = -1;
    int m_ProcessedHeight = -1;
    std::shared_ptr<Texture> m_TextTexture;
    std::shared_ptr<Texture> m_ShadowTexture;
    int m_TexturePadTop = 0;
};
ENGINE_ENUM_NAMES(UILabel::Overflow, ShrinkContent, ClampContent, ResizeFreely, ResizeHeight)
ENGINE_ENUM_NAMES(UILabel::Alignment, Automatic, Left, Center, Right)
ENGINE_ENUM_NAMES(UILabel::Effect, None, Shadow)

}  // namespace engine
