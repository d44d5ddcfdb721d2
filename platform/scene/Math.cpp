// Affine matrix products, inverse and the rotation order of transforms (Z, then X, then Y).
#include "platform/scene/Math.h"

namespace casita {

Affine Affine::TRS(Vec3 t, Vec3 e, Vec3 s) {
  constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
  Affine r;
  if (e.x == 0 && e.y == 0) {
    // The common 2D case: a turn in the picture plane only.
    const float c = std::cos(e.z * kDegToRad), sn = std::sin(e.z * kDegToRad);
    r.m[0][0] = c * s.x; r.m[0][1] = -sn * s.y; r.m[0][2] = 0;
    r.m[1][0] = sn * s.x; r.m[1][1] = c * s.y; r.m[1][2] = 0;
    r.m[2][0] = 0; r.m[2][1] = 0; r.m[2][2] = s.z;
  } else {
    const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
    const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
    const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
    // R = Ry * Rx * Rz: z is applied first, then x, then y.
    const float R[3][3] = {
        {cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
        {cx * sz, cx * cz, -sx},
        {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
    for (int i = 0; i < 3; ++i) {
      r.m[i][0] = R[i][0] * s.x;
      r.m[i][1] = R[i][1] * s.y;
      r.m[i][2] = R[i][2] * s.z;
    }
  }
  r.m[0][3] = t.x; r.m[1][3] = t.y; r.m[2][3] = t.z;
  return r;
}

Affine Affine::operator*(const Affine& o) const {
  Affine r;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 4; ++j) {
      float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
      if (j == 3) v += m[i][3];
      r.m[i][j] = v;
    }
  }
  return r;
}

Affine Affine::Inverse() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  Affine r;
  if (det == 0) {
    // A zero scale collapses the space; answer the translation-only inverse rather than NaNs.
    r.m[0][3] = -m[0][3]; r.m[1][3] = -m[1][3]; r.m[2][3] = -m[2][3];
    return r;
  }
  const float inv = 1.0f / det;
  r.m[0][0] = A * inv; r.m[0][1] = -(b * i - c * h) * inv; r.m[0][2] = (b * f - c * e) * inv;
  r.m[1][0] = B * inv; r.m[1][1] = (a * i - c * g) * inv; r.m[1][2] = -(a * f - c * d) * inv;
  r.m[2][0] = C * inv; r.m[2][1] = -(a * h - b * g) * inv; r.m[2][2] = (a * e - b * d) * inv;
  const Vec3 t = Translation();
  for (int k = 0; k < 3; ++k)
    r.m[k][3] = -(r.m[k][0] * t.x + r.m[k][1] * t.y + r.m[k][2] * t.z);
  return r;
}

}  // namespace casita
