// Emulates: the inline bodies of the D3DX value types' constructors and operators.
// Leaves out: what <d3dx8/Math.h> leaves out.
// Refuses: nothing.
//
// Inline bodies of the D3DX value types' constructors and operators; included
// by <d3dx8/Math.h> only. Kept inline because the model and the views run them
// per vertex.
#pragma once

#include <cstring>

// D3DXVECTOR2

inline D3DXVECTOR2::D3DXVECTOR2(const float* xy) : x(xy[0]), y(xy[1]) {}
inline D3DXVECTOR2::D3DXVECTOR2(float x_, float y_) : x(x_), y(y_) {}
// Returns the address of x, so the vector can be handed to calls taking a float array; it reads
// back in the same x, y order the pointer constructor takes.
inline D3DXVECTOR2::operator float*() { return &x; }
inline D3DXVECTOR2::operator const float*() const { return &x; }
// Each compound operator changes the vector in place and returns it, so calls can chain: (a += b)
// *= 2 adds, then doubles the sum.
inline D3DXVECTOR2& D3DXVECTOR2::operator+=(const D3DXVECTOR2& v) { x += v.x; y += v.y; return *this; }
inline D3DXVECTOR2& D3DXVECTOR2::operator-=(const D3DXVECTOR2& v) { x -= v.x; y -= v.y; return *this; }
inline D3DXVECTOR2& D3DXVECTOR2::operator*=(float f) { x *= f; y *= f; return *this; }
// f is not checked: dividing by 0 follows float rules, so (1, 0) / 0 gives (+inf, NaN).
inline D3DXVECTOR2& D3DXVECTOR2::operator/=(float f) { x /= f; y /= f; return *this; }
inline D3DXVECTOR2 D3DXVECTOR2::operator+() const { return *this; }
// The braced result goes through the two-float constructor.
inline D3DXVECTOR2 D3DXVECTOR2::operator-() const { return {-x, -y}; }
inline D3DXVECTOR2 D3DXVECTOR2::operator+(const D3DXVECTOR2& v) const { return {x + v.x, y + v.y}; }
inline D3DXVECTOR2 D3DXVECTOR2::operator-(const D3DXVECTOR2& v) const { return {x - v.x, y - v.y}; }
inline D3DXVECTOR2 D3DXVECTOR2::operator*(float f) const { return {x * f, y * f}; }
inline D3DXVECTOR2 D3DXVECTOR2::operator/(float f) const { return {x / f, y / f}; }
// Lets the scalar stand first: 2 * v gives the same vector as v * 2.
inline D3DXVECTOR2 operator*(float f, const D3DXVECTOR2& v) { return v * f; }
// Components are compared exactly, so -0 equals +0, and a vector with a NaN component equals
// nothing, not even itself.
inline bool D3DXVECTOR2::operator==(const D3DXVECTOR2& v) const { return x == v.x && y == v.y; }
// Defined through ==, so a vector holding a NaN compares != to itself.
inline bool D3DXVECTOR2::operator!=(const D3DXVECTOR2& v) const { return !(*this == v); }

// D3DXVECTOR3

