#pragma once
// Interpolation of the value types tweens drive. Lerp is exact at t = 0 and t = 1 and extrapolates
// outside them (overshooting eases).
#include "platform/core/Vec.h"

namespace engine::tweenmath {

inline float Lerp(float a, float b, float t) { return t == 1.f ? b : a + (b - a) * t; }
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)}; }
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

inline float Add(float a, float b) { return a + b; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

inline float Distance(float a, float b) { return Mathf::Abs(b - a); }
inline float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
inline float Distance(Color a, Color b) {
    const float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b, da = b.a - a.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

} // namespace engine::tweenmath
