// The top of a UI tree: its virtual resolution and how that scales to the screen.
//
// A root's children are laid out in virtual pixels with the origin at the middle of its view: the
// whole screen, or the part of it the view rectangle gives (the game keeps the UI out of a phone's
// notch and rounded corners that way; the root's UI cameras draw into that part). With FixedHeight
// the view is always ManualHeight virtual pixels tall whatever its size (the width follows the
// view's aspect), so the whole UI scales with the window, and a view narrower than MinimumWidth
// grows taller instead so it keeps that width (a portrait window); with PixelPerfect one virtual
// pixel is one screen pixel. The root itself keeps scale 1.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Math.h"

namespace engine {

class UICamera;

class UIRoot : public Component {
public:
    enum class Scaling { PixelPerfect, FixedHeight };

    Scaling GetScaling() const { return m_Scaling; }
    void SetScaling(Scaling s) { m_Scaling = s; }
    // Used with FixedHeight; values below 1 count as 1.
    int GetManualHeight() const { return m_ManualHeight; }
    void SetManualHeight(int h) { m_ManualHeight = h; }
    // Used with FixedHeight; 0 (or less) keeps the height whatever the width.
    int GetMinimumWidth() const { return m_MinimumWidth; }
    void SetMinimumWidth(int w) { m_MinimumWidth = w; }

    // The part of the screen the UI lives in, as fractions of the screen (0, 0 bottom-left);
    // (0, 0, 1, 1) by default. Clamped to the screen; an empty rectangle counts as the screen.
    Rect GetViewRect() const { return m_ViewRect; }
    void SetViewRect(Rect fractions);
    // The view in screen pixels.
    Rect GetViewPixels() const;

    // The view's height in virtual pixels.
    int GetActiveHeight() const;
    // Both, from one reading of the view: as GetActiveWidth and GetActiveHeight.
    Vector2 GetActiveSize() const;
    // The view's width in virtual pixels (the active height times the view's aspect).
    float GetActiveWidth() const;
    // Virtual pixels per screen pixel.
    float GetPixelSizeAdjustment() const;
    // The view as a world rectangle centred on the root.
    Rect GetWorldView() const;

    // Every enabled root, in the order they were enabled.
    static const std::vector<UIRoot*>& GetAll();
    // Sends the named message (see engine/core/Messages.h) to every enabled root and its active
    // children, so every component that registered the name acts on it ("OnLocalize" after a
    // language change; inactive objects re-read their texts when they are enabled).
    static void Broadcast(std::string_view message, const std::string& text = {});

    // A root named name with a child "Camera" carrying a camera and a UICamera that draws the
    // layer "UI" above the world cameras (depth 10); both objects on the layer "UI".
    static UIRoot* Create(std::string_view name = "UI Root", int manualHeight = 720);

    static void DescribeFields(FieldTable<UIRoot>& f);

    void OnEnable() override;
    void OnDisable() override;

    // Data fields.
    Scaling m_Scaling = Scaling::FixedHeight;
    int m_ManualHeight = 720;
    int m_MinimumWidth = 0;

private:
    // The active height for a view of that many pixels (GetViewPixels), read once by each getter.
    int ActiveHeightFor(const Rect& view) const;

    Rect m_ViewRect{0.0f, 0.0f, 1.0f, 1.0f};
};
ENGINE_ENUM_NAMES(UIRoot::Scaling, PixelPerfect, FixedHeight)

}  // namespace engine