inline D3DXVECTOR3::D3DXVECTOR3() : D3DVECTOR{0.0f, 0.0f, 0.0f} {}
// Reads xyz[0..2]; the pointer must reach three floats.
inline D3DXVECTOR3::D3DXVECTOR3(const float* xyz) : D3DVECTOR{xyz[0], xyz[1], xyz[2]} {}
// Lets a plain D3DVECTOR stand wherever a D3DXVECTOR3 is taken, copying its three components.
inline D3DXVECTOR3::D3DXVECTOR3(const D3DVECTOR& v) : D3DVECTOR(v) {}
inline D3DXVECTOR3::D3DXVECTOR3(float x_, float y_, float z_) : D3DVECTOR{x_, y_, z_} {}
inline D3DXVECTOR3::operator float*() { return &x; }
inline D3DXVECTOR3::operator const float*() const { return &x; }
inline D3DXVECTOR3& D3DXVECTOR3::operator+=(const D3DXVECTOR3& v) { x += v.x; y += v.y; z += v.z; return *this; }
inline D3DXVECTOR3& D3DXVECTOR3::operator-=(const D3DXVECTOR3& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
inline D3DXVECTOR3& D3DXVECTOR3::operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
// As with the two-component vector, f = 0 gives inf or NaN components, not an error.
inline D3DXVECTOR3& D3DXVECTOR3::operator/=(float f) { x /= f; y /= f; z /= f; return *this; }
inline D3DXVECTOR3 D3DXVECTOR3::operator+() const { return *this; }
inline D3DXVECTOR3 D3DXVECTOR3::operator-() const { return {-x, -y, -z}; }
inline D3DXVECTOR3 D3DXVECTOR3::operator+(const D3DXVECTOR3& v) const { return {x + v.x, y + v.y, z + v.z}; }
inline D3DXVECTOR3 D3DXVECTOR3::operator-(const D3DXVECTOR3& v) const { return {x - v.x, y - v.y, z - v.z}; }
inline D3DXVECTOR3 D3DXVECTOR3::operator*(float f) const { return {x * f, y * f, z * f}; }
inline D3DXVECTOR3 D3DXVECTOR3::operator/(float f) const { return {x / f, y / f, z / f}; }
// Scalar-first form, forwarding to the member operator*.
inline D3DXVECTOR3 operator*(float f, const D3DXVECTOR3& v) { return v * f; }
// Exact comparison, component by component.
inline bool D3DXVECTOR3::operator==(const D3DXVECTOR3& v) const { return x == v.x && y == v.y && z == v.z; }
inline bool D3DXVECTOR3::operator!=(const D3DXVECTOR3& v) const { return !(*this == v); }

// D3DXVECTOR4

inline D3DXVECTOR4::D3DXVECTOR4(const float* v) : x(v[0]), y(v[1]), z(v[2]), w(v[3]) {}
inline D3DXVECTOR4::D3DXVECTOR4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
inline D3DXVECTOR4::operator float*() { return &x; }
inline D3DXVECTOR4::operator const float*() const { return &x; }
inline D3DXVECTOR4& D3DXVECTOR4::operator+=(const D3DXVECTOR4& v) { x += v.x; y += v.y; z += v.z; w += v.w; return *this; }
inline D3DXVECTOR4& D3DXVECTOR4::operator-=(const D3DXVECTOR4& v) { x -= v.x; y -= v.y; z -= v.z; w -= v.w; return *this; }
// Scales w along with x, y and z, so a homogeneous point scaled this way still projects to the
// same place once divided by w.
inline D3DXVECTOR4& D3DXVECTOR4::operator*=(float f) { x *= f; y *= f; z *= f; w *= f; return *this; }
inline D3DXVECTOR4& D3DXVECTOR4::operator/=(float f) { x /= f; y /= f; z /= f; w /= f; return *this; }
inline D3DXVECTOR4 D3DXVECTOR4::operator+() const { return *this; }
inline D3DXVECTOR4 D3DXVECTOR4::operator-() const { return {-x, -y, -z, -w}; }
inline D3DXVECTOR4 D3DXVECTOR4::operator+(const D3DXVECTOR4& v) const { return {x + v.x, y + v.y, z + v.z, w + v.w}; }
inline D3DXVECTOR4 D3DXVECTOR4::operator-(const D3DXVECTOR4& v) const { return {x - v.x, y - v.y, z - v.z, w - v.w}; }
inline D3DXVECTOR4 D3DXVECTOR4::operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
inline D3DXVECTOR4 D3DXVECTOR4::operator/(float f) const { return {x / f, y / f, z / f, w / f}; }
inline D3DXVECTOR4 operator*(float f, const D3DXVECTOR4& v) { return v * f; }
// Exact comparison of all four components, w included.
inline bool D3DXVECTOR4::operator==(const D3DXVECTOR4& v) const { return x == v.x && y == v.y && z == v.z && w == v.w; }
inline bool D3DXVECTOR4::operator!=(const D3DXVECTOR4& v) const { return !(*this == v); }

// D3DXMATRIX

inline D3DXMATRIX::D3DXMATRIX() : D3DMATRIX{} {}
// Copies sizeof(m) bytes, all 16 floats, row by row: f[0..3] become row 0, and f[4] lands in
// m[1][0]. f must reach 16 floats.
inline D3DXMATRIX::D3DXMATRIX(const float* f) : D3DMATRIX{} { std::memcpy(m, f, sizeof(m)); }
inline D3DXMATRIX::D3DXMATRIX(const D3DMATRIX& mat) : D3DMATRIX(mat) {}
inline D3DXMATRIX::D3DXMATRIX(float m11, float m12, float m13, float m14,
                              float m21, float m22, float m23, float m24,
                              float m31, float m32, float m33, float m34,
                              float m41, float m42, float m43, float m44)
    : D3DMATRIX{}
{
    // Parameter mRC goes to m[R-1][C-1]; m41, m42 and m43 thus fill the first three slots of the
    // last row.
    m[0][0] = m11; m[0][1] = m12; m[0][2] = m13; m[0][3] = m14;
    m[1][0] = m21; m[1][1] = m22; m[1][2] = m23; m[1][3] = m24;
    m[2][0] = m31; m[2][1] = m32; m[2][2] = m33; m[2][3] = m34;
    m[3][0] = m41; m[3][1] = m42; m[3][2] = m43; m[3][3] = m44;
}
// Indices are not checked; row and col must each be below 4.
inline float& D3DXMATRIX::operator()(UINT row, UINT col) { return m[row][col]; }
inline float D3DXMATRIX::operator()(UINT row, UINT col) const { return m[row][col]; }
// The pointer addresses m[0][0] and runs through the 16 elements row by row, the same order the
// float-pointer constructor reads.
inline D3DXMATRIX::operator float*() { return &m[0][0]; }
inline D3DXMATRIX::operator const float*() const { return &m[0][0]; }

inline D3DXMATRIX& D3DXMATRIX::operator*=(const D3DXMATRIX& other)
{
    // Computes this x other with this on the left and writes it back into this; the order matters,
    // since A *= B leaves A·B, not B·A.
    D3DXMatrixMultiply(this, this, &other);
    return *this;
}
// Adds element by element over all 4 x 4 entries.
inline D3DXMATRIX& D3DXMATRIX::operator+=(const D3DXMATRIX& other)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] += other.m[r][c];
    return *this;
}
inline D3DXMATRIX& D3DXMATRIX::operator-=(const D3DXMATRIX& other)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) m[r][c] -= other.m[r][c];
    return *this;
}
// Scales every one of the 16 elements, the last row and column included.
inline D3DXMATRIX& D3DXMATRIX::operator*=(float f)
{
    for (auto& row : m)
        for (float& e : row) e *= f;
    return *this;
}
// f = 0 makes every element inf or NaN under float rules.
inline D3DXMATRIX& D3DXMATRIX::operator/=(float f)
{
    for (auto& row : m)
        for (float& e : row) e /= f;
    return *this;
}
inline D3DXMATRIX D3DXMATRIX::operator+() const { return *this; }
// Negation is scaling a copy by -1, so every element changes sign.
inline D3DXMATRIX D3DXMATRIX::operator-() const { return *this * -1.0f; }
inline D3DXMATRIX D3DXMATRIX::operator*(const D3DXMATRIX& other) const
{
    // out starts as the zero matrix and is filled by D3DXMatrixMultiply with this on the left.
    D3DXMATRIX out;
    D3DXMatrixMultiply(&out, this, &other);
    return out;
}
// Each binary operator copies this and applies the matching compound operator, so both forms share
// one element loop.
inline D3DXMATRIX D3DXMATRIX::operator+(const D3DXMATRIX& other) const { D3DXMATRIX r(*this); return r += other; }
inline D3DXMATRIX D3DXMATRIX::operator-(const D3DXMATRIX& other) const { D3DXMATRIX r(*this); return r -= other; }
inline D3DXMATRIX D3DXMATRIX::operator*(float f) const { D3DXMATRIX r(*this); return r *= f; }
inline D3DXMATRIX D3DXMATRIX::operator/(float f) const { D3DXMATRIX r(*this); return r /= f; }
inline D3DXMATRIX operator*(float f, const D3DXMATRIX& mat) { return mat * f; }
inline bool D3DXMATRIX::operator==(const D3DXMATRIX& other) const
{
    // Stops at the first element that differs; a NaN element makes the matrices unequal.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (m[r][c] != other.m[r][c]) return false;
    return true;
}
inline bool D3DXMATRIX::operator!=(const D3DXMATRIX& other) const { return !(*this == other); }

