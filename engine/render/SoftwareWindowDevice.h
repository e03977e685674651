// A window without a hardware renderer: the frame is drawn into our own software target and shown
// as one streaming texture, so the window costs what the software target costs.
#pragma once

#include <memory>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class SdlRenderDevice;

class SoftwareWindowDevice final : public RenderDevice {
public:
    // Borrows the window's renderer (the window module owns it).
    explicit SoftwareWindowDevice(SDL_Renderer* windowRenderer);
    ~SoftwareWindowDevice() override;

    // Follows the window's drawable size (a new target and texture when it changed); called
    // before each frame.
    void FollowWindowSize();
    int Width() const override;
    int Height() const override;
    void SetClip(const IntRect* rect) override;
    void Clear(Color32 color) override;
    void DrawTexture(Texture& texture, const IntRect& src, const Rect& dst, Color32 tint, BlendMode blend,
                     float angle, Vector2 center, bool flipX, bool flipY) override;
    void FillRect(const Rect& dst, Color32 color, BlendMode blend) override;
    void DrawTriangles(const Vertex2D* vertices, int count, Texture* texture, BlendMode blend) override;
    // Uploads the target into the texture and presents it.
    void Present() override;
    Image ReadPixels() override;

private:
    SDL_Renderer* m_Window;
    SDL_Surface* m_Surface = nullptr;  // the target's pixels, ours
    std::unique_ptr<SdlRenderDevice> m_Target;
    SDL_Texture* m_Texture = nullptr;
};

}  // namespace engine
