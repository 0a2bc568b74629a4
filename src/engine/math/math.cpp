/*
 * Implements the engine's vector, colour, bounds, rotation and matrix arithmetic, along with
 * smoothing and gradient noise. Angles pass between functions in degrees and become radians only
 * around the trigonometric calls. Rotations are quaternions in x, y, z, w order; the matrix
 * builders turn them into column-vector transforms, so in a product the right-hand factor acts
 * first. Degenerate input such as a zero axis or a singular matrix mostly yields a neutral result
 * instead of a division by zero. The functions keep no state between calls: SmoothDamp's velocity
 * belongs to the caller, and the noise table is constant once built.
 */
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace engine {

using namespace Mathf;

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float m = d.Magnitude();
    // Returning the target itself ends the motion exactly, without overshoot or a rounding
    // remainder. The zero test matters when maxDelta is negative, where the first test fails and
    // the division below would be by zero.
    if (m <= maxDelta || m == 0.f) return target;
    return current + d / m * maxDelta;
}

float Vector3::Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(a.SqrMagnitude() * b.SqrMagnitude());
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos gives NaN,
    // hence the clamp.
    return std::acos(Clamp(Dot(a, b) / denom, -1.f, 1.f)) * Rad2Deg;
}

// The sign tells on which side of the axis the turn lies: from (1,0,0) to (0,1,0) is 90 about
// (0,0,1) and -90 about (0,0,-1). Parallel and opposite vectors have a zero cross product and keep
// the positive angle.
float Vector3::SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float angle = Angle(a, b);
    return Dot(axis, Cross(a, b)) < 0.f ? -angle : angle;
}

// Dividing by the squared length lets n have any length: v = (3,4,0) on n = (2,0,0) gives 6 / 4 *
// n = (3,0,0). A zero n gives zero, so ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(Vector3 v, Vector3 n) {
    float sq = n.SqrMagnitude();
    if (sq < 1e-15f) return Zero();
    return n * (Dot(v, n) / sq);
}

Vector3 Vector3::ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }

// n must be of unit length, as nothing here divides by it: (1,-1,0) off (0,1,0) becomes (1,1,0).
Vector3 Vector3::Reflect(Vector3 d, Vector3 n) { return d - n * (2.f * Dot(d, n)); }

Vector3 Vector3::ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.SqrMagnitude();
    if (sq > maxLength * maxLength) return v / std::sqrt(sq) * maxLength;
    return v;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// Turns the direction and interpolates the length separately, so halfway between lengths 1 and 3
// the result has length 2. Vectors too short to have a direction, or already aligned, fall back to
// Lerp.
Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
    t = Clamp01(t);
    float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float angle = Angle(na, nb);
    if (angle < 1e-4f) return Lerp(a, b, t);
    Vector3 axis = Cross(na, nb);
    if (axis.SqrMagnitude() < 1e-12f) {
        // Opposite vectors leave the plane of the turn open, so any axis square to na will do. Up
        // replaces Right when na is close to the x axis, where a cross product with Right would
        // vanish.
        axis = std::fabs(na.x) < 0.9f ? Cross(na, Right()) : Cross(na, Up());
    }
    Vector3 dir = Quaternion::AngleAxis(angle * t, axis.Normalized()) * na;
    return dir * (la + (lb - la) * t);
}

// Each axis is damped by itself, so maxSpeed limits the components and not the length of the
// combined velocity.
Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float dt,
                            float maxSpeed) {
    return {Mathf::SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt, maxSpeed),
            Mathf::SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt, maxSpeed),
            Mathf::SmoothDamp(current.z, target.z, velocity.z, smoothTime, dt, maxSpeed)};
}

std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }

