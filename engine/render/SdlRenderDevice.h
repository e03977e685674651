// Drawing through an SDL renderer: a window's (hardware or software) or an off-screen software one.
#pragma once

#include <memory>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlRenderDevice final : public RenderDevice {
public:
    // Borrows a window's renderer (the window module owns it).
    explicit SdlRenderDevice(SDL_Renderer* windowRenderer);
    // An off-screen software target drawing into its own surface; sizes below 1 become 1.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height);
    // A software renderer drawing into a surface someone else owns (render textures).
    static std::unique_ptr<SdlRenderDevice> CreateOnSurface(SDL_Surface* surface);
    ~SdlRenderDevice() override;

    int Width() const override;
    int Height() const override;
    void SetClip(const IntRect* rect) override;
    void Clear(Color32 color) override;
    void DrawTexture(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint, BlendMode blend,
                     float angle, Vector2 center, bool flipX, bool flipY) override;
    void FillRect(const Rect& dst, Color32 color, BlendMode blend) override;
    void DrawTriangles(const Vertex2D* vertices, int count, Texture* texture, BlendMode blend) override;
    void Present() override;
    Image ReadPixels() override;

    SDL_Renderer* GetSDLRenderer() const { return m_Renderer; }
    bool IsSoftware() const { return m_Software; }
    // Whether drawing sent to SDL has not reached the surface yet.
    bool HasQueuedDrawing() const { return m_Queued; }

private:
    SdlRenderDevice() = default;
    // Draws straight into the surface with our own blitter when that gives SDL's pixels exactly;
    // false when SDL must draw it.
    bool DrawDirect(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint, BlendMode blend,
                    bool flipX, bool flipY);
    // SDL's queued drawing is done before the surface is written directly.
    void Queued() { m_Queued = true; }

    SDL_Renderer* m_Renderer = nullptr;
    SDL_Surface* m_Surface = nullptr;  // the target of a software device
    bool m_OwnsRenderer = false;
    bool m_OwnsSurface = false;
    bool m_Software = false;
    bool m_Queued = false;
    IntRect m_Clip;  // the surface's clip rectangle (all of it without a clip)
    bool m_Clipped = false;
};

}  // namespace engine
