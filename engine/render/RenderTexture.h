// A texture cameras draw into, kept in memory so it can be read back and shown by other cameras or the UI.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/Texture.h"

namespace engine {

class SdlRenderDevice;

class RenderTexture final : public Texture {
public:
    // Sizes below 1 become 1. depthBits and the colour format are kept as given (the picture is
    // always 32-bit colour; there is no depth buffer in 2D). The pixels exist at once.
    static std::shared_ptr<RenderTexture> Create(int width, int height, int depthBits = 0,
                                                 std::string name = "");
    ~RenderTexture() override;

    // Every render texture made, released and destroyed since start-up (what pools are checked by).
    struct Counts {
        int64_t makes = 0;
        int64_t releases = 0;
        int64_t destroys = 0;
    };
    static Counts GetCounts();

    int GetDepthBits() const { return m_DepthBits; }
    bool IsCreated() const { return m_Device != nullptr; }
    // Frees the pixels; the texture stays usable and is made again (cleared) on its next use.
    void Release();
    // Makes the pixels again after Release; true when they exist.
    bool EnsureCreated();

    bool IsOpaque(const IntRect&) const override { return false; }

    // Internal: the software device drawing into the pixels, made on demand.
    SdlRenderDevice* GetDevice();

private:
    RenderTexture(std::string name, int width, int height, int depthBits);

    int m_DepthBits;
    std::unique_ptr<SdlRenderDevice> m_Device;
};

}  // namespace engine