Color Color::Lerp(Color a, Color b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The old box stays included, so a box meant to bound a set of points should start at one of them.
// With centre 0 and extent 1 on x, adding x = 3 spans -1 to 3: centre 1, extent 2.
void Bounds::Encapsulate(Vector3 p) {
    Vector3 lo = Vector3::Min(Min(), p), hi = Vector3::Max(Max(), p);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = Min(), hi = Max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Follows a critically damped spring towards the target. The caller must keep velocity between
// calls and pass it back in, since it carries the motion from one step to the next.
float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.f / smoothTime;
    float x = omega * dt;
    float exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed; the target is then moved to match, which is why the
    // real one was saved in original.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the step has reached or passed the real target from the side it started on. The
    // result then lands on it and velocity becomes 0; the dt test avoids 0 / 0 on a zero-length
    // step.
    if ((original - current > 0.f) == (output > original)) {
        output = original;
        velocity = dt > 0 ? (output - original) / dt : 0.f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    // Restates the target relative to current, so the result is not wrapped: from 350 with a
    // difference of 20 it heads for 370.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, dt, maxSpeed);
}

namespace {
// Ken Perlin's improved noise permutation, generated once from a fixed seed.
struct PerlinTable {
    int p[512];
    PerlinTable() {
        unsigned s = 0x9E3779B9u;
        int base[256];
        for (int i = 0; i < 256; ++i) base[i] = i;
        for (int i = 255; i > 0; --i) {
            // Unsigned overflow wraps by definition, so the shuffle gives the same table on every
            // run. Changing the seed, the constants or the loop order changes the noise
            // everywhere.
            s = s * 1664525u + 1013904223u;
            std::swap(base[i], base[s % static_cast<unsigned>(i + 1)]);
        }
        // The second copy spares PerlinNoise a wrap: its largest index is 255 + 255 + 1 = 511.
        for (int i = 0; i < 512; ++i) p[i] = base[i & 255];
    }
};
const PerlinTable kPerlin;
// Its slope and curvature are zero at 0 and 1, so neighbouring noise cells join without visible
// creases.
float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
// The low two bits choose one of four diagonal gradients; the result is its dot product with the
// offset (x, y).
float Grad(int h, float x, float y) {
    switch (h & 3) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        default:
            return -x - y;
    }
}
}  // namespace

// Blends the gradients of the four surrounding lattice corners, first along x and then along y.
// The pattern repeats every 256 units, also for negative input, as the mask turns -1 into 255. At
// whole-number coordinates the offsets cancel and the result is 0.5.
float Mathf::PerlinNoise(float x, float y) {
    int xi = static_cast<int>(std::floor(x)) & 255, yi = static_cast<int>(std::floor(y)) & 255;
    float xf = x - std::floor(x), yf = y - std::floor(y);
    float u = Fade(xf), v = Fade(yf);
    const int* p = kPerlin.p;
    int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    float x1 = LerpUnclamped(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    float x2 = LerpUnclamped(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    return Clamp01((LerpUnclamped(x1, x2, v) + 1.f) * 0.5f);
}

// ---- Quaternion ----

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.f) return Identity();
    float h = degrees * Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// The rightmost factor acts first: z, then x, then y. EulerAngles takes rotations apart in this
// same order, so the two must change together.
Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

namespace {
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    // Columns r, u, f of a rotation matrix.
    float m00 = r.x, m10 = r.y, m20 = r.z;
    float m01 = u.x, m11 = u.y, m21 = u.z;
    float m02 = f.x, m12 = f.y, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch solves first for a component that is large enough, with s four times its size,
    // so the other divisions stay accurate. Identity has trace 3, giving s = 4 and w = 1; a half
    // turn about x has trace -1, takes the second branch and gives x = 1.
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}
}  // namespace

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Looking straight along up: pick any right that is square to forward.
        r = Vector3::Cross(std::fabs(f.z) < 0.9f ? Vector3::Forward() : Vector3::Right(), f);
    }
    r.Normalize();
    // Recomputing up from forward and right makes the basis square, so the caller's up is only a
    // hint and need not be perpendicular to forward.
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

// The cross product with 1 + cosine as w, once normalised, is the half-angle quaternion, so no
// trigonometry is needed. Both parts vanish for opposite vectors, so those get a half turn about a
// perpendicular axis instead.
Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.f || b.SqrMagnitude() == 0.f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return Identity();
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.f + d}.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. Angles under
    // about 0.16 degrees come back as 0, which lets RotateTowards finish on its target.
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return Identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Clamp01(t);
    // Negating b keeps its rotation but takes the shorter way round.
    if (Dot(a, b) < 0.f) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Near-equal rotations make sin(theta) tiny, so the weights below would divide by almost zero;
    // a straight blend is close enough here.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .Normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. The cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

