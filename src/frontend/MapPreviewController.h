// Lends a small pool of render textures to the prison cards around the focused one and drives
// their previews: the focused card plays, its neighbours fade out, the others stop.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "frontend/PrisonGridItem.h"

class MapPreview;

class MapPreviewController {
public:
    static constexpr int kTextureWidth = 640;
    static constexpr int kTextureHeight = 360;
    static constexpr int kTextureDepth = 16;
    static constexpr int kPoolSize = 3;

    // Keeps the list (the owner's own, in row order; may be null) and makes three textures.
    explicit MapPreviewController(const std::vector<engine::Ref<PrisonGridItem>>* items);
    ~MapPreviewController();
    MapPreviewController(const MapPreviewController&) = delete;
    MapPreviewController& operator=(const MapPreviewController&) = delete;

    // Re-deals textures and playback around the card at this position (-1 counts as 0).
    void UpdateMapPreviews(int selectedMapIndex);
    // Every card stopped at once, every texture back in the queue with its pixels released.
    void ForceStopAllMapPreviews();
    // Destroys every queued texture; lent ones are left alone.
    void DestroyRenderTextures();
    void ForceStopAndReturnRenderTexture(MapPreview* mapPreview);
    static std::shared_ptr<engine::RenderTexture> CreateMapPreviewRenderTexture();
    // The oldest queued texture, or a new one when the queue is empty.
    std::shared_ptr<engine::RenderTexture> GetRenderTextureFromQueue();

    size_t QueuedTextures() const { return m_renderTextureQueue.size(); }

private:
    const std::vector<engine::Ref<PrisonGridItem>>* m_PrisonGridItems;
    std::deque<std::shared_ptr<engine::RenderTexture>> m_renderTextureQueue;
};
