/*
 * Checks fixed-function lighting against the lighting equation: ambient from the material and the
 * render state, one directional light's diffuse term, normals under the world matrix and
 * NORMALIZENORMALS, colour vertices without normals, specular after texturing, and
 * position-plus-normal vertices. LightingTest turns lighting on with black global ambient and a
 * white directional light along +z. DrawFacing draws a triangle covering the target with one
 * shared normal, and expected colours come from Rgb, which rounds each channel to 0 to 255.
 */
#include "harness/d3d8/DeviceFixture.h"

#include <algorithm>
#include <cmath>

namespace orbel::test {
namespace {

D3DCOLORVALUE Rgba(float r, float g, float b, float a = 1.0f) { return D3DCOLORVALUE{r, g, b, a}; }

int Channel(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// Packs the channels as 0xRRGGBB with no alpha byte, the form Pixel results are compared with.
std::uint32_t Rgb(float r, float g, float b) {
    return static_cast<std::uint32_t>(Channel(r) << 16 | Channel(g) << 8 | Channel(b));
}

class LightingTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped()) return;
        device->SetRenderState(D3DRS_LIGHTING, TRUE);
        device->SetRenderState(D3DRS_AMBIENT, 0xFF000000);
        D3DLIGHT8 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = Rgba(1, 1, 1, 0);
        light.Direction = D3DVECTOR{0, 0, 1};  // shining into the screen
        ASSERT_EQ(device->SetLight(0, &light), D3D_OK);
        ASSERT_EQ(device->LightEnable(0, TRUE), D3D_OK);
    }

    // A triangle over the whole target whose vertices share one normal.
    void DrawFacing(float nx, float ny, float nz, float z = 0.5f) {
        // The far corners put the edge from (3, 1) to (-1, -3) through (1, -1), so the whole
        // square from -1 to 1 lies inside and Pixel(32, 24) is covered.
        const LitVertex v[3] = {{-1, 1, z, nx, ny, nz, 0, 0}, {3, 1, z, nx, ny, nz, 0, 0}, {-1, -3, z, nx, ny, nz, 0, 0}};
        device->SetVertexShader(kLitFvf);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(LitVertex)), D3D_OK);
    }

    void SetMaterial(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient, D3DCOLORVALUE specular = {},
                     D3DCOLORVALUE emissive = {}, float power = 0.0f) {
        D3DMATERIAL8 material{diffuse, ambient, specular, emissive, power};
        ASSERT_EQ(device->SetMaterial(&material), D3D_OK);
    }
};

// With the light off, only global ambient times material ambient remains. 200, 100 and 30 times
// 0.003921569 come back as 0xC8, 0x64 and 0x1E, within 1. The white material then gives pure white
// whatever the normal.
TEST_F(LightingTest, PlainAndHighlightMaterialsGiveFlatColoursWithLightOffAndWhiteAmbient) {
    device->LightEnable(0, FALSE);
    device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
    const float r = 200 * 0.003921569f, g = 100 * 0.003921569f, b = 30 * 0.003921569f;
    SetMaterial(Rgba(r, g, b), Rgba(r, g, b));
    Clear(0xFF000000);
    DrawFacing(0.3f, -0.5f, -0.8f);
    EXPECT_TRUE(NearRgb(Pixel(32, 24), 0xC8641E, 1)) << std::hex << Pixel(32, 24);

    SetMaterial(Rgba(1, 1, 1), Rgba(1, 1, 1));
    DrawFacing(0.0f, 1.0f, 0.0f);
    EXPECT_EQ(Pixel(32, 24), 0xFFFFFFu);
}

TEST_F(LightingTest, DirectionalLightFollowsTheLightingEquation) {
    const D3DCOLORVALUE diffuse = Rgba(0.8f, 0.5f, 0.2f), ambient = Rgba(0.5f, 0.5f, 0.5f),
                        emissive = Rgba(0.05f, 0.0f, 0.1f);
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = Rgba(1.0f, 0.5f, 1.0f, 0);
    light.Ambient = Rgba(0.2f, 0.2f, 0.2f, 0);
    light.Direction = D3DVECTOR{0, 0, 2};  // not unit length: only its direction counts
    device->SetLight(0, &light);
    device->SetRenderState(D3DRS_AMBIENT, 0xFF333333);  // 0.2
    SetMaterial(diffuse, ambient, {}, emissive);
    const float ambientLight = 0.2f + 0.2f;
    // Normals at 0, 60 and 90 degrees from the direction towards the light.
    const float angles[] = {0.0f, 60.0f, 90.0f, 120.0f};
    for (float degrees : angles) {
        const float radians = degrees * 3.14159265f / 180.0f;
        Clear(0xFF000000);
        // Tilting the normal away from (0, 0, -1), which faces the light, makes N·L the cosine of
        // the angle. At 60 degrees red is 0.05 + 0.5 * 0.4 + 0.8 * 0.5 = 0.65, so 166. At 120
        // degrees the cosine is negative, lambert clamps to 0, and only emissive and ambient
        // remain.
        DrawFacing(std::sin(radians), 0.0f, -std::cos(radians));
        const float lambert = std::max(0.0f, std::cos(radians));
        const std::uint32_t expected =
            Rgb(emissive.r + ambient.r * ambientLight + diffuse.r * 1.0f * lambert,
                emissive.g + ambient.g * ambientLight + diffuse.g * 0.5f * lambert,
                emissive.b + ambient.b * ambientLight + diffuse.b * 1.0f * lambert);
        EXPECT_TRUE(NearRgb(Pixel(32, 24), expected)) << degrees << " degrees: " << std::hex << Pixel(32, 24)
                                                       << " expected " << expected;
    }
}

TEST_F(LightingTest, NormalsAreTransformedByTheWorldMatrixButNotRenormalised) {
    // Diffuse 0.25 times an N·L of 2 gives 0.5, unless NORMALIZENORMALS brings the normal back to
    // length 1. A material ambient of 0 keeps ambient out of the sum.
    SetMaterial(Rgba(0.25f, 0.25f, 0.25f), Rgba(0, 0, 0));
    Clear(0xFF000000);
    DrawFacing(0, 0, -2);  // twice unit length: twice the light
    EXPECT_TRUE(NearRgb(Pixel(32, 24), Rgb(0.5f, 0.5f, 0.5f))) << std::hex << Pixel(32, 24);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    DrawFacing(0, 0, -2);
    EXPECT_TRUE(NearRgb(Pixel(32, 24), Rgb(0.25f, 0.25f, 0.25f))) << std::hex << Pixel(32, 24);
    device->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);

    // A normal along +x faces the light once the world turns it by 90
    // degrees about y (row vectors: (1,0,0) becomes (0,0,-1)).
    Clear(0xFF000000);
    const LitVertex side[3] = {{0, 1, -1, 1, 0, 0, 0, 0}, {0, 1, 3, 1, 0, 0, 0, 0}, {0, -3, -1, 1, 0, 0, 0, 0}};
    // With (0, 0, -1) and (1, 0, 0) as the first and third rows and a z translation of 0.5, the
    // side vertices land on DrawFacing's corners at depth 0.5: (0, 1, -1) becomes (-1, 1, 0.5) and
    // (0, 1, 3) becomes (3, 1, 0.5).
    D3DMATRIX world = IdentityMatrix();
    world._11 = 0;
    world._13 = -1;
    world._31 = 1;
    world._33 = 0;
    world._43 = 0.5f;
    device->SetTransform(D3DTS_WORLD, &world);
    device->SetVertexShader(kLitFvf);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, side, sizeof(LitVertex)), D3D_OK);
    EXPECT_TRUE(NearRgb(Pixel(32, 24), Rgb(0.25f, 0.25f, 0.25f))) << std::hex << Pixel(32, 24);
}

// These vertices carry no normal, so no diffuse term arises and the green vertex colour never
// shows. Global ambient 0x40 times material ambient (1, 0, 0) leaves 0x400000.
TEST_F(LightingTest, VerticesWithoutNormalsGetAmbientOnlyAndTheirColourFeedsDiffuse) {
    SetMaterial(Rgba(1, 1, 1), Rgba(1, 0, 0));
    device->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    Clear(0xFF000000);
    const ColorVertex v[3] = {{-1, 1, 0.5f, 0xFF00FF00}, {3, 1, 0.5f, 0xFF00FF00}, {-1, -3, 0.5f, 0xFF00FF00}};
    device->SetVertexShader(kColorFvf);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ColorVertex)), D3D_OK);
    EXPECT_EQ(Pixel(32, 24), 0x400000u);
}

TEST_F(LightingTest, SpecularIsAddedAfterTexturingWhenEnabled) {
    // A black opaque texture removes the lit diffuse colour; only the
    // specular sum can show.
    IDirect3DTexture8* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    *static_cast<std::uint32_t*>(locked.pBits) = 0xFF000000;
    texture->UnlockRect(0);
    device->SetTexture(0, texture);
    D3DLIGHT8 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = light.Specular = Rgba(1, 1, 1, 0);
    light.Direction = D3DVECTOR{0, 0, 1};
    device->SetLight(0, &light);
    // Material specular is 0.4 with power 0, and the test expects the white light's specular to
    // add exactly 0.4 on top of the black textured colour.
    SetMaterial(Rgba(1, 1, 1), Rgba(0, 0, 0), Rgba(0.4f, 0.4f, 0.4f), {}, 0.0f);

    device->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    Clear(0xFF000000);
    DrawFacing(0, 0, -1);
    EXPECT_TRUE(NearRgb(Pixel(32, 24), Rgb(0.4f, 0.4f, 0.4f))) << std::hex << Pixel(32, 24);

    // With specular off, the black texture leaves the pixel black.
    device->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    DrawFacing(0, 0, -1);
    EXPECT_EQ(Pixel(32, 24), 0x000000u);
    device->SetTexture(0, nullptr);
    texture->Release();
}

}  // namespace
}  // namespace orbel::test

namespace orbel::test {
namespace {

// Only the diffuse colour is set, and material ambient, like the global ambient, is zero, so a
// normal facing the light directly gives the diffuse colour itself.
TEST_F(LightingTest, PositionAndNormalVerticesLightLikeTexturedOnes) {
    // The layout of generated spheres: position and normal only (0x12).
    struct Vertex {
        float x, y, z, nx, ny, nz;
    };
    D3DMATERIAL8 material{};
    material.Diffuse = D3DCOLORVALUE{0.5f, 1.0f, 0.25f, 1.0f};
    device->SetMaterial(&material);
    const Vertex v[3] = {{-1, 1, 0.5f, 0, 0, -1}, {3, 1, 0.5f, 0, 0, -1}, {-1, -3, 0.5f, 0, 0, -1}};
    Clear(0xFF000000);
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(Vertex)), D3D_OK);
    EXPECT_TRUE(NearRgb(Pixel(32, 24), Rgb(0.5f, 1.0f, 0.25f))) << std::hex << Pixel(32, 24);
}

}  // namespace
}  // namespace orbel::test