// Holds for unit quaternions only; any other length distorts the result.
Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.f;
    return v + t * w + Vector3::Cross(q, t);
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.f);
    if (r < 0.f) r += 360.f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which has to become 0.
    if (r >= 360.f) r -= 360.f;
    return r;
}
}  // namespace

// Reads back the same rotation but not always the angles given to Euler: an x of 120 returns as
// (60, 180, 180), since asin only covers -90 to 90.
Vector3 Quaternion::EulerAngles() const {
    // Matrix entries of R = Ry * Rx * Rz.
    Quaternion q = Normalized();
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float m00 = 1 - 2 * (yy + zz), m02 = 2 * (xz + wy);
    float m10 = 2 * (xy + wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz - wx);
    float m20 = 2 * (xz - wy), m22 = 1 - 2 * (xx + yy);
    float sx = Clamp(-m12, -1.f, 1.f);
    float ex = std::asin(sx);
    float ey, ez;
    if (std::fabs(sx) < 0.99999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // With x at about 90 degrees either way, y and z turn about the same line, so z is set to
        // 0 and y takes the whole turn.
        ey = std::atan2(-m20, m00);
        ez = 0.f;
    }
    return {Wrap360(ex * Rad2Deg), Wrap360(ey * Rad2Deg), Wrap360(ez * Rad2Deg)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalized();
    // A non-negative w keeps the angle within 0 to 180: 270 degrees about up reads as 90 about
    // down.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    degrees = 2.f * std::acos(Clamp(q.w, -1.f, 1.f)) * Rad2Deg;
    float s = std::sqrt(std::max(0.f, 1.f - q.w * q.w));
    axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

// ---- Matrix4x4 ----

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    // Scales first, then rotates, then translates. The values are laid out column by column, with
    // the translation in elements 12 to 14.
    Matrix4x4 out;
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    float v[16] = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
    std::copy(v, v + 16, out.m);
    return out;
}

Matrix4x4 Matrix4x4::Perspective(float fovY, float aspect, float n, float f) {
    // Left-handed view space (+Z ahead) to clip space with depth -1..1.
    Matrix4x4 out;
    float t = 1.f / std::tan(fovY * Deg2Rad * 0.5f);
    std::fill(out.m, out.m + 16, 0.f);
    out(0, 0) = t / aspect;
    out(1, 1) = t;
    // Clip w becomes the view depth, so dividing by it takes n to -1 and f to 1. With n = 1 and f
    // = 3 the terms are 2 and -3: depth 1 gives -1, depth 3 gives (6 - 3) / 3 = 1.
    out(2, 2) = (f + n) / (f - n);
    out(2, 3) = -2.f * f * n / (f - n);
    out(3, 2) = 1.f;
    return out;
}

// Elements not set here keep their default-constructed values; (3, 3) must be 1 for w to stay 1.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 out;
    out(0, 0) = 2.f / (r - l);
    out(1, 1) = 2.f / (t - b);
    out(2, 2) = 2.f / (f - n);
    out(0, 3) = -(r + l) / (r - l);
    out(1, 3) = -(t + b) / (t - b);
    out(2, 3) = -(f + n) / (f - n);
    return out;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    Quaternion rot = Quaternion::LookRotation(target - eye, up);
    // The camera's pose maps view space to world, so its inverse is the view matrix.
    return TRS(eye, rot, Vector3::One()).Inverse();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += (*this)(r, k) * o(k, c);
            out(r, c) = s;
        }
    return out;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 v = *this * Vector4{p.x, p.y, p.z, 1.f};
    // The perspective divide; a point with w = 0 is left undivided.
    float w = v.w != 0.f ? v.w : 1.f;
    return {v.x / w, v.y / w, v.z / w};
}

// Skips the bottom row and the divide, so it suits affine matrices but not projections.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// Leaves out the translation column, as directions have no position.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out(r, c) = (*this)(c, r);
    return out;
}

// Divides the adjugate by the determinant, so it also handles projections. A determinant below
// 1e-20 returns a default-constructed matrix, so callers get no sign of failure: a uniform scale
// of 1e-6 (1e-18) still inverts, one of 1e-7 (1e-21) does not.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 out;
    if (std::fabs(det) < 1e-20f) return out;
    for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
    return out;
}

}  // namespace engine
