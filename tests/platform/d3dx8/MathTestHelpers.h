// Tolerant comparisons (tests/support) and small helpers for the math tests.
#pragma once

#include "support/VectorExpect.h"

#include <d3dx8/D3DX8.h>
#include <gtest/gtest.h>

using orbel::test::ExpectNear;

inline D3DXMATRIX Identity()
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

inline D3DXVECTOR3 TransformCoord(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &m);
    return out;
}
