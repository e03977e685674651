// Small value types: vectors, colours, rects and the Mathf helpers.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>

namespace engine {

// Supplies scalar float helpers and the small value types built on them: 2D and 3D vectors, a
// rotation, a colour and a rectangle. The types are plain values with public members; their
// operators return new values, apart from the compound assignments, which change the left side.
// The vector and colour Lerp functions all limit t through Mathf::Clamp01. Equality on these types
// is exact, so computed floats that need a tolerance go through Mathf::Approximately. Vector2 and
// Vector3 convert into each other implicitly, and Rect takes and returns points as Vector2.
struct Mathf {
    // The smallest positive float (a denormal), not FLT_EPSILON: fades and
    // comparisons that test "above zero" must reach real zero.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The lower bound is tested first, so with lo above hi a value below lo still gives lo:
    // Clamp(5, 10, 0) is 10. NaN fails both comparisons and comes back as NaN.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    // Limiting t keeps the result between a and b: Lerp(10, 20, 1.5) is 20, while LerpUnclamped
    // carries on to 25.
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // 0 when a == b.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    // The distance test comes first so that the last step lands exactly on target and never passes
    // it: with maxDelta 3 and target 10, 0 becomes 3 and 9 becomes 10. A negative maxDelta moves
    // away from target.
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float v) { return std::fabs(v); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    // Floors before the cast because a cast alone cuts towards zero: -1.5 gives -2 here and would
    // give -1 without the floor. The result has to fit an int.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Halves round away from zero.
    static float Round(float v) { return std::round(v); }
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3, where RoundHalfEven gives 2 and
    // -2.
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    // Halves round to the even neighbour (641.5 -> 642, 642.5 -> 642).
    static float RoundHalfEven(float v) { return std::nearbyint(v); }
    // nearbyint follows the current floating-point rounding mode; halves go to the even neighbour
    // because that is the default mode.
    static double RoundHalfEven(double v) { return std::nearbyint(v); }
    // True when the two differ by less than a relative tolerance (or a tiny absolute one near 0).
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger operand: around 1000 it is 0.001. The comparison is
        // strict, so the absolute part must stay above zero, or two zeros would not count as
        // equal.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float Repeat(float t, float length) {
        // Flooring rather than truncating wraps negative input upwards too: Repeat(-1, 3) is -1 +
        // 3 = 2. The clamp catches rounding that would land just outside the range. A zero length
        // gives NaN.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        // Wraps over a full there-and-back trip of twice the length, then folds the second half
        // back: PingPong(4, 3) keeps 4 within 6 and returns 3 - |4 - 3| = 2.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic 3t² - 2t³ has zero slope at both ends, so motion starts and stops gently: t =
        // 0.25 becomes 0.15625, and 0.5 stays 0.5.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
};

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares components exactly, so results of different calculations rarely match and NaN never
    // equals itself.
    constexpr bool operator==(const Vector2&) const = default;

    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero for a vector too short to normalise.
    Vector2 Normalized() const {
        float m = Magnitude();
        // The threshold avoids dividing by a length close to zero, so callers must expect a zero
        // vector as well as unit ones: (3, 4) gives (0.6, 0.8), while (0, 0) stays (0, 0).
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d = target - cur;
        float m = d.Magnitude();
        // The m == 0 test matters when maxDelta is negative: cur already at target would otherwise
        // reach the division by m below. For a normal step, (0, 0) towards (3, 4) with maxDelta 1
        // gives (0.6, 0.8).
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
};
inline constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0.0f) {}                       // NOLINT: implicit like the 2D game code expects
    // Drops z without a cast. In mixed arithmetic the left operand picks the operator: Vector3 +
    // Vector2 keeps the left z, while Vector2 + Vector3 converts the right side and yields a
    // Vector2.
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Depth counts here: (0, 0, 0) to (3, 4, 12) is 13. Vector2::Distance on the same two points
    // drops z and gives 5.
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};
inline constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}

// A rotation as x, y, z, w; a plain value holder (identity by default).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Compares the stored numbers, not the rotations: q and its negation describe the same
    // rotation but are unequal here.
    constexpr bool operator==(const Quaternion&) const = default;
};

struct Vector2Int {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
    constexpr Vector2Int operator+(Vector2Int o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2Int operator-(Vector2Int o) const { return {x - o.x, y - o.y}; }
};

// Linear RGBA, 0..1 per channel.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Green and blue are slightly off the pure values, so comparing this with {1, 1, 0, 1} gives
    // false.
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled along with the colour channels: red() * 0.5f is (0.5, 0, 0, 0.5). None of
    // the operators limit their results to 0..1.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // 8-bit channels packed as 0xRRGGBBAA.
    static Color FromRGBA32(uint32_t rgba) {
        // Red sits in the top byte and alpha in the lowest, so 0xFF800000 gives red 1, green
        // 128/255 (about 0.502) and alpha 0. An opaque colour needs FF as its last byte.
        return {((rgba >> 24) & 0xFF) / 255.0f, ((rgba >> 16) & 0xFF) / 255.0f, ((rgba >> 8) & 0xFF) / 255.0f,
                (rgba & 0xFF) / 255.0f};
    }
};

// An axis-aligned rectangle stored as its minimum corner plus a size. Nothing normalises a
// negative width or height, and Contains is then false for every point.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 size() const { return {width, height}; }
    // Min edges inclusive, max edges exclusive.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool Overlaps(const Rect& o) const {
        // The comparisons are strict, so rects that only share an edge do not overlap: x ranges
        // 0..1 and 1..2 fail at 1 < 1. This agrees with the exclusive max edges in Contains.
        return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
    }
    static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
        // Stores sizes, not the max edges, so xMax() recomputes xmin + (xmax - xmin) and may
        // differ from the argument by a rounding error. Arguments in the wrong order give a
        // negative size.
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    constexpr bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Vector2& v);
std::ostream& operator<<(std::ostream& os, const Vector3& v);
std::ostream& operator<<(std::ostream& os, const Quaternion& q);
std::ostream& operator<<(std::ostream& os, const Vector2Int& v);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine
