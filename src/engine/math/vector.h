/*
 * Supplies small value types for positions, directions, colours, rectangles and boxes, on which
 * the rotation, matrix and navigation code builds. Binary arithmetic returns a fresh value, and
 * the compound operators assign that result back into the object. Lengths flow from Magnitude into
 * Normalized and Distance, while Rect and Bounds derive their edges from stored fields on demand.
 * Nothing is shared or cached between calls, so fields may be written directly and in whatever
 * order. The short operations are defined inline here; the longer ones are only declared.
 */
#pragma once
// Vectors and colours of the world: left-handed, Y up, +Z forward, +X right, in world units.

#include <cmath>
#include <string>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;

    // Has to be spelled out because the two-argument constructor below would otherwise suppress
    // default construction; the field initialisers then give (0, 0).
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    Vector2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, with no tolerance, so values that differ only by rounding are
    // unequal and a NaN component makes a vector unequal even to itself.
    constexpr bool operator==(const Vector2&) const = default;

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Skips the square root, so compare it with a squared limit: (3, 4) gives 25, which is within
    // a distance of 5 because 5 * 5 is 25.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = Magnitude();
        // The threshold keeps near-zero lengths from being divided by: (3, 4) has length 5 and
        // gives (0.6, 0.8), but a vector of length 1e-5 or less gives zero. Callers must therefore
        // allow for a result that is not unit length.
        return m > 1e-5f ? *this / m : Zero();
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    // Order and adjacency matter: the navigation helpers pass the address of x to code that reads
    // three consecutive floats, so a field placed between these would corrupt the coordinates.
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Deliberately not explicit, so a Vector2 can be passed wherever a Vector3 is expected,
    // landing on the z = 0 plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;
    // Indices 0, 1 and 2 map to x, y and z; there is no range check, and whatever is neither 0 nor
    // 1 reaches z.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    // Explicit because it drops z, so the loss has to be written out at the call.
    explicit constexpr operator Vector2() const { return {x, y}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const {
        float m = Magnitude();
        return m > 1e-5f ? *this / m : Zero();
    }
    // Overwrites the vector, so one at or below the length threshold becomes zero and its
    // direction is lost.
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross product; in this left-handed world Cross(Up, Forward) is Right.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        // Swapping a and b flips the sign of the result, and parallel inputs give zero. The length
        // is that of a times that of b times the sine of the angle between them, so it is not
        // generally a unit vector.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    /// Clamped linear interpolation.
    static Vector3 Lerp(Vector3 a, Vector3 b, float t);
    // Extrapolates when t leaves 0..1: from 0 to 10 with t = 1.5, a component becomes 15.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta);
    /// Unsigned angle in degrees; 0 when either vector is zero.
    static float Angle(Vector3 a, Vector3 b);
    /// Angle in degrees from a to b about axis, negative when clockwise seen along the axis.
    static float SignedAngle(Vector3 a, Vector3 b, Vector3 axis);
    static Vector3 Project(Vector3 v, Vector3 onNormal);
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal);
    static Vector3 Reflect(Vector3 direction, Vector3 normal);
    static Vector3 ClampMagnitude(Vector3 v, float maxLength);
    static Vector3 Min(Vector3 a, Vector3 b);
    static Vector3 Max(Vector3 a, Vector3 b);
    /// Spherical interpolation of directions, clamped.
    static Vector3 Slerp(Vector3 a, Vector3 b, float t);
    /// Critically damped approach of target; velocity is carried between calls.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                              float maxSpeed = INFINITY);
    /// True when the two are within 1e-5 units of each other, as gameplay compares positions.
    static bool Approximately(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }

    std::string ToString() const;
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    // In homogeneous coordinates the default w of 0 denotes a direction; a point needs w = 1 for a
    // matrix's translation to affect it.
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

struct Vector2Int {
    int x = 0, y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};

/// Linear RGBA, each 0..1.
struct Color {
    // Alpha starts at 1, so a default Color is opaque black and equals Black(), not Clear().
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    /// From 0xRRGGBB or 0xRRGGBBAA written as a 6- or 8-digit value.
    static constexpr Color Hex(unsigned rgb, float alpha = 1) {
        return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
    }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    // Scales alpha along with the colour: White() * 0.5f is half transparent as well as grey.
    // Follow it with WithAlpha to keep a chosen opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Sums are not clamped, alpha included, so adding two whites gives 2 in each channel.
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    static Color Lerp(Color a, Color b, float t);
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

/// An axis-aligned rectangle: x, y is the lower-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 Center() const { return {x + width / 2, y + height / 2}; }
    // Lower edges count as inside and upper edges as outside, so a point on the border of two
    // adjoining rectangles belongs to one of them. With x = 0 and width = 10, 10 is outside, and a
    // neighbour starting at 10 takes it. Zero or negative sizes contain nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

/// An axis-aligned box.
struct Bounds {
    // Extents are half sizes: centre (0, 0, 0) with extents (1, 2, 3) spans (-1, -2, -3) to (1, 2,
    // 3), a Size of (2, 4, 6). They must be non-negative for Min to stay at or below Max.
    Vector3 center, extents;
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    constexpr Vector3 Size() const { return extents * 2; }
    void Encapsulate(Vector3 p);
    bool Contains(Vector3 p) const;
};

}  // namespace engine
