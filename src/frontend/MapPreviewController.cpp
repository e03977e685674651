// The prison cards' preview textures and playback around the focus.
#include "frontend/MapPreviewController.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "frontend/MapPreview.h"

// Moves a small set of textures between the queue and the cards nearest the focus.
// UpdateMapPreviews collects textures from cards two or more places away, then supplies the centre
// card and its direct neighbours, playing the first and stopping the others.
// ForceStopAllMapPreviews collects from the whole list and frees the pixels. The list is held by
// pointer and read again on each call, so it must still exist whenever either method runs.
MapPreviewController::MapPreviewController(const std::vector<engine::Ref<PrisonGridItem>>* items)
    : m_PrisonGridItems(items) {
    for (int i = 0; i < kPoolSize; ++i) m_renderTextureQueue.push_back(CreateMapPreviewRenderTexture());
}

MapPreviewController::~MapPreviewController() {
    DestroyRenderTextures();
}

std::shared_ptr<engine::RenderTexture> MapPreviewController::CreateMapPreviewRenderTexture() {
    return engine::RenderTexture::Create(kTextureWidth, kTextureHeight, kTextureDepth, "MapPreview");
}

std::shared_ptr<engine::RenderTexture> MapPreviewController::GetRenderTextureFromQueue() {
    // A texture made here joins the queue once its card returns it, so the queue can grow past
    // kPoolSize.
    if (m_renderTextureQueue.empty()) return CreateMapPreviewRenderTexture();
    std::shared_ptr<engine::RenderTexture> texture = std::move(m_renderTextureQueue.front());
    m_renderTextureQueue.pop_front();
    return texture;
}

void MapPreviewController::UpdateMapPreviews(int selectedMapIndex) {
    if (!m_PrisonGridItems) {
        engine::Log::Error("[PrisonSelectScreen::UpdateMapPreviews] m_PrisonGridItems is null", "MapPreview");
        return;
    }
    const int centre = selectedMapIndex == -1 ? 0 : selectedMapIndex;
    auto previewAt = [this](size_t i) -> MapPreview* {
        PrisonGridItem* item = (*m_PrisonGridItems)[i].Get();
        MapPreview* preview = item ? item->MapPreview() : nullptr;
        // A card without a clip counts as no preview, so it never takes a texture.
        return preview && preview->HasVideoClip() ? preview : nullptr;
    };
    auto distance = [centre](size_t i) { return std::abs(static_cast<int>(i) - centre); };
    // Far cards give their textures back first, so a step never makes a fourth one.
    for (size_t i = 0; i < m_PrisonGridItems->size(); ++i)
        if (MapPreview* preview = previewAt(i); preview && distance(i) >= 2)
            ForceStopAndReturnRenderTexture(preview);
    // Moving the focus from 4 to 5, card 3 is now at distance 2 and has just returned its texture;
    // card 6 receives it here, card 4 stops and card 5 plays.
    for (size_t i = 0; i < m_PrisonGridItems->size(); ++i) {
        MapPreview* preview = previewAt(i);
        const int d = distance(i);
        if (!preview || d >= 2) continue;
        if (!preview->HasRenderTexture()) preview->SetRenderTexture(GetRenderTextureFromQueue());
        if (d == 1)
            preview->Stop();
        else
            preview->Play(true);
    }
}

void MapPreviewController::ForceStopAndReturnRenderTexture(MapPreview* mapPreview) {
    if (!mapPreview) return;
    if (mapPreview->HasRenderTexture()) {
        if (auto texture = mapPreview->ReturnRenderTexture())
            m_renderTextureQueue.push_back(std::move(texture));
    }
    mapPreview->ForceStop();
}

void MapPreviewController::ForceStopAllMapPreviews() {
    if (m_PrisonGridItems) {
        for (const auto& item : *m_PrisonGridItems)
            if (item) ForceStopAndReturnRenderTexture(item->MapPreview());
    }
    // Runs after the cards have handed their textures back, so those are released too; the objects
    // stay queued for reuse.
    for (const auto& texture : m_renderTextureQueue)
        if (texture && texture->IsCreated()) texture->Release();
}

void MapPreviewController::DestroyRenderTextures() {
    // Textures are shared: one still held elsewhere (a widget mid-frame) goes when that lets go.
    m_renderTextureQueue.clear();
}
