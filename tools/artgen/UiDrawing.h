// Drawing steps the interface atlases share: half-size drawing, outlines and character patterns.
#pragma once

#include <initializer_list>

#include "Canvas.h"

namespace artgen {

// Draws f into a canvas half the size of c, then copies it into c at twice the size.
template <class F>
void Doubled(Canvas& c, F f) {
    Canvas s(c.Width() / 2, c.Height() / 2);
    f(s);
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) c.Set(x, y, s.Get(x / 2, y / 2));
    }
}

// Outlines a shape from outside: clear pixels next to it take the colour.
inline void Ring(Canvas& s, Rgba c) {
    Canvas copy = s;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (copy.Get(x, y).a) continue;
            if (copy.Get(x - 1, y).a || copy.Get(x + 1, y).a || copy.Get(x, y - 1).a || copy.Get(x, y + 1).a)
                s.Set(x, y, c);
        }
    }
}

// Pixels of a small picture given as rows of characters: '#' the colour, '.' clear.
inline void Pattern(Canvas& s, int x0, int y0, std::initializer_list<const char*> rows, Rgba c) {
    int y = y0;
    for (const char* row : rows) {
        for (int x = 0; row[x]; ++x) {
            if (row[x] == '#') s.Set(x0 + x, y, c);
        }
        ++y;
    }
}

}  // namespace artgen
