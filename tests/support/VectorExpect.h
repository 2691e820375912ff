// Comparing vectors and matrices within a tolerance, and vectors shown as
// numbers in failures.
#pragma once

#include <d3dx8/D3DX8.h>

#include <gtest/gtest.h>

#include <ostream>

// Failures show vectors as numbers, not as the pointer they convert to.
inline void PrintTo(const D3DXVECTOR3& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

namespace orbel::test {

inline void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const D3DXVECTOR3& actual, float x, float y, float z, float tolerance = 1e-4f)
{
    ExpectNear(actual, D3DXVECTOR3(x, y, z), tolerance);
}

inline void ExpectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-5f)
{
    for (UINT r = 0; r < 4; ++r)
        for (UINT c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "element " << r << "," << c;
}

}  // namespace orbel::test
