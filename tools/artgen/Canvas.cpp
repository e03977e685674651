// Canvas drawing.
#include "Canvas.h"

namespace artgen {

// Stores an image as one row-major vector of pixels and draws shapes into it. Get and Set are the
// two bounds-checked doors to that vector: the other operations write through Set, so a shape that
// hangs over an edge is clipped instead of writing outside the memory. Nothing blends: a later
// write replaces the pixel.
Rgba Canvas::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_W || y >= m_H) return pal::Clear;
    return m_Px[static_cast<size_t>(y) * m_W + x];
}

void Canvas::Set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= m_W || y >= m_H) return;
    m_Px[static_cast<size_t>(y) * m_W + x] = c;
}

void Canvas::Fill(int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) Set(i, j, c);
    }
}

void Canvas::Frame(int x, int y, int w, int h, Rgba c) {
    HLine(x, y, w, c);
    HLine(x, y + h - 1, w, c);
    VLine(x, y, h, c);
    VLine(x + w - 1, y, h, c);
}

void Canvas::Ellipse(int x, int y, int w, int h, Rgba c) {
    float cx = x + w / 2.0f, cy = y + h / 2.0f, rx = w / 2.0f, ry = h / 2.0f;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            float dx = (i + 0.5f - cx) / rx, dy = (j + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) Set(i, j, c);
        }
    }
}

uint32_t Canvas::Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    // Unsigned arithmetic wraps, so the same x, y and seed give the same number on every run and
    // generated art stays repeatable.
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

void Canvas::Speckle(int x, int y, int w, int h, Rgba c, int perMille, uint32_t seed) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            if (static_cast<int>(Hash(i, j, seed) % 1000) < perMille) Set(i, j, c);
        }
    }
}

void Canvas::OutlineShape(Rgba c) {
    // Neighbours are read from this snapshot, so a pixel recoloured earlier in the scan can't
    // change the test for the next one, even when c is clear. Beyond the canvas counts as clear,
    // so a shape cut off by the edge is outlined there too.
    std::vector<Rgba> copy = m_Px;
    auto clearAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= m_W || y >= m_H) return true;
        return copy[static_cast<size_t>(y) * m_W + x].a == 0;
    };
    for (int y = 0; y < m_H; ++y) {
        for (int x = 0; x < m_W; ++x) {
            if (clearAt(x, y)) continue;
            if (clearAt(x - 1, y) || clearAt(x + 1, y) || clearAt(x, y - 1) || clearAt(x, y + 1))
                Set(x, y, c);
        }
    }
}

void Canvas::Blit(const Canvas& src, int x, int y) {
    for (int j = 0; j < src.m_H; ++j) {
        for (int i = 0; i < src.m_W; ++i) {
            Rgba c = src.Get(i, j);
            if (c.a) Set(x + i, y + j, c);
        }
    }
}

}  // namespace artgen
