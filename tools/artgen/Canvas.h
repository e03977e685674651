// An RGBA pixel canvas with the few drawing operations the art generator needs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Palette.h"

namespace artgen {

class Canvas {
public:
    Canvas(int width, int height) : m_W(width), m_H(height), m_Px(static_cast<size_t>(width) * height) {}

    int Width() const { return m_W; }
    int Height() const { return m_H; }
    // Outside the canvas: reads clear, writes nothing.
    Rgba Get(int x, int y) const;
    void Set(int x, int y, Rgba c);
    void Fill(int x, int y, int w, int h, Rgba c);
    void Fill(Rgba c) { Fill(0, 0, m_W, m_H, c); }
    // One-pixel rectangle border.
    void Frame(int x, int y, int w, int h, Rgba c);
    void HLine(int x, int y, int w, Rgba c) { Fill(x, y, w, 1, c); }
    void VLine(int x, int y, int h, Rgba c) { Fill(x, y, 1, h, c); }
    // Filled ellipse inside the box.
    void Ellipse(int x, int y, int w, int h, Rgba c);
    // Sets pixels where Hash(x, y, seed) % 1000 < perMille.
    void Speckle(int x, int y, int w, int h, Rgba c, int perMille, uint32_t seed);
    // Draws a dark outline around every opaque pixel that touches a clear one (inside the shape).
    void OutlineShape(Rgba c);
    // Copies another canvas (clear pixels skipped).
    void Blit(const Canvas& src, int x, int y);

    const std::vector<Rgba>& Pixels() const { return m_Px; }

    // A stable pseudo-random number per pixel and seed.
    static uint32_t Hash(int x, int y, uint32_t seed);

private:
    int m_W, m_H;
    std::vector<Rgba> m_Px;
};

}  // namespace artgen