// D3DXQUATERNION

inline D3DXQUATERNION::D3DXQUATERNION(const float* q) : x(q[0]), y(q[1]), z(q[2]), w(q[3]) {}
inline D3DXQUATERNION::D3DXQUATERNION(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
inline D3DXQUATERNION::operator float*() { return &x; }
inline D3DXQUATERNION::operator const float*() const { return &x; }
inline D3DXQUATERNION& D3DXQUATERNION::operator+=(const D3DXQUATERNION& q) { x += q.x; y += q.y; z += q.z; w += q.w; return *this; }
inline D3DXQUATERNION& D3DXQUATERNION::operator-=(const D3DXQUATERNION& q) { x -= q.x; y -= q.y; z -= q.z; w -= q.w; return *this; }
inline D3DXQUATERNION& D3DXQUATERNION::operator*=(const D3DXQUATERNION& q)
{
    // The product is written back into this, with this as the left factor; quaternion products do
    // not commute, so q1 *= q2 differs from q2 * q1.
    D3DXQuaternionMultiply(this, this, &q);
    return *this;
}
inline D3DXQUATERNION& D3DXQUATERNION::operator*=(float f) { x *= f; y *= f; z *= f; w *= f; return *this; }
inline D3DXQUATERNION& D3DXQUATERNION::operator/=(float f) { x /= f; y /= f; z /= f; w /= f; return *this; }
inline D3DXQUATERNION D3DXQUATERNION::operator+() const { return *this; }
// Negates all four components; as a rotation, -q turns the same way as q, yet == still reports
// them unequal.
inline D3DXQUATERNION D3DXQUATERNION::operator-() const { return {-x, -y, -z, -w}; }
inline D3DXQUATERNION D3DXQUATERNION::operator+(const D3DXQUATERNION& q) const { return {x + q.x, y + q.y, z + q.z, w + q.w}; }
inline D3DXQUATERNION D3DXQUATERNION::operator-(const D3DXQUATERNION& q) const { return {x - q.x, y - q.y, z - q.z, w - q.w}; }
inline D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& q) const
{
    // out is filled by D3DXQuaternionMultiply as this times q.
    D3DXQUATERNION out;
    D3DXQuaternionMultiply(&out, this, &q);
    return out;
}
// Scales the components; this is not a quaternion product.
inline D3DXQUATERNION D3DXQUATERNION::operator*(float f) const { return {x * f, y * f, z * f, w * f}; }
inline D3DXQUATERNION D3DXQUATERNION::operator/(float f) const { return {x / f, y / f, z / f, w / f}; }
inline D3DXQUATERNION operator*(float f, const D3DXQUATERNION& q) { return q * f; }
inline bool D3DXQUATERNION::operator==(const D3DXQUATERNION& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
inline bool D3DXQUATERNION::operator!=(const D3DXQUATERNION& q) const { return !(*this == q); }

// D3DXPLANE

inline D3DXPLANE::D3DXPLANE(const float* p) : a(p[0]), b(p[1]), c(p[2]), d(p[3]) {}
// The coefficients are stored in a, b, c, d order; the pointer constructor reads the same order.
inline D3DXPLANE::D3DXPLANE(float a_, float b_, float c_, float d_) : a(a_), b(b_), c(c_), d(d_) {}
inline D3DXPLANE::operator float*() { return &a; }
inline D3DXPLANE::operator const float*() const { return &a; }
// Beyond sign changes and comparison, the plane has no arithmetic operators.
inline D3DXPLANE D3DXPLANE::operator+() const { return *this; }
// Negating all four coefficients makes a distinct value: == does not match it with the original.
inline D3DXPLANE D3DXPLANE::operator-() const { return {-a, -b, -c, -d}; }
inline bool D3DXPLANE::operator==(const D3DXPLANE& p) const { return a == p.a && b == p.b && c == p.c && d == p.d; }
inline bool D3DXPLANE::operator!=(const D3DXPLANE& p) const { return !(*this == p); }

// D3DXCOLOR

inline D3DXCOLOR::D3DXCOLOR() : D3DCOLORVALUE{0.0f, 0.0f, 0.0f, 0.0f} {}
// The DWORD packs alpha in bits 24-31, red in 16-23, green in 8-15 and blue in 0-7, each divided
// by 255. Example: 0x80FF0000 gives r = 1, g = 0, b = 0, a = 128/255, about 0.502.
inline D3DXCOLOR::D3DXCOLOR(DWORD argb)
    : D3DCOLORVALUE{static_cast<float>((argb >> 16) & 0xffu) / 255.0f,
                    static_cast<float>((argb >> 8) & 0xffu) / 255.0f,
                    static_cast<float>(argb & 0xffu) / 255.0f,
                    static_cast<float>((argb >> 24) & 0xffu) / 255.0f}
{
}
// Reads r, g, b, a from rgba[0..3], not the alpha-first order of the packed DWORD.
inline D3DXCOLOR::D3DXCOLOR(const float* rgba) : D3DCOLORVALUE{rgba[0], rgba[1], rgba[2], rgba[3]} {}
inline D3DXCOLOR::D3DXCOLOR(const D3DCOLORVALUE& c) : D3DCOLORVALUE(c) {}
inline D3DXCOLOR::D3DXCOLOR(float r_, float g_, float b_, float a_) : D3DCOLORVALUE{r_, g_, b_, a_} {}
inline D3DXCOLOR::operator DWORD() const
{
    // Values strictly between 0 and 1 round to the nearest byte. Example: 0.502 x 255 + 0.5 is
    // about 128.5, giving 128, so 0x80 survives a round trip through the DWORD constructor.
    auto channel = [](float v) -> DWORD {
        // NaN and out-of-range channels clamp instead of overflowing the byte.
        if (!(v > 0.0f)) return 0u;
        if (v >= 1.0f) return 255u;
        return static_cast<DWORD>(v * 255.0f + 0.5f);
    };
    // Packs back alpha, red, green, blue from the high byte down, the reverse of the DWORD
    // constructor.
    return (channel(a) << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
}
// Addresses r; the channels follow in r, g, b, a order.
inline D3DXCOLOR::operator float*() { return &r; }
inline D3DXCOLOR::operator const float*() const { return &r; }
// Channel arithmetic does not clamp, so sums may leave 0 to 1; only the conversion to DWORD
// clamps.
inline D3DXCOLOR& D3DXCOLOR::operator+=(const D3DXCOLOR& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
inline D3DXCOLOR& D3DXCOLOR::operator-=(const D3DXCOLOR& c) { r -= c.r; g -= c.g; b -= c.b; a -= c.a; return *this; }
inline D3DXCOLOR& D3DXCOLOR::operator*=(float f) { r *= f; g *= f; b *= f; a *= f; return *this; }
inline D3DXCOLOR& D3DXCOLOR::operator/=(float f) { r /= f; g /= f; b /= f; a /= f; return *this; }
inline D3DXCOLOR D3DXCOLOR::operator+() const { return *this; }
inline D3DXCOLOR D3DXCOLOR::operator-() const { return {-r, -g, -b, -a}; }
inline D3DXCOLOR D3DXCOLOR::operator+(const D3DXCOLOR& c) const { return {r + c.r, g + c.g, b + c.b, a + c.a}; }
inline D3DXCOLOR D3DXCOLOR::operator-(const D3DXCOLOR& c) const { return {r - c.r, g - c.g, b - c.b, a - c.a}; }
// Scales alpha too, so fading a colour this way also fades its opacity.
inline D3DXCOLOR D3DXCOLOR::operator*(float f) const { return {r * f, g * f, b * f, a * f}; }
inline D3DXCOLOR D3DXCOLOR::operator/(float f) const { return {r / f, g / f, b / f, a / f}; }
inline D3DXCOLOR operator*(float f, const D3DXCOLOR& c) { return c * f; }
// Channels are compared exactly as floats, not as the rounded bytes the DWORD conversion would
// give.
inline bool D3DXCOLOR::operator==(const D3DXCOLOR& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
inline bool D3DXCOLOR::operator!=(const D3DXCOLOR& c) const { return !(*this == c); }
