// Ear clipping followed by merging neighbouring pieces while they stay convex (Hertel-Mehlhorn).
#include "engine/physics/PolygonDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// Turns an outline into convex pieces by cleaning it, clipping triangles off it and merging them
// again. Decompose drops repeated and collinear points, rejects outlines that touch or cross
// themselves, and makes the winding counter-clockwise, which the turn and triangle tests below
// rely on. From then on pieces are lists of indices into the cleaned points, so shared edges are
// found by comparing integers. AppendSplit turns indices back into points, and nothing reaches the
// caller's list until success is certain.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Turning at b is a real left turn, relative to the edge lengths.
bool LeftTurn(Vector2 a, Vector2 b, Vector2 c) {
    // Cross grows with both edge lengths, so scaling the tolerance by them makes this a test of
    // the angle, equally strict for tiny and huge outlines.
    float tol = 1e-6f * (b - a).Magnitude() * (c - b).Magnitude();
    return Cross(a, b, c) > tol;
}

bool Collinear(Vector2 a, Vector2 b, Vector2 c) {
    float tol = 1e-6f * (b - a).Magnitude() * (c - b).Magnitude();
    return std::fabs(Cross(a, b, c)) <= tol;
}

// Needs a counter-clockwise triangle. Points on its border count as inside.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    // A zero cross product only puts the point on the other segment's line; the bounds test tells
    // whether it lies within the segment. Touching therefore counts as crossing.
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

// Accepts straight corners too, since merging can leave a point in the middle of a straight side.
bool IsConvex(const std::vector<Vector2>& p, const std::vector<int>& idx) {
    size_t n = idx.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = p[idx[(i + n - 1) % n]], b = p[idx[i]], c = p[idx[(i + 1) % n]];
        if (!LeftTurn(a, b, c) && !Collinear(a, b, c)) return false;
    }
    return true;
}

void AppendSplit(const std::vector<Vector2>& p, const std::vector<int>& idx, int maxPoints,
                 PolygonDecomposition::Pieces& out) {
    int n = static_cast<int>(idx.size());
    if (n <= maxPoints) {
        auto& piece = out.emplace_back();
        for (int i : idx) piece.push_back(p[i]);
        return;
    }
    // A fan of convex pieces sharing the first point.
    for (int k = 1; k < n - 1; k += maxPoints - 2) {
        // With 10 points and a limit of 8, k runs 1, 7: the pieces are 0,1..7 and 0,7,8,9. Point 7
        // is in both, so no gap opens between them.
        auto& piece = out.emplace_back();
        piece.push_back(p[idx[0]]);
        for (int j = k; j <= std::min(k + maxPoints - 2, n - 1); ++j) piece.push_back(p[idx[j]]);
    }
}
}  // namespace

bool PolygonDecomposition::Decompose(std::span<const Vector2> outline, int maxPoints, Pieces& out) {
    if (maxPoints < 3) return false;
    std::vector<Vector2> p;
    for (Vector2 v : outline) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return false;
        // Compares with the last point kept, not the last one read, so a run of tiny steps can't
        // slip through.
        if (!p.empty() && (v - p.back()).SqrMagnitude() <= 1e-12f) continue;
        p.push_back(v);
    }
    while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= 1e-12f) p.pop_back();
    // Removing a point changes its neighbours' corners, and the loop steps past the point that
    // moves into its place, so passes repeat until one removes nothing.
    for (bool removed = true; removed && p.size() >= 3;) {
        removed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            if (Collinear(p[(i + n - 1) % n], p[i], p[(i + 1) % n])) {
                p.erase(p.begin() + static_cast<long>(i));
                removed = true;
            }
        }
    }
    const size_t n = p.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        // Starts at i + 2 because edges i and i + 1 share a point and would always count as
        // touching.
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(p[i], p[i + 1], p[j], p[(j + 1) % n])) return false;
        }
    }
    float area = 0.0f;
    // Twice the signed area; only its sign matters, negative meaning clockwise.
    for (size_t i = 0; i < n; ++i) area += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    if (area < 0.0f) std::reverse(p.begin(), p.end());

    std::vector<int> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = static_cast<int>(i);
    if (IsConvex(p, all)) {
        AppendSplit(p, all, maxPoints, out);
        return true;
    }

    // Ear clipping: cut off a left-turning corner whose triangle holds no other ring point, until
    // a triangle remains.
    std::vector<std::vector<int>> pieces;
    std::vector<int> ring = all;
    while (ring.size() > 3) {
        size_t m = ring.size();
        bool clipped = false;
        for (size_t k = 0; k < m; ++k) {
            int i0 = ring[(k + m - 1) % m], i1 = ring[k], i2 = ring[(k + 1) % m];
            if (!LeftTurn(p[i0], p[i1], p[i2])) continue;
            bool blocked = false;
            for (int j : ring) {
                if (j != i0 && j != i1 && j != i2 && InTriangle(p[j], p[i0], p[i1], p[i2])) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) continue;
            pieces.push_back({i0, i1, i2});
            ring.erase(ring.begin() + static_cast<long>(k));
            clipped = true;
            break;
        }
        // No corner could be clipped. The triangles found so far are local, so out is still
        // untouched.
        if (!clipped) return false;
    }
    pieces.push_back(ring);

    // Merge two pieces across a shared edge while the result stays convex and small enough.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < pieces.size() && !merged; ++a) {
            for (size_t b = a + 1; b < pieces.size() && !merged; ++b) {
                const auto& A = pieces[a];
                const auto& B = pieces[b];
                for (size_t i = 0; i < A.size() && !merged; ++i) {
                    int s = A[i], e = A[(i + 1) % A.size()];
                    for (size_t j = 0; j < B.size(); ++j) {
                        // Both pieces run counter-clockwise, so a shared edge appears as s,e in
                        // one and e,s in the other.
                        if (B[j] != e || B[(j + 1) % B.size()] != s) continue;
                        std::vector<int> joined;
                        // All of A from e round to s, then B without its two shared points. For A
                        // = 0,1,2 and B = 0,2,3 the shared edge is 2,0, giving 0,1,2,3.
                        for (size_t k = 0; k < A.size(); ++k) joined.push_back(A[(i + 1 + k) % A.size()]);
                        for (size_t k = 2; k < B.size(); ++k) joined.push_back(B[(j + k) % B.size()]);
                        if (static_cast<int>(joined.size()) <= maxPoints && IsConvex(p, joined)) {
                            pieces[a] = std::move(joined);
                            pieces.erase(pieces.begin() + static_cast<long>(b));
                            // Ends the search loops, because the erase made A, B and the indices
                            // stale; the scan restarts from the first piece.
                            merged = true;
                        }
                        break;
                    }
                }
            }
        }
    }
    for (const auto& piece : pieces) AppendSplit(p, piece, maxPoints, out);
    return true;
}

}  // namespace engine
