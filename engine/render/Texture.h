// A picture the renderer can draw: pixels kept in memory and uploaded to each drawing device on use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

enum class FilterMode {
    Point,     // nearest texel: crisp pixel art (the default)
    Bilinear,  // smoothed when scaled
};

class Texture {
public:
    // Null (and an error logged) when the file is missing or no readable picture.
    // The texture is named after the file name without folder and extension.
    static std::shared_ptr<Texture> LoadFromFile(const std::string& path);
    static std::shared_ptr<Texture> FromImage(const Image& image, std::string name);
    // A texture of one colour; sizes below 1 become 1.
    static std::shared_ptr<Texture> Create(int width, int height, std::string name,
                                           Color32 fill = {0, 0, 0, 0});

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& GetName() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    FilterMode GetFilterMode() const { return m_Filter; }
    void SetFilterMode(FilterMode mode);

    // The current pixels (a render texture: what its cameras drew last).
    Image ReadPixels() const;
    // True when every pixel of the rectangle has alpha 255 (false for a render texture, whose
    // pixels change).
    virtual bool IsOpaque(const IntRect& rect) const;
    // Replaces the pixels; a picture of another size is refused (false, logged).
    bool SetPixels(const Image& image);

    // A picture loaded from a file and never changed can let its pixels go while nothing draws
    // (headless); any later use reads the file again. False when it keeps them.
    bool RestPixels();
    bool IsResting() const { return m_Resting; }

    // Internal to the render backends.
    SDL_Surface* GetSurface() const;
    void MarkChanged() {
        ++m_Version;
        m_PixelsChanged = true;
    }
    // The device copy for an SDL renderer; flip 1 = mirrored left-right, 2 = upside down, 3 = both
    // (mirrored copies let a software device flip without a slow per-draw transform).
    SDL_Texture* DeviceTexture(SDL_Renderer* renderer, int flip = 0);
    // The pixels with the same flips (0 = as they are); null when there are none.
    SDL_Surface* GetSurface(int flip);
    // Called before an SDL renderer is destroyed: drops every texture's copies on it.
    static void ForgetRenderer(SDL_Renderer* renderer);

protected:
    Texture(std::string name, SDL_Surface* surface);
    void ReplaceSurface(SDL_Surface* surface);
    void DropDeviceCopies();

    std::string m_Name;
    SDL_Surface* m_Surface = nullptr;
    int m_Width = 0;
    int m_Height = 0;

private:
    struct DeviceCopy {
        SDL_Renderer* renderer;
        SDL_Texture* texture;
        int flip;
        uint32_t version;
    };
    SDL_Surface* FlippedSurface(int flip);
    // Reads a resting texture's file again; false (logged) when it no longer gives the same picture.
    bool WakePixels() const;

    // The file a loaded texture came from, for its pixels to be read again.
    std::string m_File;
    bool m_PixelsChanged = false;
    mutable bool m_Resting = false;
    FilterMode m_Filter = FilterMode::Point;
    uint32_t m_Version = 1;
    std::vector<DeviceCopy> m_Copies;
    SDL_Surface* m_Flipped[3] = {nullptr, nullptr, nullptr};
    uint32_t m_FlippedVersion[3] = {0, 0, 0};
};

}  // namespace engine
